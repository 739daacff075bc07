/*
 * Shows a rewarded video on click and turns its outcome into rewards. RewardedVideoButton runs the
 * video and raises RewardedVideoFinishedSuccessfully. RVCallbackButtonBase, on the same object,
 * listens to that event and calls the subclass's OnVideoFinished, which pays currency or runs a
 * menu action. The wait for an outcome is held in two subscriptions and one routine handle, so
 * each path that ends it has to clear all three.
 */
#include "ui/buttons/RewardedVideoButtons.h"

#include "base/routines/RoutineUtils.h"
#include "base/text/ZorvoExtensions.h"
#include "core/state/GameStateManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/ads/Ads.h"
#include "monetisation/currency/CurrencyManager.h"
#include "services/scene/Utilities.h"
#include "social/facebook/FacebookController.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/conditions/DrawPassConditions.h"
#include "ui/interstitial/InterstitialPopups.h"
#include "ui/menus/Menu.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

namespace {

/// The information popup with one "OK" button, dismissible, keeping the other popups.
void ShowNotice(const std::string& text) {
  if (UIManager::instance) UIManager::instance->ShowInfo(text, true, false, "", "OK");
}

}  // namespace

void RewardedVideoButton::OnCreate() {
  DrawableBase::OnCreate();
  // A handler assigned in the fields wins; the one on this object is only a fallback.
  if (!externalClickHandler) externalClickHandler = GetComponent<ButtonClickOrderHandler>();
  if (!externalClickHandler) {
    // The same lookup on this object has just failed, so this call registers nothing and serves to
    // log the layout error.
    detail::RegisterOrderedClick(
        *this, "ShowRewardedVideo", [this] { ShowRewardedVideo(); }, clickExecutionOrder);
    return;
  }
  // The handler may sit on another object, so this button is passed as the target and its callback
  // is skipped once the button is gone.
  externalClickHandler->RegisterClickCallback(
      *this, "ShowRewardedVideo", [this] { ShowRewardedVideo(); }, clickExecutionOrder);
}

bool RewardedVideoButton::ShouldDraw() {
  if (!DrawableBase::ShouldDraw() || placement.empty()) return false;
  return Ads::CanShowRewardedVideo(placement);
}

bool RewardedVideoButton::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  // A new draw clears an indicator left on by an earlier click.
  ShowLoading(false);
  return true;
}

void RewardedVideoButton::ShowLoading(bool show) {
  if (loadingIndicator) loadingIndicator->SetActive(show);
}

void RewardedVideoButton::ShowRewardedVideo() {
  // Availability is asked again because it may have changed since the button was drawn.
  if (!Ads::CanShowRewardedVideo(placement)) {
    sceneObject().SetActive(false);
    ShowNotice(NO_RV_MESSAGE_TEXT);
    return;
  }
  // Both subscriptions are made before the video is requested, so an outcome raised at once is not
  // missed. Assigning replaces the subscription of an earlier click.
  skipSubscription_ = Ads::OnRewardedVideoSkippedEvent().Subscribe([this] { OnSkipped(); });
  finishSubscription_ = Ads::OnRewardedVideoFinishedEvent().Subscribe([this] { OnFinished(); });
  if (engine::Ref<UIManager> ui = UIManager::instance) {
    ui->DisableInput(true);
    // The unlock runs on the UI manager and captures only it, so hiding or destroying this button
    // does not cancel it.
    RoutineUtils::DelayRealSeconds(
        *ui,
        [ui] {
          if (ui) ui->EnableInput(true);
        },
        INPUT_LOCK_SECONDS);
  }
  ShowLoading(true);
  Ads::ShowRewardedVideo(placement);
}

