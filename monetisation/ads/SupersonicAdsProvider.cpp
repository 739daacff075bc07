/*
 * Connects the mediation SDK with the advertising service. Load and show calls go down to the SDK;
 * its callbacks come back through RegisterEvents, update the availability flags and call the
 * static Ads hooks, with events sent to the analytics services along the way. The flags change to
 * available only through those callbacks, so RegisterEvents must have run before a CanShow call
 * can say yes. Init starts the SDK and the attribution and analytics services. A failed rewarded
 * video marks the provider for another start, which OnGamePause carries out after a long enough
 * stay in the background.
 */
#include "monetisation/ads/SupersonicAdsProvider.h"

#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "core/connectivity/InternetConnectionChecker.h"
#include "core/state/GameState.h"
#include "engine/core/PerWorld.h"
#include "engine/io/AppSettings.h"
#include "engine/io/StoredSettings.h"
#include "engine/json/Json.h"
#include "engine/time/Time.h"
#include "monetisation/ads/Ads.h"
#include "monetisation/ads/AdsConfig.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/analytics/AnalyticsSdkA.h"
#include "platform/analytics/AnalyticsSdkB.h"
#include "platform/analytics/AnalyticsSdkC.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/analytics/CrashReporter.h"

namespace Zorvo {
namespace {

// Returned by reference because Instance() both tests the handle and stores a new provider through
// it.
std::shared_ptr<SupersonicAdsProvider>& Held() {
  static engine::PerWorld<std::shared_ptr<SupersonicAdsProvider>> instance;
  return *instance;
}

platform::IAdMediationSdk& Sdk() { return platform::AdMediationSdk::Current(); }

std::string Setting(const char* name) { return engine::AppSettings::Get(name); }

const char* const kAdvertiserIdKey = "adSdkAdvertiserId";
const char* const kPluginVersionKey = "adSdkPluginVersion";
const char* const kAttributionTracePrefix = "Attribution ";

// An absent number becomes empty text, not "0", so a missing revenue can be told from a revenue of
// zero.
std::string OptionalNumber(const std::optional<double>& value) {
  return value ? engine::FormatGeneral(*value, 15) : std::string();
}

}  // namespace

std::string AdsConfig::SUPERSONIC_APPLICATION_KEY() { return Setting("ads.application_key"); }

std::string SupersonicAdsProvider::ANALYTICS_API_KEY() { return Setting("analytics_c.api_key"); }

std::shared_ptr<SupersonicAdsProvider> SupersonicAdsProvider::Instance() {
  // The provider must be owned by a shared_ptr. Without one, weak_from_this() would give an empty
  // handle, leaving the callbacks without effect, and shared_from_this() would throw.
  if (!Held()) Held() = std::make_shared<SupersonicAdsProvider>();
  return Held();
}

SupersonicAdsProvider::SupersonicAdsProvider() {
  // Despite its name, this member holds the timer name that OnGamePause passes to both PauseTimer
  // and ResumeTimer. With the setting empty, the SDK's product name is used.
  currentRewardedVideoPlacement = Setting("ads.background_timer_name");
  if (currentRewardedVideoPlacement.empty()) currentRewardedVideoPlacement = Sdk().ProductName();
  AttributionUID = platform::AttributionSdk::Current().DeviceId();
}

SupersonicAdsProvider::~SupersonicAdsProvider() = default;

// ---- reports ----

void SupersonicAdsProvider::SendEvent(const std::string& eventName, const std::shared_ptr<engine::JsonObject>& data) {
  // A record that is passed in is not copied here: "type" is written into the caller's own object.
  // A null handle gets a fresh record instead.
  auto record = data ? data : BI::GetDataObject();
  record->Set("type", engine::Json("SupersonicAdsProvider"));
  BI::Event(eventName, record);
}

// The suffix completes the event name, so "BannerLoad" is sent as "ERRORBannerLoad". The error
// text goes through Clamp with a limit of 254 before it enters the record.
void SupersonicAdsProvider::SendErrorEvent(const std::string& suffix, const std::string& error) {
  auto data = BI::GetDataObject();
  data->Set("error", engine::Json(ZorvoExtensions::Clamp(error, 254)));
  SendEvent("ERROR" + suffix, data);
}

// Builds the name around the ad unit: "Rewarded" gives "ERRORRewardedInit". The "size" field
// carries initAttempt, which OnGamePause raises before each new start, so reports can be matched
// to the attempt they belong to.
void SupersonicAdsProvider::SendInitErrorEvent(const std::string& adUnit, const std::string& error) {
  auto data = BI::GetDataObject();
  data->Set("error", engine::Json(ZorvoExtensions::Clamp(error, 254)));
  data->Set("size", engine::Json(initAttempt));
  SendEvent("ERROR" + adUnit + "Init", data);
}

// Sends one name to four services. Callers append error or placement text to it, so each different
// text makes a different event name. The attribution SDK receives the name as both key and value.
void SupersonicAdsProvider::sendCostumEvents(const std::string& name) {
  platform::AnalyticsSdkA::Current().LogEvent(name);
  platform::AnalyticsSdkB::Current().DesignEvent(name);
  platform::AnalyticsSdkC::Current().LogEvent(name);
  platform::AttributionSdk::Current().AddAdditionalData({{name, name}});
}

// Only this one error code marks the connection as lost; other errors leave the connection state
// alone. In this class, InitBannerAds is what sets it back to connected.
void SupersonicAdsProvider::ErrorCheck(const platform::AdError& error) {
  if (error.code == ERROR_NO_INTERNET_CONNECTION) InternetConnectionChecker::SetIsConnected(false);
}

// ---- start ----

void SupersonicAdsProvider::StartAttributionAndAnalytics() {
  platform::IAttributionSdk& attribution = platform::AttributionSdk::Current();
  std::weak_ptr<SupersonicAdsProvider> self = weak_from_this();
  // Turns a member function into a callback that holds the provider weakly, so a late answer from
  // the attribution SDK does nothing once the provider is gone.
  auto relay = [self](void (SupersonicAdsProvider::*handler)(const std::string&)) {
    return [self, handler](std::string text) {
      if (auto provider = self.lock()) (provider.get()->*handler)(text);
    };
  };
  // The four subscriptions come before Init and Start, so a result raised while the SDK is
  // starting already has a listener.
  attributionSubscriptions_.push_back(
      attribution.conversionDataSuccess.Subscribe(relay(&SupersonicAdsProvider::onConversionDataSuccess)));
  attributionSubscriptions_.push_back(
      attribution.conversionDataFail.Subscribe(relay(&SupersonicAdsProvider::onConversionDataFail)));
  attributionSubscriptions_.push_back(
      attribution.appOpenAttribution.Subscribe(relay(&SupersonicAdsProvider::onAppOpenAttribution)));
  attributionSubscriptions_.push_back(
      attribution.appOpenAttributionFailure.Subscribe(relay(&SupersonicAdsProvider::onAppOpenAttributionFailure)));
  attribution.Init(Setting("attribution.developer_key"), Setting("app.id"));
  attribution.Start();
  platform::AnalyticsSdkC::Current().Build(
      {.crashReporting = true, .logging = true, .logLevel = "verbose", .messaging = true}, ANALYTICS_API_KEY());
  platform::AnalyticsSdkB::Current().Start();
}

// Works in two parts. The crash reporter's keys and user id are refreshed on every call, while
// everything after the check of `initialized` runs once per provider. A missing user id is passed
// on as empty text.
void SupersonicAdsProvider::Init() {
  GameState& state = GameState::Instance();
  const std::string userId = state.UserId.value_or("");
  platform::ICrashReporter& crash = platform::CrashReporter::Current();
  crash.SetCustomKey(kAdvertiserIdKey, Sdk().AdvertiserId());
  crash.SetCustomKey(kPluginVersionKey, Sdk().PluginVersion());
  crash.SetUserId(userId);
  if (initialized) return;
  // Raised before the SDK is started, so a nested call to Init stops at the check above.
  initialized = true;
  // The user id and the consent value are set before Sdk().Init, so the SDK has both when it
  // starts.
  Sdk().SetUserId(userId);
  platform::AnalyticsSdkA::Current().SetUserId(userId);
  platform::AnalyticsSdkB::Current().SetCustomId(userId);
  platform::AttributionSdk::Current().SetCustomerUserId(userId);
  platform::AnalyticsSdkC::Current().SetUserId(userId);
  Sdk().SetConsent(false);
  // This test value starts the offer wall alone. The early return also leaves out
  // StartAttributionAndAnalytics, so neither the attribution SDK nor the analytics started there
  // run for these players.
  if (state.TestId.value_or("") == "admobbanner") {
    Sdk().Init(AdsConfig::SUPERSONIC_APPLICATION_KEY(), {platform::AdUnit::OfferWall});
    return;
  }
  std::vector<platform::AdUnit> units{platform::AdUnit::RewardedVideo, platform::AdUnit::OfferWall};
  // Real buyers get no interstitials or banner: two ad units are requested for them and four for
  // the other players.
  if (state.ShopEngagement != GameState::ShopEngagementType::RealBuyer) {
    units.push_back(platform::AdUnit::Interstitial);
    units.push_back(platform::AdUnit::Banner);
  }
  Sdk().Init(AdsConfig::SUPERSONIC_APPLICATION_KEY(), units);
  StartAttributionAndAnalytics();
}

// ---- SDK callbacks ----

void SupersonicAdsProvider::RegisterEvents() {
  // A second registration would add a second set of handlers, and every SDK event would then be
  // reported twice.
  if (registered) return;
  platform::IAdMediationSdk& sdk = Sdk();
  std::weak_ptr<SupersonicAdsProvider> weak = weak_from_this();
  // Every handler reaches the provider through a weak handle; the subscriptions end with it.
  auto with = [weak](auto body) {
    // The lock holds a strong handle while the body runs, so the provider cannot be destroyed in
    // the middle of its own callback. The arguments arrive as lvalues in whatever number the event
    // has, which lets one wrapper serve handlers of different signatures.
    return [weak, body](auto&&... args) {
      if (auto self = weak.lock()) body(*self, args...);
    };
  };
  auto& s = subscriptions_;
  using platform::AdError;
  // This is the only place that raises canShowStaticAd. A failed load or any call to ShowStaticAd
  // lowers it, after which a new ready event is needed.
  s.push_back(sdk.interstitialReady.Subscribe(with([](SupersonicAdsProvider& p) {
    p.canShowStaticAd = true;
    sendCostumEvents("OnInterstitialReady");
  })));
  s.push_back(sdk.interstitialLoadFailed.Subscribe(with([](SupersonicAdsProvider& p, const AdError& e) {
    p.canShowStaticAd = false;
    SendErrorEvent("StaticAdLoad", e.ToString());
    p.ErrorCheck(e);
    sendCostumEvents("OnInterstitialLoadFailed_" + e.ToString());
  })));
  s.push_back(sdk.interstitialShowSucceeded.Subscribe(with([](SupersonicAdsProvider&) { Ads::OnStaticAdShown(); })));
  // A failed show ends through the same Ads hook as a closed interstitial, so the service hears of
  // an end in both cases.
  s.push_back(sdk.interstitialShowFailed.Subscribe(with([](SupersonicAdsProvider& p, const AdError& e) {
    SendErrorEvent("StaticAdShow", e.ToString());
    sendCostumEvents("OnInterstitialShowFail_" + e.ToString());
    Ads::OnStaticAdClosed();
    p.ErrorCheck(e);
  })));
  s.push_back(sdk.interstitialClicked.Subscribe(with([](SupersonicAdsProvider&) { Ads::OnStaticAdClicked(); })));
  s.push_back(sdk.interstitialOpened.Subscribe(with([](SupersonicAdsProvider&) {
    platform::AnalyticsSdkB::Current().StartTimer("Interstitial Open");
    sendCostumEvents("OnInterstitialAdOpened");
  })));
  s.push_back(sdk.interstitialClosed.Subscribe(with([](SupersonicAdsProvider&) {
    platform::AnalyticsSdkB::Current().StopTimer("Interstitial Close");
    sendCostumEvents("OnInterstitialClose");
    Ads::OnStaticAdClosed();
  })));
  // The flag changes before the hook runs, so a listener that calls CanShowRewardedVideo from it
  // already gets the new answer.
  s.push_back(sdk.rewardedVideoAvailabilityChanged.Subscribe(with([](SupersonicAdsProvider& p, bool available) {
    p.canShowRewardedVideo = available;
    Ads::OnRewardedVideoAvailabilityChanged();
    sendCostumEvents(std::string("RVAvailabilityChanged_To_") + (available ? "True" : "False"));
  })));
  s.push_back(sdk.rewardedVideoShowFailed.Subscribe(with([](SupersonicAdsProvider& p, const AdError& e) {
    // Only a note for later: OnGamePause reads it when the game returns from the background.
    // Nothing is started again from inside this callback.
    p.shouldReInit = true;
    p.canShowRewardedVideo = false;
    p.SendInitErrorEvent("Rewarded", e.ToString());
    p.ErrorCheck(e);
    sendCostumEvents("RVShowFailed_With_error_" + e.ToString());
    // The request that asked for this video is answered now.
    Ads::OnRewardedVideoShowFailed();
  })));
  // One body serves both the started and the opened event, so a video that raises both runs these
  // hooks twice.
  auto started = [](SupersonicAdsProvider&) {
    Ads::OnRewardedVideoStarted();
    Ads::OnRewardedVideoShown();
    platform::AnalyticsSdkB::Current().StartTimer("Rewarded Video Start");
    sendCostumEvents("OnRewardedVideoStarted");
  };
  s.push_back(sdk.rewardedVideoStarted.Subscribe(with(started)));
  s.push_back(sdk.rewardedVideoOpened.Subscribe(with(started)));
  auto ended = [](SupersonicAdsProvider&) {
    Ads::OnRewardedVideoEnded();
    Ads::OnRewardedVideoSkipped();
    sendCostumEvents("OnRewardedVideoEnded");
    platform::AnalyticsSdkB::Current().StopTimer("Rewarded Video Ended");
  };
  s.push_back(sdk.rewardedVideoEnded.Subscribe(with(ended)));
  s.push_back(sdk.rewardedVideoClosed.Subscribe(with(ended)));
  // The reward is reported from this callback alone; the ended and closed events do not call
  // OnRewardedVideoFinished.
  s.push_back(
      sdk.rewardedVideoRewarded.Subscribe(with([](SupersonicAdsProvider&, const platform::AdPlacementInfo& info) {
        Ads::OnRewardedVideoFinished();
        sendCostumEvents("RVFinished_For_Placement_" + info.ToString());
      })));
  // As soon as the wall becomes available, the credits are asked for. The answer comes back
  // separately, through offerWallCredited or getOfferWallCreditsFailed.
  s.push_back(sdk.offerWallAvailable.Subscribe(with([](SupersonicAdsProvider& p, bool available) {
    p.canShowOfferWall = available;
    if (available) {
      Sdk().GetOfferWallCredits();
      sendCostumEvents("OWAvailable_Is_True");
    }
  })));
  s.push_back(sdk.offerWallOpened.Subscribe(with([](SupersonicAdsProvider&) { Ads::OnOfferWallShown(); })));
  s.push_back(sdk.offerWallShowFailed.Subscribe(with([](SupersonicAdsProvider& p, const AdError& e) {
    // Both conditions must hold for the error to be dropped without a report. Code 510 with a
    // description lacking "visible" is still reported and checked like any other.
    if (e.code == 510 && e.description.find("visible") != std::string::npos) return;
    SendErrorEvent("OfferWallShow", e.ToString());
    sendCostumEvents("OWShow_Fail_" + e.ToString());
    p.ErrorCheck(e);
  })));
  s.push_back(sdk.offerWallClosed.Subscribe(with([](SupersonicAdsProvider&) { Ads::OnOfferWallClosed(); })));
  s.push_back(sdk.offerWallCredited.Subscribe(with([](SupersonicAdsProvider&, const engine::JsonObject& record) {
    const engine::Json* credits = record.Find("credits");
    // A record without "credits" grants nothing; its whole content goes into the event name so
    // that the unexpected shape can be read from the reports.
    if (!credits) {
      SendErrorEvent("OfferWallCredited", "No 'credits' field");
      sendCostumEvents("OnOfferWallAdCredited_" + engine::Json(record).Dump());
      return;
    }
    // The try block also covers the Ads hook, so a standard exception thrown while crediting is
    // reported here and does not travel up into the SDK's callback.
    try {
      int amount = 0;
      // The amount is limited to the range of a 32-bit int before the cast: 3000000000 becomes
      // 2147483647 and does not wrap to a negative number. A value that is not an integer leaves
      // the amount at 0, and the hook is still called.
      if (credits->is_integer())
        amount = static_cast<int>(std::clamp<int64_t>(credits->IntegerValue(), INT32_MIN, INT32_MAX));
      Ads::OnOfferWallCredited(amount);
    } catch (const std::exception& failure) {
      SendErrorEvent("OfferWallCredited", failure.what());
      sendCostumEvents(std::string("OWAdCredited_Fail_") + failure.what());
    }
  })));
  s.push_back(sdk.getOfferWallCreditsFailed.Subscribe(with([](SupersonicAdsProvider& p, const AdError& e) {
    SendErrorEvent("GetOfferWallCredits", e.ToString());
    sendCostumEvents("GetOWCreditsFailed_Error_" + e.ToString());
    p.ErrorCheck(e);
  })));
  s.push_back(sdk.bannerLoaded.Subscribe(with([](SupersonicAdsProvider&) { Ads::OnBannerLoaded(); })));
  // ErrorCheck comes before the hook, so the connection state is already up to date when the
  // service learns that the banner failed.
  s.push_back(sdk.bannerLoadFailed.Subscribe(with([](SupersonicAdsProvider& p, const AdError& e) {
    SendErrorEvent("BannerLoad", e.ToString());
    p.ErrorCheck(e);
    sendCostumEvents("OnBannerLoadFailed " + e.ToString());
    Ads::OnBannerLoadFailed();
  })));
  s.push_back(sdk.bannerClicked.Subscribe(with([](SupersonicAdsProvider&) { Ads::OnBannerClicked(); })));
  s.push_back(sdk.bannerScreenPresented.Subscribe(
      with([](SupersonicAdsProvider&) { sendCostumEvents("OnBannerScreenPresented"); })));
  s.push_back(sdk.bannerScreenDismissed.Subscribe(
      with([](SupersonicAdsProvider&) { sendCostumEvents("OnBannerScreenDismissed"); })));
  s.push_back(
      sdk.bannerLeftApplication.Subscribe(with([](SupersonicAdsProvider&) { Ads::OnBannerLeftApplication(); })));
  s.push_back(sdk.impressionSucceeded.Subscribe(
      with([](SupersonicAdsProvider& p, const platform::ImpressionRecord& record) { p.OnImpression(record); })));
  // Acceptance is saved to the stored settings at once, so it outlasts this session, and is
  // mirrored in the member for the current one.
  s.push_back(sdk.consentViewAccepted.Subscribe(with([](SupersonicAdsProvider& p) {
    engine::StoredSettings::SetInt("autorized", 1);
    engine::StoredSettings::Save();
    p.autorized = true;
    sendCostumEvents("onConsentViewDidAcceptEvent Pre");
  })));
  s.push_back(sdk.consentViewDismissed.Subscribe(
      with([](SupersonicAdsProvider&) { sendCostumEvents("onConsentViewDidDismissEvent Pre"); })));
  s.push_back(sdk.consentViewLoadFailed.Subscribe(with([](SupersonicAdsProvider&, const AdError& e) {
    sendCostumEvents("onConsentViewDidFailToLoadWithErrorEvent With Error " + e.ToString());
  })));
  s.push_back(sdk.consentViewLoaded.Subscribe(
      with([](SupersonicAdsProvider&) { sendCostumEvents("onConsentViewDidLoadSuccessEvent"); })));
  s.push_back(sdk.consentViewShowFailed.Subscribe(with([](SupersonicAdsProvider&, const AdError& e) {
    platform::CrashReporter::Current().SetCustomKey("onConsentViewDidFailToLoadWithErrorEvent", e.ToString());
    sendCostumEvents("onConsentFailToLoad_Error_" + e.ToString());
  })));
  s.push_back(sdk.consentViewShown.Subscribe(
      with([](SupersonicAdsProvider&) { sendCostumEvents("onConsentViewDidShowSuccessEvent"); })));
  registered = true;
  // This subscription is to the attribution SDK but sits in the same list as the mediation ones,
  // so UnregisterEvents ends it too.
  s.push_back(platform::AttributionSdk::Current().requestResponse.Subscribe(with([](SupersonicAdsProvider&, int code) {
    platform::AttributionSdk::Current().Log(" status code " + std::to_string(code));
    sendCostumEvents(std::string(kAttributionTracePrefix) + "OnRequestResponse status code " + std::to_string(code));
  })));
}

// Dropping the handles ends the subscriptions, and lowering the flag lets RegisterEvents install
// them again. The handles in attributionSubscriptions_ are not touched, so conversion results
// still arrive afterwards.
void SupersonicAdsProvider::UnregisterEvents() {
  subscriptions_.clear();
  registered = false;
}

// Flattens one impression into text for four services. Its 13 fields become 13 events for
// AnalyticsSdkA, 13 for AnalyticsSdkB and 12 for AnalyticsSdkC, plus at most one attribution event
// that holds them all. The separators differ: country "US" is sent to the first as
// "impressionData_country_US" and to the other two as "impressionData country US".
void SupersonicAdsProvider::OnImpression(const platform::ImpressionRecord& r) {
  const std::pair<const char*, std::string> fields[] = {
      {"auctionId", r.auctionId},      {"adUnit", r.adUnit},
      {"country", r.country},          {"ab", r.ab},
      {"segmentName", r.segmentName},  {"placement", r.placement},
      {"adNetwork", r.adNetwork},      {"instanceName", r.instanceName},
      {"instanceId", r.instanceId},    {"revenue", OptionalNumber(r.revenue)},
      {"precision", r.precision},      {"lifetimeRevenue", OptionalNumber(r.lifetimeRevenue)},
      {"encryptedCPM", r.encryptedCPM}};
  for (const auto& [field, value] : fields)
    platform::AnalyticsSdkA::Current().LogEvent(std::string("impressionData_") + field + "_" + value);
  for (const auto& [field, value] : fields)
    platform::AnalyticsSdkB::Current().DesignEvent(std::string("impressionData ") + field + " " + value);
  platform::AnalyticsSdkB::Current().SubscribeToImpressions();
  const std::string attributionEvent = Setting("attribution.impression_event");
  // With no event name configured, the attribution SDK gets nothing for the impression.
  if (!attributionEvent.empty()) {
    platform::IAttributionSdk::TextMap values;
    // The keys end in a space, as in "impressionData revenue ", and whoever reads this event has
    // to match them exactly.
    for (const auto& [field, value] : fields) values[std::string("impressionData ") + field + " "] = value;
    platform::AttributionSdk::Current().LogEvent(attributionEvent, values);
  }
  // The string_view makes this a comparison of characters; comparing the bare const char* values
  // would compare addresses.
  for (const auto& [field, value] : fields)
    if (std::string_view(field) != "precision")
      platform::AnalyticsSdkC::Current().LogEvent(std::string("impressionData ") + field + " " + value);
}

// ---- interstitials ----

void SupersonicAdsProvider::InitStaticAds() { Ads::OnStaticAdInitSuccess(shared_from_this()); }

// Limits how often a load reaches the SDK; the placement is ignored. A refused call does not move
// the stored time: after a load at 10.0, a call at 10.3 is dropped and one at 10.5 goes through,
// although it comes only 0.2 after the refused one.
void SupersonicAdsProvider::LoadStaticAd(const std::string&) {
  const double now = engine::Time::time();
  if (now - lastStaticAdLoadTime < 0.5) return;
  lastStaticAdLoadTime = now;
  Sdk().LoadInterstitial();
  sendCostumEvents("loadInterstitial");
}

// Gives the same answer for every placement, since a single flag stands for the one interstitial
// being loaded.
bool SupersonicAdsProvider::CanShowStaticAd(const std::string&) { return canShowStaticAd; }

void SupersonicAdsProvider::ShowStaticAd(const std::string& placement) {
  platform::IAdMediationSdk& sdk = Sdk();
  // Asks the SDK directly because the flag reflects an earlier callback and may be out of date by
  // now.
  if (sdk.IsInterstitialReady()) {
    sdk.ShowInterstitial(placement);
    platform::AnalyticsSdkB::Current().AdEvent(platform::AdEventAction::Show, platform::AdEventType::Interstitial,
                                               sdk.ProductName(), "Interstitial with placement " + placement);
  } else {
    platform::AnalyticsSdkB::Current().AdEvent(platform::AdEventAction::FailedShow, platform::AdEventType::Interstitial,
                                               sdk.ProductName(), "Interstitial");
  }
  // Lowered whether or not the ad was shown, so the next yes from CanShowStaticAd has to come from
  // a new ready event.
  canShowStaticAd = false;
}

// ---- banner ----

void SupersonicAdsProvider::InitBannerAds() { InternetConnectionChecker::SetIsConnected(true); }

// Requests a load and makes no separate display call; the outcome arrives through bannerLoaded or
// bannerLoadFailed. DisplayBanner is used only to bring back a hidden banner.
void SupersonicAdsProvider::ShowBanner(const std::string& placement, bool atTopOfScreen) {
  Sdk().LoadBanner(atTopOfScreen ? platform::BannerPosition::Top : platform::BannerPosition::Bottom, placement);
  sendCostumEvents("loadBanner");
}

void SupersonicAdsProvider::HideBanner() {
  Sdk().HideBanner();
  sendCostumEvents("HideBanner");
}

void SupersonicAdsProvider::RestoreHiddenBanner() {
  Sdk().DisplayBanner();
  sendCostumEvents("displayBanner");
}

void SupersonicAdsProvider::DestroyBanner() {
  Sdk().DestroyBanner();
  sendCostumEvents("destroyBanner");
}

// ---- rewarded videos ----

void SupersonicAdsProvider::InitRewardedVideo() { Ads::OnRewardedVideoInitSuccess(shared_from_this()); }

// Asking has a side effect: each call sends two events. The cap is checked first, so a capped
// placement is refused even while a video is available, and only then does the flag decide.
bool SupersonicAdsProvider::CanShowRewardedVideo(const std::string& placement) {
  sendCostumEvents("CanShowRewardedVideo");
  if (Sdk().IsRewardedVideoPlacementCapped(placement)) {
    sendCostumEvents("RewardedVideo is Capped for " + placement);
    return false;
  }
  sendCostumEvents("RewardedVideo is not Capped for " + placement);
  return canShowRewardedVideo;
}

void SupersonicAdsProvider::ShowRewardedVideo(const std::string& placement) {
  // Availability is read from the SDK at this moment, whereas CanShowRewardedVideo answers from
  // the flag of the last callback, so the two can disagree.
  if (Sdk().IsRewardedVideoAvailable()) {
    Sdk().ShowRewardedVideo(placement);
    sendCostumEvents("ShowRV_For_Placement_" + placement);
  } else {
    sendCostumEvents("ShowRewardedVideo_Fail_For_Placement_" + placement);
  }
}

// ---- offer wall ----

void SupersonicAdsProvider::InitOfferWall() { Ads::OnOfferWallInitSuccess(); }

void SupersonicAdsProvider::ShowOfferWall(const std::string& placement) {
  // An empty placement selects the SDK's overload without one, so no empty name is passed on.
  if (placement.empty()) {
    Sdk().ShowOfferWall();
    sendCostumEvents("ShowOfferWall");
  } else {
    Sdk().ShowOfferWall(placement);
    sendCostumEvents("ShowOW_With_Placement_" + placement);
  }
  // Requested on every show, in addition to the request made when the wall becomes available. Any
  // credits come in through the offerWallCredited handler.
  Sdk().GetOfferWallCredits();
}

// ---- pause ----

void SupersonicAdsProvider::OnGamePause(bool isPaused) {
  // The SDK is told of both pause and resume before anything else, so it hears of a resume even
  // when the checks below return early.
  Sdk().OnApplicationPause(isPaused);
  sendCostumEvents(Setting("ads.pause_trace_name"));
  if (isPaused) {
    pauseTime = engine::Time::realtimeSinceStartup();
    platform::AnalyticsSdkB::Current().PauseTimer(currentRewardedVideoPlacement);
    return;
  }
  // Zero stands for "no pause recorded". A resume without a pause before it stops here and neither
  // resumes the timer nor measures a background time.
  if (pauseTime <= 0) return;
  platform::AnalyticsSdkB::Current().ResumeTimer(currentRewardedVideoPlacement);
  const double background = engine::Time::realtimeSinceStartup() - pauseTime;
  // Cleared before the new start, so a second resume in a row stops at the check above and does
  // not count the same absence again.
  pauseTime = 0;
  // Needs both a failed rewarded video and an absence strictly longer than the limit. A pause at
  // 100 and a resume at 160 give a background time of 60, which is then compared; an absence equal
  // to the limit is not enough.
  if (background > MINIMIZED_TIME_TO_REINIT && shouldReInit) {
    // Counted before the new start, so errors reported from then on carry the new attempt number.
    ++initAttempt;
    auto self = shared_from_this();
    // The same handle is passed for the three kinds started again here; the banner is not among
    // them.
    Ads::ReInitStaticAdsProvider(self);
    Ads::ReInitRewardedVideoAdsProvider(self);
    Ads::ReInitOfferWallProvider(self);
  }
}

// ---- attribution ----

void SupersonicAdsProvider::onConversionDataSuccess(const std::string& text) {
  platform::IAttributionSdk& attribution = platform::AttributionSdk::Current();
  attribution.Log("onConversionDataSuccess " + text);
  // The raw text goes to the SDK's parser as received. The same is done for an app-open
  // attribution, while the two failure handlers only report their text.
  attribution.ParseConversionData(text);
  sendCostumEvents("onConversionDataSuccess_" + text);
}

void SupersonicAdsProvider::onConversionDataFail(const std::string& text) {
  // The separator is part of the event name: this handler and onAppOpenAttribution use a space,
  // the other two an underscore. Changing it would split an event's history in the analytics
  // services.
  sendCostumEvents("onConversionDataFail " + text);
}

void SupersonicAdsProvider::onAppOpenAttribution(const std::string& text) {
  platform::IAttributionSdk& attribution = platform::AttributionSdk::Current();
  attribution.Log("onAppOpenAttribution " + text);
  attribution.ParseConversionData(text);
  sendCostumEvents("onAppOpenAttribution " + text);
}

void SupersonicAdsProvider::onAppOpenAttributionFailure(const std::string& text) {
  platform::AttributionSdk::Current().Log("onAppOpenAttributionFailure " + text);
  sendCostumEvents("onAppOpenAttributionFailure_" + text);
}

}  // namespace Zorvo
