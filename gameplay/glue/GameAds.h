#pragma once

#include "core/config/ConfigurableParam.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "monetisation/ads/Ads.h"

namespace Zorvo {

class ContinueModel;
class IAPModel;

/// The game's advertising rules over the framework's service: no interstitial and no
/// banner once the player owns a product that removes ads; no interstitial after a
/// continue in the same run, nor before the player has played a set number of games; an
/// interstitial asked for at game over; the banner and interstitial requests served; and
/// every rewarded video's reward or failure announced on the global hub. Its
/// subscriptions are made in the first start-up pass and end with the asset.
class GameAds : public Ads, public IMessageHandler {
 public:
  engine::Ref<ContinueModel> continueModel;
  /// The product whose ownership removes ads.
  engine::Ref<IAPModel> noAdsIAPModel;
  /// Games the player must have played before interstitials may show.
  int gamesBeforeShowingStaticAds = 2;
  /// The fallback of the remove-ads popup chance; not read here.
  ConfigurableFloat removeAdsPopupChance;

  /// Ads::Instance() when it is a GameAds, else unset.
  static engine::Ref<GameAds> Instance();

  /// Whether ads are removed: the stored flag once any product set it, or the store's
  /// answer for the no-ads product when the store is ready (which then sets the flag).
  /// The flag is never cleared here.
  bool IsNoAdsOwned();

  void OnGameAwake() override;
  bool ShouldShowStaticAd(const std::string& placement, bool onlyCheckAvailability) override;
  bool ShouldShowBanner(const std::string& placement) override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription finished_;
  engine::Subscription skipped_;
};

/// The game's hook for the platform's in-app review request; nothing stands behind it.
class NativeReviewRequest {
 public:
  /// Asks the platform for its review prompt (does nothing here).
  static void RequestReview() {}
};

}  // namespace Zorvo
