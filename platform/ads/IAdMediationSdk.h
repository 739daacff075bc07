#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"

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
  std::string ToString() const { return placementName + ", " + rewardName + ", " + std::to_string(rewardAmount); }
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

}  // namespace platform