// A skip does not end the wait: the finish subscription stays active for SKIP_GRACE_SECONDS. With
// a skip at 0 s, a reward at 0.4 s still pays through OnFinished, while one at 1.2 s finds no
// subscriber.
void RewardedVideoButton::OnSkipped() {
  skipSubscription_.Unsubscribe();
  ShowLoading(false);
  engine::Ref<UIManager> ui = UIManager::instance;
  // The grace routine needs the UI manager to run on; without one the wait ends immediately.
  if (!ui) {
    StopFinishHandling();
    return;
  }
  // This lock lasts for the grace and is lifted either by the routine below or by
  // StopFinishHandling.
  ui->DisableInput(false);
  engine::Ref<RewardedVideoButton> self(this);
  skippedRoutine = RoutineUtils::DelayRealSeconds(
      *ui,
      [self, ui] {
        if (!self) return;
        self->finishSubscription_.Unsubscribe();
        // Clearing the handle tells OnDisable and StopFinishHandling that no routine is left to
        // stop.
        self->skippedRoutine = {};
        if (ui) ui->EnableInput(false);
        self->CheckShouldDrawAgain();
      },
      SKIP_GRACE_SECONDS);
}

// Ends the wait from any state: drops the finish subscription, cancels a running grace and enables
// the input, which the cancelled routine can no longer do.
void RewardedVideoButton::StopFinishHandling() {
  finishSubscription_.Unsubscribe();
  if (skippedRoutine.IsSet()) {
    if (engine::Ref<UIManager> ui = UIManager::instance) ui->StopRoutine(skippedRoutine);
    skippedRoutine = {};
  }
  if (UIManager::instance) UIManager::instance->EnableInput(false);
}

void RewardedVideoButton::OnFinished() {
  skipSubscription_.Unsubscribe();
  // Comes before the redraw check: if that check disables the button, OnDisable finds the wait
  // already closed and does nothing more.
  StopFinishHandling();
  ShowLoading(false);
  CheckShouldDrawAgain();
  RewardedVideoFinishedSuccessfully.Invoke();
  FacebookController::LogEvent("rv", 1.0f);
}

void RewardedVideoButton::OnDisable() {
  skipSubscription_.Unsubscribe();
  // The test keeps a button that is not waiting from enabling input that something else has
  // disabled.
  if (finishSubscription_.active() || skippedRoutine.IsSet()) StopFinishHandling();
}

void RewardedVideoButton::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("externalClickHandler", externalClickHandler);
  v("loadingIndicator", loadingIndicator);
  v("placement", placement);
  v("clickExecutionOrder", clickExecutionOrder);
}

engine::Event<std::string>& RVCallbackButtonBase::OnRewardedVideoFinished() {
  static engine::PerWorldEvent<std::string> event;
  return event;
}

void RVCallbackButtonBase::SendRVEvent(const std::string& placement, BI::Record data) {
  // A record passed in is filled in place and keeps its caller's fields, such as the amount from
  // CurrencyRVButton.
  if (!data) data = BI::GetDataObject();
  data->Set("item", engine::Json(ZorvoExtensions::Clamp(placement, 50)));
  BI::Event("RewardedVideo", data);
}

void RVCallbackButtonBase::SendEvent(BI::Record data) {
  SendRVEvent(rvButton ? rvButton->Placement() : std::string(), std::move(data));
}

void RVCallbackButtonBase::OnCreate() {
  DrawableBase::OnCreate();
  showEveryXSecondsUI = GetComponent<ShowEveryXSecondsUI>();
  rvButton = GetComponent<RewardedVideoButton>();
  if (!rvButton) {
    engine::Log::Error("\"" + sceneObject().Path() + "\": " + engine::TypeRegistry::NameOf(*this) +
                       " needs a Zorvo.RewardedVideoButton on the same object");
    // Without the video button there is no subscription, so OnVideoFinished is not reached.
    return;
  }
  finishedSubscription_ = rvButton->RewardedVideoFinishedSuccessfully.Subscribe([this] { OnFinished(); });
}

void RVCallbackButtonBase::OnStart() {
  // Without a parent menu the name keeps its old value, and OnFinished then tests it with
  // IsNoneMenu.
  if (std::optional<std::string> menu = ZorvoMenu::GetParentMenu(sceneObject())) popup = *menu;
}

