/*
 * Decides after a loss whether the player is offered a continue for a rewarded video or the run
 * ends. The loss and game start messages are heard from OnGameAwake on, while those of the offer
 * are subscribed when the menu is shown and dropped when it is hidden. Outcomes leave as messages
 * on the hub, and ContinueUsed in the continue model limits the offer to one per game.
 * continueModel must be assigned, as it is used unchecked.
 */
#include "gameplay/continue/ContinueController.h"

#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Enum.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/glue/GameAds.h"
#include "gameplay/run/ContinueModel.h"
#include "gameplay/run/GameRunModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/run/StageModel.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/ads/AdsConfig.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/UIMessages.h"

namespace Zorvo {

void ContinueController::OnGameAwake() {
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<PlayerLostMessage>(this);
  hub.Subscribe<GameStartedMessage>(this);
  currentStageModel = ServiceLocator::Get<StageModel>();
  gameRunModel = ServiceLocator::Get<GameRunModel>();
}

// Goes through the hub instead of calling OnPlayerLost, so other subscribers hear of the loss too;
// this object handles it in OnMessage.
void ContinueController::PlayerLost() { GlobalMessagesHub::Instance().Dispatch(PlayerLostMessage::instance); }

// The guard below gives way once ContinueUsed is set, so a further loss while the offer still
// counts as shown leads to game over.
void ContinueController::OnPlayerLost() {
  // A second notice of the same loss must not toggle the shown offer away again.
  if (offerShown_ && !continueModel->ContinueUsed) return;
  engine::Ref<GameAds> ads = GameAds::Instance();
  const std::string placement = engine::EnumName(AdsConfig::RewardedVideoPlacement::Continue);
  const bool videoAllowed = ads && ads->ShouldShowRewardedVideo(placement);
  // With minStageToShowContinue 3, a loss on stage 2 ends the run and one on stage 3 can bring the
  // offer. A missing ads object counts as no video, which also ends the run.
  if (videoAllowed && !continueModel->ContinueUsed &&
      currentStageModel->StageNumber >= continueModel->minStageToShowContinue)
    ShowContinueMenu();
  else
    GlobalMessagesHub::Instance().Dispatch(RequestGameOverMessage::instance);
}

void ContinueController::ShowContinueMenu() {
  // Halts the run while the player decides. Nothing in this class sets it back to true.
  gameRunModel->IsGameRunning = false;
  if (UIManager::instance) UIManager::instance->ToggleMenu("ContinueMenu", nullptr, false);
  continueModel->SetContinueTimerStartTime(engine::Time::time());
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  // Heard from the start of the offer because hiding the menu is what triggers the clean-up,
  // whichever way the offer ends.
  hub.Subscribe<RootUIHiddenMessage>(this);
  hub.Subscribe<ContinueTimeoutMessage>(this);
  hub.Subscribe<RequestContinueRewardedVideoMessage>(this);
  hub.Subscribe<RequestContinueStageMessage>(this);
  offerShown_ = true;
  waitingForVideo_ = false;
}

void ContinueController::DropOfferSubscriptions() {
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  // This pair is subscribed only between a video request and its outcome, so it is often absent by
  // now; dropping it here covers a menu hidden while a video is pending.
  hub.Unsubscribe<ContinueRewardedVideoSuccessMessage>(this);
  hub.Unsubscribe<RewardedVideoFailedMessage>(this);
  hub.Unsubscribe<ContinueTimeoutMessage>(this);
  hub.Unsubscribe<RequestContinueRewardedVideoMessage>(this);
  hub.Unsubscribe<RequestContinueStageMessage>(this);
  hub.Unsubscribe<RootUIHiddenMessage>(this);
  offerShown_ = false;
  waitingForVideo_ = false;
}

void ContinueController::OnMessage(const Message& message) {
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  if (message.Is<PlayerLostMessage>()) {
    OnPlayerLost();
  } else if (message.Is<GameStartedMessage>()) {
    // A new game gives the player the continue back.
    continueModel->ContinueUsed = false;
  } else if (message.Is<ContinueTimeoutMessage>()) {
    // Asks for game over but keeps the subscriptions; they go when the menu reports itself hidden.
    hub.Dispatch(RequestGameOverMessage::instance);
  } else if (message.Is<RequestContinueRewardedVideoMessage>()) {
    // From now on the countdown cannot end the run; the video's outcome does.
    hub.Unsubscribe<ContinueTimeoutMessage>(this);
    // The request message itself stays subscribed, which is what lets the player try again after a
    // failed video.
    hub.Subscribe<ContinueRewardedVideoSuccessMessage>(this);
    hub.Subscribe<RewardedVideoFailedMessage>(this);
    waitingForVideo_ = true;
  } else if (message.Is<ContinueRewardedVideoSuccessMessage>()) {
    hub.Unsubscribe<ContinueRewardedVideoSuccessMessage>(this);
    hub.Unsubscribe<RewardedVideoFailedMessage>(this);
    waitingForVideo_ = false;
    // This object listens for the same message while the offer is up and marks the continue as
    // used there. The line after it repeats the mark in case that subscription has already gone.
    hub.Dispatch(RequestContinueStageMessage::instance);
    continueModel->ContinueUsed = true;
  } else if (message.Is<RewardedVideoFailedMessage>()) {
    // Nothing follows a failed or skipped video: the offer stays up, without its countdown,
    // until the player asks for the video again or leaves it with "no thanks".
    hub.Unsubscribe<ContinueRewardedVideoSuccessMessage>(this);
    hub.Unsubscribe<RewardedVideoFailedMessage>(this);
    waitingForVideo_ = false;
  } else if (message.Is<RequestContinueStageMessage>()) {
    continueModel->ContinueUsed = true;
  } else if (const auto* hidden = message.As<RootUIHiddenMessage>()) {
    // Other root menus send this message too, so the name is compared; it must match the one
    // passed to ToggleMenu.
    if (hidden->UIName() == "ContinueMenu") DropOfferSubscriptions();
  }
}

void ContinueController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  // The stage and run models are not listed, as OnGameAwake fetches them from the service locator.
  v("continueModel", continueModel);
}

ENGINE_REGISTER_TYPE(ContinueController, "Zorvo.ContinueController");

}  // namespace Zorvo
