#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform {

/// The kinds of ads the mediation SDK can be started with.
enum class AdUnit { RewardedVideo, Interstitial, OfferWall, Banner };
constexpr engine::EnumMember<AdUnit> kAdUnitMembers[] = {{"RewardedVideo", AdUnit::RewardedVideo},
                                                         {"Interstitial", AdUnit::Interstitial},
                                                         {"OfferWall", AdUnit::OfferWall},
                                                         {"Banner", AdUnit::Banner}};
constexpr std::span<const engine::EnumMember<AdUnit>> EnumMembers(AdUnit) { return kAdUnitMembers; }

/// Where a banner is placed on the screen (the SDK's own position numbers).
enum class BannerPosition { Top = 1, Bottom = 2 };

/// An error the SDK reports: a numeric code and a description.
struct AdError {
  int code = 0;
  std::string description;
  /// "code: description".
  std::string ToString() const { return std::to_string(code) + ": " + description; }
};

/// The placement record that comes with a rewarded video's reward.
struct AdPlacementInfo {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
  /// "placement name, reward name, amount".
  std::string ToString() const {
    return placementName + ", " + rewardName + ", " + std::to_string(rewardAmount);
  }
};

/// The revenue record of one shown ad.
struct ImpressionRecord {
  std::string auctionId, adUnit, country, ab, segmentName, placement, adNetwork, instanceName, instanceId;
  std::optional<double> revenue;
  std::string precision;
  std::optional<double> lifetimeRevenue;
  std::string encryptedCPM;
};

/// The ad-mediation SDK: started once with an application key and the ad units to
/// serve; interstitials, the banner, rewarded videos and the offer wall, a consent
/// view and impression records. Its callbacks are the events below, raised on the
/// engine's main thread; a subscriber keeps each returned subscription and leaves when
/// it ends. Of each pair that means the same (started and opened, ended and closed), an
/// SDK may raise either or both.
class IAdMediationSdk {
 public:
  virtual ~IAdMediationSdk() = default;

  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  /// The SDK's own advertiser id of this device.
  virtual std::string AdvertiserId() = 0;
  /// The version of the SDK's engine plug-in.
  virtual std::string PluginVersion() = 0;
  /// The SDK's product name, as networks and timers name it.
  virtual std::string ProductName() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  /// Loads and shows a banner of the standard size.
  virtual void LoadBanner(BannerPosition position, const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void DestroyBanner() = 0;

  virtual bool IsRewardedVideoAvailable() = 0;
  virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  virtual void ShowOfferWall() = 0;
  virtual void ShowOfferWall(const std::string& placement) = 0;
  /// Asks for the credits the offer wall earned; they come as offerWallCredited.
  virtual void GetOfferWallCredits() = 0;

  // ---- callbacks ----
  engine::Event<> interstitialReady;
  engine::Event<AdError> interstitialLoadFailed;
  engine::Event<> interstitialShowSucceeded;
  engine::Event<AdError> interstitialShowFailed;
  engine::Event<> interstitialClicked;
  engine::Event<> interstitialOpened;
  engine::Event<> interstitialClosed;
  engine::Event<bool> rewardedVideoAvailabilityChanged;
  engine::Event<AdError> rewardedVideoShowFailed;
  engine::Event<> rewardedVideoStarted;
  engine::Event<> rewardedVideoOpened;
  engine::Event<> rewardedVideoEnded;
  engine::Event<> rewardedVideoClosed;
  engine::Event<AdPlacementInfo> rewardedVideoRewarded;
  engine::Event<bool> offerWallAvailable;
  engine::Event<> offerWallOpened;
  engine::Event<AdError> offerWallShowFailed;
  engine::Event<> offerWallClosed;
  /// The offer wall's credits record (the SDK puts the amount under "credits").
  engine::Event<engine::JsonObject> offerWallCredited;
  engine::Event<AdError> getOfferWallCreditsFailed;
  engine::Event<> bannerLoaded;
  engine::Event<AdError> bannerLoadFailed;
  engine::Event<> bannerClicked;
  engine::Event<> bannerScreenPresented;
  engine::Event<> bannerScreenDismissed;
  engine::Event<> bannerLeftApplication;
  engine::Event<ImpressionRecord> impressionSucceeded;
  engine::Event<> consentViewAccepted;
  engine::Event<> consentViewDismissed;
  engine::Event<AdError> consentViewLoadFailed;
  engine::Event<> consentViewLoaded;
  engine::Event<AdError> consentViewShowFailed;
  engine::Event<> consentViewShown;
};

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

/// The ad-mediation SDK in use: a fresh simulation for each new engine world unless
/// another was installed. Main thread only.
class AdMediationSdk {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IAdMediationSdk& Current();
  static void Install(std::unique_ptr<IAdMediationSdk> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAdMediationSdk& Simulated();
};

}  // namespace platform
