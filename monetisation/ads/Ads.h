#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/config/IConfigurable.h"
#include "core/lifecycle/AssetSingleton.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "monetisation/ads/AdsConfig.h"
#include "monetisation/ads/IAdsProvider.h"

namespace Zorvo {

/// The advertising service: for each of four ad kinds (interstitials, called static ads
/// here, the banner, rewarded videos and the offer wall) the providers that may serve it
/// and with what chance; whether an ad may be shown at a named placement; the show
/// through the chosen provider; and the providers' callbacks turned into analytics
/// events, sound handling, input locks, hub messages and the static events below. The
/// remote key "ads" replaces the provider lists, the placement chances and the cap.
///
/// Every rewarded video shown through ShowRewardedVideo ends in exactly one of the
/// finished and skipped events: a reward while the video is open or within 2 s of real
/// time after it closed raises the finished event; a close without a reward in those
/// 2 s, a failed show, or a show that did not open within 2 s raises the skipped event;
/// a reward that comes later than that, or with no video awaiting one, raises nothing.
///
/// The static events are raised synchronously, in subscription order; a subscriber keeps
/// its Subscription and leaves when it ends. Providers are shared by handle. Main thread only.
class Ads : public AssetSingleton<Ads>, public IConfigurable {
 public:
  /// The ad providers; the names are also the remote vocabulary.
  enum class Provider {
    EngineAds = 0,
    Vungle = 1,
    PublisherIQ = 2,
    MoPub = 3,
    Supersonic = 4,
    Chartboost = 5,
    InMobi = 6,
    AdMob = 7
  };
  enum class BannerState { NotLoaded = 0, Shown = 1, Hidden = 2 };

  /// A provider named in a kind's list, with the chance it is picked when it can show.
  struct ProviderUsage {
    Provider provider = Provider::EngineAds;
    float chance = 1;
    void Fields(engine::FieldVisitor& v);
    /// A whole list from a remote array, or nothing when any element is unusable.
    static std::optional<std::vector<ProviderUsage>> FromConfig(const engine::Json& value);
  };
  /// An interstitial placement's chance.
  struct PlacementChance {
    std::string placement;
    float chance = 1;
    void Fields(engine::FieldVisitor& v);
  };

  /// Real seconds a rewarded video's close waits for its reward, and a show for its opening.
  static constexpr double REWARD_WAIT_SECONDS = 2;
  /// Game seconds after which an interstitial whose popup is still shown counts as closed.
  static constexpr double STATIC_AD_POPUP_TIMEOUT_SECONDS = 7;

  std::vector<ProviderUsage> androidStaticAdProviders;
  /// The other mobile platform's list; never read.
  std::vector<ProviderUsage> iOSStaticAdProviders;
  /// The interstitial list in force; null until first read (then androidStaticAdProviders).
  std::optional<std::vector<ProviderUsage>> _staticAdProviders;
  /// Replaced at start: only the ad-mediation adapter serves the banner.
  std::vector<ProviderUsage> bannerProviders;
  /// Replaced at start: only the ad-mediation adapter serves rewarded videos.
  std::vector<ProviderUsage> rewardedVideoProviders;
  std::vector<ProviderUsage> androidOfferWallProviders;
  /// The other mobile platform's list; never read.
  std::vector<ProviderUsage> iOSOfferWallProviders;
  /// The offer-wall list in force; null until first read (then androidOfferWallProviders).
  std::optional<std::vector<ProviderUsage>> _offerWallProviders;
  std::vector<PlacementChance> _placementChance;
  /// The interstitial chances in force, by placement name.
  std::map<std::string, float> placementChance;
  /// Cap on rewarded videos shown since the app started.
  int maxRewardedVideosPerSession = 10;
  int rewardedVideosShown = 0;
  std::string lastStaticAdPlacement;
  bool bannerPositionAtTop = false;
  BannerState bannerState = BannerState::NotLoaded;
  /// A rewarded video was shown and its reward has not come yet.
  bool waitingForRV = false;

