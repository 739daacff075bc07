#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/IAdMediationSdk.h"
#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform {

/// When a simulated rewarded video pays.
enum class RewardTiming { BeforeClose, AfterClose, Never };

/// The ad-mediation SDK of the desktop and of tests. Every call is recorded in order
/// ("Init([RewardedVideo,OfferWall])", "ShowRewardedVideo(Coins)"; the application key
/// is kept apart). Its answers follow a script whose defaults are the desktop's: after
/// Init, rewarded videos and the offer wall become available within a second; a
/// rewarded video opens at once, plays for 3 s of real time, pays, then closes; an
/// interstitial is ready 1 s after a load and closes 2 s after it opened; a banner loads
/// in half a second. Callbacks come later, on the engine's clock, never inside the call
/// that caused them; of each pair that means the same it raises one (opened, closed).
/// Every shown ad is followed by an impression record.
class SimulatedAdMediationSdk final : public IAdMediationSdk, public CallRecorder {
 public:
  struct RewardedVideoScript {
    /// The show fails with `showError` instead of playing.
    bool failToShow = false;
    AdError showError{509, "Show failed: no ads to show"};
    /// The video neither opens nor reports anything.
    bool neverCallBack = false;
    /// Real seconds from opening to closing.
    double playSeconds = 3;
    RewardTiming reward = RewardTiming::BeforeClose;
    /// Real seconds after the close at which a late reward comes.
    double rewardAfterCloseSeconds = 0.5;
  };

  void SetUserId(const std::string& userId) override;
  void SetConsent(bool consent) override;
  void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
  void OnApplicationPause(bool paused) override;
  std::string AdvertiserId() override { return "simulated-advertiser-id"; }
  std::string PluginVersion() override { return "1.0.0-simulated"; }
  std::string ProductName() override { return "SimulatedMediation"; }

  void LoadInterstitial() override;
  bool IsInterstitialReady() override { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement) override;

  void LoadBanner(BannerPosition position, const std::string& placement) override;
  void HideBanner() override { Record("HideBanner()"); }
  void DisplayBanner() override { Record("DisplayBanner()"); }
  void DestroyBanner() override { Record("DestroyBanner()"); }

  bool IsRewardedVideoAvailable() override { return rewardedVideoAvailable_; }
  bool IsRewardedVideoPlacementCapped(const std::string& placement) override {
    return cappedPlacements.contains(placement);
  }
  void ShowRewardedVideo(const std::string& placement) override;

  void ShowOfferWall() override;
  void ShowOfferWall(const std::string& placement) override;
  void GetOfferWallCredits() override;

  // ---- the script ----
  /// Applies to every rewarded video shown from now on.
  RewardedVideoScript rewardedVideo;
  /// Whether rewarded videos and the offer wall become available after Init.
  bool videosAvailableAfterInit = true;
  double availabilityAfterInitSeconds = 1;
  double interstitialLoadSeconds = 1;
  std::optional<AdError> interstitialLoadError;
  std::optional<AdError> interstitialShowError;
  double interstitialShowSeconds = 2;
  double bannerLoadSeconds = 0.5;
  std::optional<AdError> bannerLoadError;
  std::set<std::string> cappedPlacements;
  /// Credits the offer wall has earned, paid at the next GetOfferWallCredits.
  int pendingOfferWallCredits = 0;
  double offerWallShowSeconds = 2;

  /// Reports rewarded videos as available or not (on the next frame).
  void SetRewardedVideoAvailable(bool available);
  /// Reports the offer wall as available or not (on the next frame).
  void SetOfferWallAvailable(bool available);

  bool initialized() const { return initialized_; }
  const std::string& appKey() const { return appKey_; }
  const std::vector<AdUnit>& adUnits() const { return adUnits_; }
  bool consent() const { return consent_; }
  /// Rewarded videos that opened so far.
  int rewardedVideosPlayed() const { return rewardedVideosPlayed_; }
  /// Callbacks not yet delivered.
  std::size_t pendingCallbacks() const { return scheduler_.Pending(); }

 private:
  bool Serves(AdUnit unit) const;
  ImpressionRecord MakeImpression(const std::string& adUnit, const std::string& placement);

  bool initialized_ = false;
  bool consent_ = true;
  std::string appKey_;
  std::vector<AdUnit> adUnits_;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  bool rewardedVideoAvailable_ = false;
  bool offerWallAvailable_ = false;
  int rewardedVideosPlayed_ = 0;
  int impressions_ = 0;
  SdkScheduler scheduler_;
};

}  // namespace platform
