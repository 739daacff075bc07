#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "monetisation/ads/IAdsProvider.h"

namespace platform {
struct AdError;
struct ImpressionRecord;
}  // namespace platform

namespace Zorvo {

/// The one ad provider: an adapter over the ad-mediation SDK that serves all four ad
/// kinds, and that hands the player's user id to, and starts, the attribution, analytics
/// and crash-report SDKs. Its answers come from flags that the ad SDK's callbacks keep;
/// each callback becomes a call on Ads, an analytics event and a trace event (logged to
/// analytics SDKs A, B and C and given to the attribution SDK as additional data).
///
/// Which SDKs Init starts: the ad SDK with rewarded videos and the offer wall for every
/// player, and interstitials and the banner for players below RealBuyer, as the
/// advertising service serves them; the attribution and analytics SDKs for every player.
/// A player in the test "admobbanner" gets the ad SDK with the offer wall alone and
/// nothing else.
///
/// A lazily made process-wide object, shared by handle; a new engine world gets a new
/// one. Its SDK subscriptions are members, so no SDK callback reaches it once it is gone.
/// Main thread only.
class SupersonicAdsProvider final : public IStaticAdsProvider,
                                    public IBannerAdsProvider,
                                    public IRewardedVideoAdsProvider,
                                    public IOfferWallProvider,
                                    public std::enable_shared_from_this<SupersonicAdsProvider> {
 public:
  /// The ad SDK's error code for a missing connection.
  static constexpr int ERROR_NO_INTERNET_CONNECTION = 520;
  /// Seconds in the background after which a resume re-initialises.
  static constexpr float MINIMIZED_TIME_TO_REINIT = 3600;

  /// Analytics SDK C's API key (the setting "analytics_c.api_key").
  static std::string ANALYTICS_API_KEY();
  /// The provider, made on first use.
  static std::shared_ptr<SupersonicAdsProvider> Instance();

  SupersonicAdsProvider();
  ~SupersonicAdsProvider() override;

  // IStaticAdsProvider
  bool ClickClosesStaticAd() const override { return false; }
  void InitStaticAds() override;
  void LoadStaticAd(const std::string& placement) override;
  bool CanShowStaticAd(const std::string& placement) override;
  void ShowStaticAd(const std::string& placement) override;
  void DestroyStaticAd(const std::string&) override {}
  // IAdsProvider
  void Init() override;
  void RegisterEvents() override;
  void UnregisterEvents() override;
  void OnGamePause(bool isPaused) override;
  // IBannerAdsProvider
  void InitBannerAds() override;
  bool CanShowBanner(const std::string&) override { return true; }
  void ShowBanner(const std::string& placement, bool atTopOfScreen) override;
  void HideBanner() override;
  void RestoreHiddenBanner() override;
  void DestroyBanner() override;
  // IRewardedVideoAdsProvider
  void InitRewardedVideo() override;
  void LoadRewardedVideo() override {}
  bool CanShowRewardedVideo(const std::string& placement) override;
  void ShowRewardedVideo(const std::string& placement) override;
  // IOfferWallProvider
  void InitOfferWall() override;
  bool CanShowOfferWall() override { return canShowOfferWall; }
  void ShowOfferWall(const std::string& placement) override;

  // The attribution SDK's conversion-data callbacks.
  void onConversionDataSuccess(const std::string& text);
  void onConversionDataFail(const std::string& text);
  void onAppOpenAttribution(const std::string& text);
  void onAppOpenAttributionFailure(const std::string& text);

  /// Reports `data` under `eventName` with "type" = "SupersonicAdsProvider".
  static void SendEvent(const std::string& eventName, const std::shared_ptr<engine::JsonObject>& data);
  /// Reports "ERROR" + suffix with the error text cut to 254 characters.
  static void SendErrorEvent(const std::string& suffix, const std::string& error);
  /// Reports "ERROR" + ad unit + "Init" with the error and the re-initialisation count.
  void SendInitErrorEvent(const std::string& adUnit, const std::string& error);
  /// One trace event to the three analytics SDKs and the attribution SDK.
  static void sendCostumEvents(const std::string& name);

  bool canShowStaticAd = false;
  bool canShowRewardedVideo = false;
  bool canShowOfferWall = false;
  bool initialized = false;
  /// The consent view was accepted.
  bool autorized = false;
  /// A rewarded video failed to show; never cleared.
  bool shouldReInit = false;
  int initAttempt = 0;
  /// Real time since start-up at the last pause; 0 when not paused.
  double pauseTime = 0;
  /// Name of analytics SDK B's background timer.
  std::string currentRewardedVideoPlacement;
  /// The attribution SDK's own id of this device.
  std::string AttributionUID;
  bool registered = false;
  /// Game time of the last interstitial load request.
  double lastStaticAdLoadTime = 0;

 private:
  void ErrorCheck(const platform::AdError& error);
  void OnImpression(const platform::ImpressionRecord& record);
  void StartAttributionAndAnalytics();

  std::vector<engine::Subscription> subscriptions_;
  std::vector<engine::Subscription> attributionSubscriptions_;
};

}  // namespace Zorvo