  /// The interstitial list in force (taking the asset's list on first read).
  std::vector<ProviderUsage>& staticAdProviders();
  /// The offer-wall list in force (taking the asset's list on first read).
  std::vector<ProviderUsage>& offerWallProviders();
  /// Every provider named in any list, each once, in the order first met.
  const std::vector<std::shared_ptr<IAdsProvider>>& UsedProviders() const { return usedProviders; }

  // ---- the hooks and the configuration ----
  void OnGameAwake() override;
  void OnGamePause(bool isPaused) override;
  void OnGameQuit() override;
  /// Reads "ads" when present, then starts the providers of every list.
  void Init(const Config& config) override;
  /// Applies a changed "ads": new providers are started, placements and cap read.
  void Reconfigure(const Config& config) override;

  // ---- the rules (the game overrides them) ----
  virtual bool ShouldShowStaticAd(const std::string& placement, bool onlyCheckAvailability);
  virtual bool ShouldShowBanner(const std::string& placement);
  virtual bool ShouldShowRewardedVideo(const std::string& placement);

  // ---- static operations, on Instance() ----
  /// Whether an interstitial may show: never for a real buyer; the placement's chance
  /// rolled unless only availability is asked; then a provider that can show.
  static bool CanShowStaticAd(const std::string& placement, bool onlyCheckAvailability);
  static bool CanShowBanner(const std::string& placement);
  /// False past the cap or after a recent loss of the connection; else a provider that can show.
  static bool CanShowRewardedVideo(const std::string& placement);
  static bool CanShowOfferWall();
  static void ShowStaticAd(const std::string& placement);
  static void ShowBanner(const std::string& placement, bool atTopOfScreen);
  static void HideBanner();
  /// Locks the UI's input for 2 real seconds and shows the video through the current provider.
  static void ShowRewardedVideo(const std::string& placement);
  static void ShowOfferWall(const std::string& placement);
  static bool BannerAtTop();
  static BannerState CurrentBannerState();
  /// The banner's height in pixels, computed once.
  static float BannerSize();
  /// The banner's height recomputed and kept.
  static float RefreshedBannerSize();
  /// The device's advertising id; asked of the platform while it is empty.
  static std::string ADID();
  static bool limitTracking();
  /// The provider object of a list member, or null.
  static std::shared_ptr<IAdsProvider> GetProviderInstance(Provider provider);

  // ---- provider callbacks ----
  static void OnStaticAdInitSuccess(const std::shared_ptr<IStaticAdsProvider>& provider);
  static void OnStaticAdShown();
  static void OnStaticAdClicked();
  static void OnStaticAdClosed();
  static void OnBannerInitSuccess(const std::shared_ptr<IBannerAdsProvider>& provider);
  static void OnBannerLoaded();
  static void OnBannerLoadFailed();
  static void OnBannerClicked();
  static void OnBannerLeftApplication() {}
  static void OnRewardedVideoInitSuccess(const std::shared_ptr<IRewardedVideoAdsProvider>& provider);
  static void OnRewardedVideoAvailabilityChanged();
  static void OnRewardedVideoShown();
  static void OnRewardedVideoClicked();
  /// The video closed.
  static void OnRewardedVideoSkipped();
  /// The reward was granted.
  static void OnRewardedVideoFinished();
  /// The video could not be shown: the request it served is answered as skipped.
  static void OnRewardedVideoShowFailed();
  static void OnRewardedVideoStarted();
  static void OnRewardedVideoEnded();
  static void OnOfferWallInitSuccess();
  static void OnOfferWallInitFailed();
  static void OnOfferWallShown();
  static void OnOfferWallClosed();
  static void OnOfferWallCredited(int amount);
  static void ReInitStaticAdsProvider(const std::shared_ptr<IAdsProvider>& provider);
  static void ReInitRewardedVideoAdsProvider(const std::shared_ptr<IAdsProvider>& provider);
  static void ReInitOfferWallProvider(const std::shared_ptr<IAdsProvider>& provider);