void RVCallbackButtonBase::OnFinished() {
  // The old popup goes before OnVideoFinished runs. In the other order HideLastPopup could close
  // the reward popup that CurrencyRVButton has just opened.
  if (dismissPopupOnFinish && UIManager::instance) {
    if (UIManager::IsNoneMenu(popup))
      UIManager::instance->HideLastPopup();
    else
      UIManager::instance->HidePopup(popup, false);
  }
  OnVideoFinished();
  if (startTimerOnVideoShown && showEveryXSecondsUI) showEveryXSecondsUI->StartTimer(false);
  if (oneTimeUse) {
    sceneObject().SetActive(false);
    if (showEveryXSecondsUI) showEveryXSecondsUI->OverridePersist();
  }
  // Raised last, so subscribers run after the reward has been handled and the button's own state
  // is settled.
  OnRewardedVideoFinished().Invoke(rvButton ? rvButton->Placement() : std::string());
}

bool CurrencyRVButton::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  if (currencyAmountText) currencyAmountText->text = Utilities::ToCommaDelimitedString(amountToEarn.Value());
  return true;
}

void CurrencyRVButton::OnVideoFinished() {
  // Read once, so the popup, the payout and the analytics all use the same number.
  const int amount = amountToEarn.Value();
  if (UIManager::instance)
    UIManager::instance->ShowPopup(std::string(engine::EnumName(Menu::RewardedVideoRewardPopup)),
                                   MakeMenuParameters({{"title_localized_id", "RVPopupTitle"},
                                                       {"title", defaultRewardTitle},
                                                       {"reward", Utilities::ToCommaDelimitedString(amount)},
                                                       {"currency", std::string(engine::EnumName(currency))}}),
                                   false, false);
  CurrencyManager::EarnAmount(currency, amount, false);
  // Saving follows the payout so that the saved state includes it.
  GameStateManager::Save();
  BI::Record data = BI::GetDataObject();
  // The manager supplies the field name; without it the event goes out with no amount.
  if (CurrencyManager::Instance())
    data->Set(CurrencyManager::Instance()->GetBIFieldForCurrency(currency), engine::Json(amount));
  SendEvent(data);
}

void CurrencyRVButton::Fields(engine::FieldVisitor& v) {
  RVCallbackButtonBase::Fields(v);
  v("currency", currency);
  v("amountToEarn", amountToEarn);
  v("currencyAmountText", currencyAmountText);
  v("defaultRewardTitle", defaultRewardTitle);
}

void ShowMenuAfterRVButton::OnCreate() {
  RVCallbackButtonBase::OnCreate();
  // A later duplicate key wins: pairs a=1 and a=2 leave a=2.
  for (const auto& pair : parameters) (*parametersMap)[pair.key] = pair.value;
}

void ShowMenuAfterRVButton::OnVideoFinished() {
  // Requested before the menu action, so the skip is already in place when the menu changes.
  if (skipInterstitial) InterstitialPopups::SkipInterstitialPopup();
  if (UIManager::instance) UIManager::instance->DoMenuAction(action, menu, parametersMap, alwaysReloadParameters);
  SendEvent();
}

void ShowMenuAfterRVButton::Fields(engine::FieldVisitor& v) {
  RVCallbackButtonBase::Fields(v);
  v("action", action);
  v("menu", menu);
  v("parameters", parameters);
  v("alwaysReloadParameters", alwaysReloadParameters);
  v("skipInterstitial", skipInterstitial);
}

ENGINE_REGISTER_TYPE(RewardedVideoButton, "Zorvo.RewardedVideoButton");
ENGINE_REGISTER_TYPE(RVCallbackButtonBase, "Zorvo.RVCallbackButtonBase");
ENGINE_REGISTER_TYPE(CurrencyRVButton, "Zorvo.CurrencyRVButton");
ENGINE_REGISTER_TYPE(ShowMenuAfterRVButton, "Zorvo.ShowMenuAfterRVButton");

}  // namespace Zorvo
