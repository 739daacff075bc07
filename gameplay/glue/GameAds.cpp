/*
 * Puts the game's own conditions in front of the base advertising service and connects that
 * service to the global message hub. Requests and game-over messages arrive in OnMessage, pass
 * ShouldShowBanner or ShouldShowStaticAd, and only then reach the base class's show calls. In the
 * other direction, OnGameAwake turns the rewarded video events into hub messages, which is how
 * AutoPlayer learns of a failed video.
 */
#include "gameplay/glue/GameAds.h"

#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/run/ContinueModel.h"
#include "gameplay/run/RunMessages.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPModel.h"

namespace Zorvo {

engine::Ref<GameAds> GameAds::Instance() { return Ads::Instance().As<GameAds>(); }

bool GameAds::IsNoAdsOwned() {
  // The flag lives in the shared GameState, so once set it answers later calls even when the store
  // is not connected.
  GameState& state = GameState::Instance();
  // The free-continue product removes ads as well; its grant sets the same flag, which
  // the store's answer for the no-ads product alone must not clear.
  if (IAP::IsConnectionInitialized() && noAdsIAPModel && noAdsIAPModel->IsOwned()) state.IsNoAdsOwned = true;
  return state.IsNoAdsOwned;
}

bool GameAds::ShouldShowBanner(const std::string& placement) {
  if (IsNoAdsOwned()) return false;
  return Ads::ShouldShowBanner(placement);
}

bool GameAds::ShouldShowStaticAd(const std::string& placement, bool onlyCheckAvailability) {
  if (IsNoAdsOwned()) return false;
  if (continueModel && continueModel->ContinueUsed) return false;
  // With the default of 2, a count of 0 or 1 games refuses the ad and a count of 2 lets it through
  // to the base rules.
  if (GameState::Games() < gamesBeforeShowingStaticAds) return false;
  // onlyCheckAvailability matters only to the base class; the checks above are the same for both
  // values.
  return Ads::ShouldShowStaticAd(placement, onlyCheckAvailability);
}

void GameAds::OnGameAwake() {
  Ads::OnGameAwake();
  finished_ = OnRewardedVideoFinishedEvent().Subscribe(
      [] { GlobalMessagesHub::Instance().Dispatch(RewardedVideoSuccessfulMessage::instance); });
  // A skipped video is announced as a failed one, so listeners need to handle only two outcomes.
  skipped_ = OnRewardedVideoSkippedEvent().Subscribe(
      [] { GlobalMessagesHub::Instance().Dispatch(RewardedVideoFailedMessage::instance); });
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestShowBannerMessage>(this);
  hub.Subscribe<RequestShowStaticAdMessage>(this);
  hub.Subscribe<GameOverMessage>(this);
}

void GameAds::OnMessage(const Message& message) {
  if (const auto* banner = message.As<RequestShowBannerMessage>()) {
    if (ShouldShowBanner(banner->placement)) Ads::ShowBanner(banner->placement, banner->atTopOfScreen);
  } else if (const auto* staticAd = message.As<RequestShowStaticAdMessage>()) {
    if (ShouldShowStaticAd(staticAd->placement, true)) Ads::ShowStaticAd(staticAd->placement);
  } else if (message.Is<GameOverMessage>()) {
    const std::string placement = engine::EnumName(AdsConfig::Placement::GameOver);
    if (ShouldShowStaticAd(placement, false)) Ads::ShowStaticAd(placement);
  }
}

void GameAds::Fields(engine::FieldVisitor& v) {
  Ads::Fields(v);
  v("continueModel", continueModel);
  v("noAdsIAPModel", noAdsIAPModel);
  v("gamesBeforeShowingStaticAds", gamesBeforeShowingStaticAds);
  v("removeAdsPopupChance", removeAdsPopupChance);
}

ENGINE_REGISTER_TYPE(GameAds, "Zorvo.GameAds");

}  // namespace Zorvo
