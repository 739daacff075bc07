#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/tutorial/MVCTutorialManager.h"

namespace Zorvo {

class IMessageGenerator;
class MutableBool;
class ShowTutorialTriggerByTutorial;
class TutorialView;

/// What a shown tutorial puts on screen and what completes it. While its tutorial is
/// shown it listens to what completes it, to dismiss requests and to the back key (always
/// consumed; it dismisses a `dismissable` tutorial). Completing hides the view, starts the
/// next tutorial of its chain and dispatches its completion message. Its hub
/// subscriptions and its back-key handler end with it.
class CompletedTutorialTrigger : public ZorvoAsset, public IMessageHandler {
 public:
  std::string tutorialId;
  engine::Ref<TutorialView> tutorialView;
  /// The back key and dismiss requests dismiss it.
  bool dismissable = false;
  /// Dismissing completes it (else it only leaves the screen and stays the shown one).
  bool completeOnDismiss = false;
  bool hasFollowingTutorial = false;
  engine::Ref<ShowTutorialTriggerByTutorial> nextTutorial;
  /// At scene load a first tutorial already shown resumes its chain.
  bool isFirstInChain = false;
  /// Dispatched on the global hub when completed (optional).
  engine::Ref<IMessageGenerator> completedMessageToDispatch;

  const std::string& TutorialId() const { return tutorialId; }

  /// Its tutorial is on screen: shows the view and listens for completion, dismissal and
  /// the back key (the last two only when it did not complete at once).
  void OnShown(const std::optional<MVCTutorialManager::TutorialUI>& tutorialUI);
  /// Completes the tutorial through the manager.
  void OnTrigger();
  /// Ends its listening and its view, starts the chain's next tutorial, dispatches its message.
  void OnCompleted();
  /// Resumes the chain at the next tutorial not shown yet.
  void TriggerNextTutorialIfNotShown();
  /// Completes (completeOnDismiss) or just takes the tutorial off the screen.
  void Dismiss();

  /// Resumes a chain whose first tutorial was shown before.
  void OnGameSceneLoaded() override;
  void OnMessage(const Message& message) override;
  /// Starts listening to what completes it.
  virtual void RegisterToTrigger() = 0;
  /// Stops listening to what completes it.
  virtual void UnregisterToTrigger() = 0;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnBackButton(MutableBool& handled);
  engine::Subscription backButton_;
};

/// Completes when a message of exactly one of its generators' types arrives.
class CompletedTutorialTriggerByMessage : public CompletedTutorialTrigger {
 public:
  std::vector<engine::Ref<IMessageGenerator>> triggerMessages;
  /// The types listened to, built when registering.
  std::optional<std::vector<std::type_index>> triggerMessagesTypes;

  void RegisterToTrigger() override;
  void UnregisterToTrigger() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Completes when `popup` is shown (at once when it is shown already and `skipIfPopupOpen`).
class CompletedTutorialTriggerByPopup : public CompletedTutorialTrigger {
 public:
  std::string popup;
  bool skipIfPopupOpen = false;

  void RegisterToTrigger() override;
  void UnregisterToTrigger() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
