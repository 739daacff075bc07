#pragma once

#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/config/ConfigurableParam.h"
#include "core/currency/Currency.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "ui/draw/DrawableBase.h"
#include "ui/menus/MenuButton.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

class ButtonClickOrderHandler;
class ShowEveryXSecondsUI;

/// Shows a rewarded video at its placement when clicked and raises
/// RewardedVideoFinishedSuccessfully when the video paid out. A click locks the input by
/// force for 2 real seconds whatever happens next (against double presses); a skip (the
/// service gave up waiting for the reward) leaves a 1-second grace in which a late reward
/// still pays. Without a video the click hides the button and shows "no video". Drawn
/// only while a video can be shown at the placement. Disabling the button ends the wait.
/// Subscribers of RewardedVideoFinishedSuccessfully are held until they end their
/// subscription.
class RewardedVideoButton : public DrawableBase {
 public:
  static constexpr const char* NO_RV_MESSAGE_ID = "RVNotAvailable";
  static constexpr const char* NO_RV_MESSAGE_TEXT = "Sorry,\\nno video available at this time";
  static constexpr float INPUT_LOCK_SECONDS = 2;
  static constexpr float SKIP_GRACE_SECONDS = 1;

  engine::Event<> RewardedVideoFinishedSuccessfully;
  engine::Ref<ButtonClickOrderHandler> externalClickHandler;
  engine::Ref<engine::SceneObject> loadingIndicator;
  std::string placement;
  int clickExecutionOrder = 5;

  const std::string& Placement() const { return placement; }
  void SetPlacement(std::string value) { placement = std::move(value); }
  /// True while the button waits for its video's outcome (also during the grace).
  bool IsWaiting() const { return finishSubscription_.active(); }

  /// The click: shows the video, or hides the button and tells the player there is none.
  void ShowRewardedVideo();

  void OnCreate() override;
  bool ShouldDraw() override;
  bool OnDraw() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnSkipped();
  void OnFinished();
  void StopFinishHandling();
  void ShowLoading(bool show);

  engine::RoutineHandle skippedRoutine;
  engine::Subscription skipSubscription_;
  engine::Subscription finishSubscription_;
};

/// Base of the siblings of a RewardedVideoButton that pay its reward: after a paid-out
/// video it dismisses its popup (when asked), lets the subclass pay (OnVideoFinished),
/// restarts its ShowEveryXSecondsUI timer (when asked), deactivates itself when for one
/// use, then raises the static OnRewardedVideoFinished with the placement.
class RVCallbackButtonBase : public DrawableBase {
 public:
  bool oneTimeUse = false;
  bool dismissPopupOnFinish = false;
  bool startTimerOnVideoShown = false;
  /// The name of the menu that holds the button, taken at its first frame.
  std::string popup;

  /// Raised after every paid-out video of such a button, with its placement.
  static engine::Event<std::string>& OnRewardedVideoFinished();
  /// Sends the analytics event "RewardedVideo" with "item" = the placement (cut to 50),
  /// on `data` or a fresh record.
  static void SendRVEvent(const std::string& placement, BI::Record data = nullptr);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override { finishedSubscription_.Unsubscribe(); }

 protected:
  /// Pays the reward.
  virtual void OnVideoFinished() = 0;
  /// SendRVEvent with the sibling video button's placement.
  void SendEvent(BI::Record data = nullptr);

  engine::Ref<ShowEveryXSecondsUI> showEveryXSecondsUI;
  engine::Ref<RewardedVideoButton> rvButton;

 private:
  void OnFinished();
  engine::Subscription finishedSubscription_;
};

/// Pays a fixed amount of a currency for a watched video: shows the reward popup, earns
/// the amount (no multiplier), saves and reports "RewardedVideo" with the amount. Its
/// optional text shows the amount with thousands separators.
class CurrencyRVButton : public RVCallbackButtonBase {
 public:
  Currency currency = Currency::Coins;
  ConfigurableInt amountToEarn;
  engine::Ref<engine::Text> currencyAmountText;
  std::string defaultRewardTitle = "Your prize:";

  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnVideoFinished() override;
};

/// Runs a menu action after a watched video (skipping the next interstitial when asked)
/// and reports "RewardedVideo".
class ShowMenuAfterRVButton : public RVCallbackButtonBase {
 public:
  UIManager::MenuAction action = UIManager::MenuAction::None;
  std::string menu;
  std::vector<MenuButton::KeyValuePair> parameters;
  MenuParametersRef parametersMap = MakeMenuParameters();
  bool alwaysReloadParameters = false;
  bool skipInterstitial = false;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnVideoFinished() override;
};

}  // namespace Zorvo