  // ---- static events ----
  static engine::Event<>& OnStaticAdClosedEvent();
  static engine::Event<>& OnRewardedVideoAvailabilityChangedEvent();
  static engine::Event<>& OnRewardedVideoSkippedEvent();
  static engine::Event<>& OnRewardedVideoFinishedEvent();
  static engine::Event<>& OnRewardedVideoStartedEvent();
  static engine::Event<>& OnRewardedVideoEndedEvent();
  static engine::Event<>& OnOfferWallInitSuccessEvent();
  static engine::Event<>& OnOfferWallInitFailedEvent();
  static engine::Event<>& OnOfferWallClosedEvent();
  static engine::Event<int>& OnOfferWallCreditedEvent();

  void Fields(engine::FieldVisitor& v) override;

 private:
  struct Choice {
    std::shared_ptr<IAdsProvider> provider;
    Provider member = Provider::EngineAds;
  };
  static Choice GetProviderThatCanShow(const std::vector<ProviderUsage>& list,
                                       const std::function<bool(IAdsProvider&)>& canShow);
  static BI::Record EventData(const Choice& current);
  static engine::Component* RealTimeHost();
  void ReadConfig(const engine::JsonObject& ads, bool reconfiguring);
  void ConfigureLazyParameters(const engine::JsonObject& ads);
  /// Adds the provider to the used ones; false when it is null or already there.
  bool AddUsedProvider(const std::shared_ptr<IAdsProvider>& provider);
  void RegisterNewProviders(const std::vector<ProviderUsage>& current, const std::vector<ProviderUsage>& added,
                            const std::function<void(IAdsProvider&)>& initKind);
  void StopRoutine(engine::RoutineHandle& handle, engine::Ref<engine::Component>& host);
  void EndRewardedVideo(bool rewarded);
  static float CalculateBannerHeight();

  std::vector<std::shared_ptr<IAdsProvider>> usedProviders;
  Choice currentStaticAdsProvider, currentBannerProvider, currentRewardedVideoProvider, currentOfferWallProvider;
  /// The pending 2-second wait for a reward after a close, and its host.
  engine::RoutineHandle skippedRoutine;
  engine::Ref<engine::Component> skippedRoutineHost;
  /// The pending 2-second wait for a shown video to open, and its host.
  engine::RoutineHandle openRoutine;
  engine::Ref<engine::Component> openRoutineHost;
  /// A video was asked for and has not ended in the finished or the skipped event yet.
  bool rewardedVideoOutcomePending = false;
};

inline constexpr engine::EnumMember<Ads::Provider> kAdsProviderMembers[] = {
    {"EngineAds", Ads::Provider::EngineAds},     {"Vungle", Ads::Provider::Vungle},
    {"PublisherIQ", Ads::Provider::PublisherIQ}, {"MoPub", Ads::Provider::MoPub},
    {"Supersonic", Ads::Provider::Supersonic},   {"Chartboost", Ads::Provider::Chartboost},
    {"InMobi", Ads::Provider::InMobi},           {"AdMob", Ads::Provider::AdMob}};
constexpr std::span<const engine::EnumMember<Ads::Provider>> EnumMembers(Ads::Provider) { return kAdsProviderMembers; }
inline constexpr engine::EnumMember<Ads::BannerState> kBannerStateMembers[] = {
    {"NotLoaded", Ads::BannerState::NotLoaded},
    {"Shown", Ads::BannerState::Shown},
    {"Hidden", Ads::BannerState::Hidden}};
constexpr std::span<const engine::EnumMember<Ads::BannerState>> EnumMembers(Ads::BannerState) {
  return kBannerStateMembers;
}

}  // namespace Zorvo
