#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigurableParam.h"
#include "core/messages/IMessageGenerator.h"
#include "core/state/GameState.h"
#include "ui/conditions/ShouldDrawBase.h"
#include "ui/draw/IUIScript.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

class IAPModel;

// Show conditions of UI controllers: asked in component order at each refresh with the
// message that caused it (null for a plain refresh); the first false hides the object.

/// Shown when any ShouldDrawBase on `drawIfConditions`, asked in component order with the
/// same message, answers true (none, or no object: hidden).
class DrawIfAny : public ShouldDrawBase {
 public:
  engine::Ref<engine::SceneObject> drawIfConditions;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown while the configured switch is on.
class DrawIfConfiguredUI : public ShouldDrawBase {
 public:
  ConfigurableBool shouldDraw;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Answers `showIfStartsWith` when the device name starts with one of the prefixes, else
/// the opposite; a device that reports no name matches no prefix.
class DrawIfDeviceName : public ShouldDrawBase {
 public:
  bool showIfStartsWith = true;
  std::vector<std::string> deviceNamePrefixes{"iPhone10,"};

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether a server time was accepted equals `drawIfGotRealTime`; refreshed by
/// GotUTCTimeMessage.
class DrawIfGotRealTime : public ShouldDrawBase, public IUIMessagesSubscriber {
 public:
  bool drawIfGotRealTime = false;

  bool ShouldDraw(const Message* message) override;
  void SubscribeToRefreshMessages(UIController& controller) override;
  void SubscribeToHideMessages(UIController&) override {}
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when the last known connectivity equals `drawIfHasConncetion`.
class DrawIfHasInternetConnection : public ShouldDrawBase {
 public:
  bool drawIfHasConncetion = false;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when whether the store connection is initialised equals `drawIfInitialized`;
/// refreshed by IAPInitializedMessage.
class DrawIfIAPInitialized : public ShouldDrawBase, public IUIMessagesSubscriber {
 public:
  bool drawIfInitialized = false;

  bool ShouldDraw(const Message* message) override;
  void SubscribeToRefreshMessages(UIController& controller) override;
  void SubscribeToHideMessages(UIController&) override {}
  void Fields(engine::FieldVisitor& v) override;
};

/// With the store initialised, shown when the product's ownership equals `drawIfOwned`;
/// before that, shown only when `drawIfOwned` is false. An unset model is a layout error.
class DrawIfIAPOwned : public ShouldDrawBase {
 public:
  engine::Ref<IAPModel> iapModel;
  bool drawIfOwned = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when the menu's "placement" parameter equals (or, negated, differs from)
/// `placement`; a menu initialised without a parameter map keeps the last placement.
class DrawIfNotificationsRequestPlacement : public ShouldDrawBase, public IUIScript {
 public:
  std::string placement;
  bool drawIfPlacement = true;
  /// The placement of the last initialisation, or none.
  std::optional<std::string> currentPlacement;

  bool ShouldDraw(const Message* message) override;
  void Init(const MenuParametersRef& parameters) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Answers `showIfRefreshedByMessage` when the refresh came from a message of one of the
/// generators' types, else (a plain refresh included) the opposite.
class DrawIfRefreshedByMessage : public ShouldDrawBase {
 public:
  std::vector<engine::Ref<IMessageGenerator>> showOnMessages;
  bool showIfRefreshedByMessage = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Answers `showIfTutorialShown` when one of the tutorials was shown, or is being shown by
/// the RequestShowTutorialUIMessage that caused the refresh; else the opposite.
class DrawIfTutorialShown : public ShouldDrawBase {
 public:
  std::vector<std::string> tutorialIds;
  bool showIfTutorialShown = true;

  bool ShouldDraw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Shown when the shop engagement is at least (`showAboveOrEqual`) or below the level;
/// while it is below, purchases (IAPPurchasedMessage) refresh the controller.
class DrawIfShopEngagement : public ShouldDrawBase, public IUIMessagesSubscriber {
 public:
  GameState::ShopEngagementType engagementLevel = GameState::ShopEngagementType{0};
  bool showAboveOrEqual = false;

  bool ShouldDraw(const Message* message) override;
  void SubscribeToRefreshMessages(UIController& controller) override;
  void SubscribeToHideMessages(UIController&) override {}
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
