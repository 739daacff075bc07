#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Ref.h"
#include "ui/tutorial/MVCTutorialManager.h"

namespace Zorvo {

class CompletedTutorialTrigger;
class IMessageGenerator;

/// What starts a tutorial: when it fires, the tutorial is asked of MVCTutorialManager
/// after `showDelay` seconds of game time, and the answer says whether it waits. A
/// `showOnce` tutorial already recorded as shown is skipped and stops listening. At each
/// game-scene load the trigger listens to skip requests with its id and to what starts it;
/// its hub subscriptions end with it.
class ShowTutorialTrigger : public ZorvoAsset, public IMessageHandler {
 public:
  std::string tutorialId;
  engine::Ref<CompletedTutorialTrigger> completedTutorialTrigger;
  /// Shows only once its element has been drawn.
  bool waitForTutorialUI = false;
  /// A refused trigger waits instead of being dropped.
  bool waitToBeShownIfCant = false;
  /// Shows at most once over the player's whole history.
  bool showOnce = false;
  /// Game seconds between firing and asking the manager.
  float showDelay = 0;
  /// Popups and menus that don't block this tutorial.
  std::vector<std::string> popupsToAllow;
  /// The element found for it when it was shown (none while waiting).
  std::optional<MVCTutorialManager::TutorialUI> tutorialUI;

  const std::string& TutorialId() const { return tutorialId; }
  engine::Ref<CompletedTutorialTrigger> GetCompletedTutorialTrigger() const { return completedTutorialTrigger; }

  /// Fires: skips a shown showOnce tutorial, else asks the manager after the delay.
  void OnTrigger();
  /// May it show now? A refused trigger queues itself when it may wait (see the manager).
  bool ShouldShow();
  /// The manager has put it on screen: hands its element to the completion trigger.
  void OnShown();
  /// Skips the tutorial: completes it when it is on screen, else announces the skip.
  void SkipTutorial();

  /// Listens to skip requests and to what starts it, unless it is a shown showOnce tutorial.
  void OnGameSceneLoaded() override;
  void OnMessage(const Message& message) override;
  /// Starts listening to what fires it.
  virtual void RegisterToTrigger() = 0;
  /// Stops listening to what fires it.
  virtual void UnregisterToTrigger() = 0;
  void Fields(engine::FieldVisitor& v) override;
};

/// Fires when a message of exactly its generator's type arrives on the global hub.
class ShowTutorialTriggerByMessage : public ShowTutorialTrigger {
 public:
  engine::Ref<IMessageGenerator> triggerMessage;
  /// The type listened to, taken when registering.
  std::optional<std::type_index> triggerMessageType;

  void RegisterToTrigger() override;
  void UnregisterToTrigger() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Fires when its chain reaches it (TriggerIfNotShown).
class ShowTutorialTriggerByTutorial : public ShowTutorialTrigger {
 public:
  /// A tutorial of the chain not shown yet is shown again.
  bool showAgainIfNotCompleted = true;
  /// Otherwise it is recorded as shown and the chain goes on past it.
  bool completedIfNotCompleted = true;

  /// Resumes the chain here: fires when not shown yet (or marks it shown and goes on).
  void TriggerIfNotShown();
  void RegisterToTrigger() override {}
  void UnregisterToTrigger() override {}
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
