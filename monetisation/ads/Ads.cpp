/*
 * Chooses a provider for each kind of ad, shows the ad and turns provider callbacks into game
 * events, messages and analytics. OnGameAwake resets the session state, Init applies the
 * configuration and starts the providers, and Reconfigure can later replace the lists. A CanShow
 * call stores its choice, and the matching Show call uses that stored choice, so the check has to
 * come first. Rewarded videos carry extra state and timers, because a close, a reward, a failure
 * and a timeout compete to decide one outcome, which EndRewardedVideo delivers.
 */
#include "monetisation/ads/Ads.h"

#include <cmath>

#include "base/collections/CollectionsExtensions.h"
#include "base/random/RandomUtils.h"
#include "base/routines/RoutineUtils.h"
#include "core/config/RemoteConfigManager.h"
#include "core/connectivity/InternetConnectionChecker.h"
#include "core/lifecycle/GameController.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/ui/IUserInterface.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/ads/SupersonicAdsProvider.h"
#include "platform/ads/AdvertisingId.h"
#include "services/audio/AudioManager.h"

namespace Zorvo {
namespace {

// Values kept per world outside the Ads asset. An empty `_adid` means there is no identifier yet,
// and a negative `cachedBannerSize` means the height has not been worked out.
struct AdsStatics {
  std::string _adid;
  bool _limitTracking = false;
  float cachedBannerSize = -1;
};
AdsStatics& Statics() {
  static engine::PerWorld<AdsStatics> value;
  return *value;
}

bool IsRealBuyer() { return GameState::Instance().ShopEngagement == GameState::ShopEngagementType::RealBuyer; }

// The config readers pass -1 as the default for a missing "chance", so this detects an absent
// value. An explicit -1 is treated the same way, and the tolerance avoids an exact float
// comparison.
bool ReadsAsMinusOne(float chance) { return std::abs(chance + 1.0f) < 1e-6f; }

void PushEvent(const std::string& name, const std::string& value) { BI::SendTrackedEvent(name, value); }

void PushEvent(const std::string& name, int32_t value) { BI::SendTrackedEvent(name, value); }

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<IAdsProvider>& provider) {
  return std::dynamic_pointer_cast<T>(provider);
}

template <class F>
void WithAds(F&& f) {
  // Provider callbacks may come when no Ads instance exists; the body is then skipped, while code
  // outside WithAds still runs.
  if (auto ads = Ads::Instance()) f(*ads);
}

}  // namespace

// ---- records ----

void Ads::ProviderUsage::Fields(engine::FieldVisitor& v) {
  v("provider", provider);
  v("chance", chance);
}

void Ads::PlacementChance::Fields(engine::FieldVisitor& v) {
  v("placement", placement);
  v("chance", chance);
}

// Accepts a list as a whole or not at all: one entry with an unknown name or no chance gives
// nullopt, and the caller keeps its old list. An empty array is valid and yields an empty list,
// which leaves that kind of ad without providers.
std::optional<std::vector<Ads::ProviderUsage>> Ads::ProviderUsage::FromConfig(const engine::Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<ProviderUsage> list;
  try {
    for (const engine::Json& element : value.AsArray()) {
      if (!element.is_object()) return std::nullopt;
      const engine::JsonObject& entry = element.AsObject();
      const std::string name = CollectionsExtensions::GetString(entry, "name", "");
      std::optional<Provider> member = name.empty() ? std::nullopt : engine::EnumFromName<Provider>(name);
      const float chance = CollectionsExtensions::GetFloatFromJson(entry, "chance", -1);
      if (!member || ReadsAsMinusOne(chance)) return std::nullopt;
      list.push_back({*member, chance});
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return list;
}

// ---- lists ----

std::vector<Ads::ProviderUsage>& Ads::staticAdProviders() {
  // Works on a copy made at first use, so a remote configuration replaces the copy and leaves the
  // visited field as it was.
  if (!_staticAdProviders) _staticAdProviders = androidStaticAdProviders;
  return *_staticAdProviders;
}

std::vector<Ads::ProviderUsage>& Ads::offerWallProviders() {
  if (!_offerWallProviders) _offerWallProviders = androidOfferWallProviders;
  return *_offerWallProviders;
}

std::shared_ptr<IAdsProvider> Ads::GetProviderInstance(Provider provider) {
  if (provider == Provider::Supersonic) return SupersonicAdsProvider::Instance();
  // Any other member has no instance, so callers must be ready for null.
  return nullptr;
}

// Returns true only when the provider is newly added. RegisterNewProviders relies on this to
// register a provider's events once, even when it serves several kinds of ad.
bool Ads::AddUsedProvider(const std::shared_ptr<IAdsProvider>& provider) {
  if (!provider) return false;
  for (const auto& used : usedProviders)
    if (used == provider) return false;
  usedProviders.push_back(provider);
  return true;
}

// ---- start and configuration ----

void Ads::OnGameAwake() {
  AssetSingleton<Ads>::OnGameAwake();
  placementChance.clear();
  for (const PlacementChance& entry : _placementChance) placementChance[entry.placement] = entry.chance;
  // try_emplace leaves listed chances alone and gives every other known placement 0. The map
  // therefore has an entry for each Placement member, and OnStaticAdInitSuccess preloads none of
  // those zero entries.
  for (const auto& member : engine::MembersOf<AdsConfig::Placement>())
    placementChance.try_emplace(std::string(member.name), 0.0f);
  rewardedVideosShown = 0;
  currentStaticAdsProvider = currentBannerProvider = currentRewardedVideoProvider = currentOfferWallProvider = {};
  // Drops the working copy, so the next access starts again from the Android list.
  _offerWallProviders.reset();
  bannerState = BannerState::NotLoaded;
  lastStaticAdPlacement.clear();
  // Replaces whatever the banner and rewarded video fields held. A chance of 1 means the provider
  // is taken without a roll whenever it can show.
  bannerProviders = {ProviderUsage{Provider::Supersonic, 1}};
  rewardedVideoProviders = bannerProviders;
  RemoteConfigManager::Register(*this);
}

void Ads::ConfigureLazyParameters(const engine::JsonObject& ads) {
  if (const engine::Json* placements = ads.Find("placements"); placements && placements->is_array()) {
    for (const engine::Json& element : placements->AsArray()) {
      if (!element.is_object()) continue;
      // The try block sits inside the loop, so one malformed entry is skipped and the others still
      // apply. This is more lenient than FromConfig, which refuses the whole list.
      try {
        const engine::JsonObject& entry = element.AsObject();
        const std::string name = CollectionsExtensions::GetString(entry, "name", "");
        const float chance = CollectionsExtensions::GetFloatFromJson(entry, "chance", -1);
        // Only names of Placement members are accepted; a configuration can change their chances
        // but cannot add placements.
        if (name.empty() || !engine::EnumFromName<AdsConfig::Placement>(name) || ReadsAsMinusOne(chance)) continue;
        placementChance[name] = chance;
      } catch (const std::exception&) {
        continue;
      }
    }
  }
  try {
    maxRewardedVideosPerSession = CollectionsExtensions::GetIntFromJson(ads, "rvLimit", maxRewardedVideosPerSession);
  } catch (const std::exception&) {
    // An unreadable cap leaves the one in force.
  }
}

void Ads::ReadConfig(const engine::JsonObject& ads, bool) {
  auto read = [&](const char* key, std::vector<ProviderUsage>& list) {
    // A missing key or a refused list leaves the current providers in place.
    if (const engine::Json* value = ads.Find(key))
      if (auto accepted = ProviderUsage::FromConfig(*value)) list = std::move(*accepted);
  };
  read("static", staticAdProviders());
  read("banner", bannerProviders);
  read("rewarded_video", rewardedVideoProviders);
  read("offer_wall", offerWallProviders());
  ConfigureLazyParameters(ads);
}

void Ads::Init(const Config& config) {
  if (config)
    if (const engine::Json* ads = config->Find("ads"); ads && ads->is_object()) ReadConfig(ads->AsObject(), false);
  // The lists are final at this point, so the providers collected here are those the configuration
  // settled on.
  for (auto* list : {&staticAdProviders(), &bannerProviders, &rewardedVideoProviders, &offerWallProviders()})
    for (const ProviderUsage& usage : *list) AddUsedProvider(GetProviderInstance(usage.provider));
  // Events are registered before the Init calls below, so that results of initialisation find
  // their handlers in place.
  for (const auto& provider : usedProviders) provider->RegisterEvents();
  for (const ProviderUsage& usage : rewardedVideoProviders)
    if (auto provider = As<IRewardedVideoAdsProvider>(GetProviderInstance(usage.provider))) {
      // A provider that stands in several lists is initialised once per list, so its Init has to
      // bear repeated calls. By default the same provider serves both banners and rewarded videos.
      provider->Init();
      provider->InitRewardedVideo();
    }
  for (const ProviderUsage& usage : offerWallProviders())
    if (auto provider = As<IOfferWallProvider>(GetProviderInstance(usage.provider))) {
      provider->Init();
      provider->InitOfferWall();
    }
  // Real buyers still get rewarded videos and the offer wall, which were started above. Static
  // ads, banners and the identifier event below are left out for them.
  if (IsRealBuyer()) return;
  for (const ProviderUsage& usage : staticAdProviders())
    if (auto provider = As<IStaticAdsProvider>(GetProviderInstance(usage.provider))) {
      provider->Init();
      provider->InitStaticAds();
    }
  for (const ProviderUsage& usage : bannerProviders)
    if (auto provider = As<IBannerAdsProvider>(GetProviderInstance(usage.provider))) {
      provider->Init();
      provider->InitBannerAds();
    }
  const std::string adid = ADID();
  if (!adid.empty()) {
    BI::Record data = BI::GetDataObject();
    data->Set("ADID", engine::Json(adid));
    data->Set("AdTracking", engine::Json(limitTracking()));
    BI::Event("ADID", data);
  }
}

void Ads::RegisterNewProviders(const std::vector<ProviderUsage>& current, const std::vector<ProviderUsage>& added,
                               const std::function<void(IAdsProvider&)>& initKind) {
  for (const ProviderUsage& usage : added) {
    bool known = false;
    // Known means present in the current list of this kind. A provider already used for another
    // kind still goes through Init and initKind, but its events are not registered again.
    for (const ProviderUsage& old : current) known = known || old.provider == usage.provider;
    if (known) continue;
    auto provider = GetProviderInstance(usage.provider);
    if (!provider) continue;
    if (AddUsedProvider(provider)) provider->RegisterEvents();
    provider->Init();
    initKind(*provider);
  }
}

void Ads::Reconfigure(const Config& config) {
  if (!config) return;
  const engine::Json* value = config->Find("ads");
  if (!value || !value->is_object()) return;
  const engine::JsonObject& ads = value->AsObject();
  auto apply = [&](const char* key, std::vector<ProviderUsage>& list, const std::function<void(IAdsProvider&)>& init) {
    const engine::Json* entry = ads.Find(key);
    if (!entry) return;
    auto accepted = ProviderUsage::FromConfig(*entry);
    if (!accepted) return;
    // Must run before the list is replaced: it compares the old entries with the new ones, and
    // after the move no provider would count as new.
    RegisterNewProviders(list, *accepted, init);
    list = std::move(*accepted);
  };
  // For a real buyer the static list is neither replaced nor initialised. The other lists are
  // updated for everyone.
  if (!IsRealBuyer())
    apply("static", staticAdProviders(), [](IAdsProvider& p) {
      if (auto* s = dynamic_cast<IStaticAdsProvider*>(&p)) s->InitStaticAds();
    });
  apply("banner", bannerProviders, [](IAdsProvider& p) {
    if (auto* b = dynamic_cast<IBannerAdsProvider*>(&p)) b->InitBannerAds();
  });
  apply("rewarded_video", rewardedVideoProviders, [](IAdsProvider& p) {
    if (auto* r = dynamic_cast<IRewardedVideoAdsProvider*>(&p)) r->InitRewardedVideo();
  });
  apply("offer_wall", offerWallProviders(), [](IAdsProvider& p) {
    if (auto* o = dynamic_cast<IOfferWallProvider*>(&p)) o->InitOfferWall();
  });
  ConfigureLazyParameters(ads);
}

void Ads::OnGamePause(bool isPaused) {
  AssetSingleton<Ads>::OnGamePause(isPaused);
  for (const auto& provider : usedProviders) provider->OnGamePause(isPaused);
}

void Ads::OnGameQuit() {
  AssetSingleton<Ads>::OnGameQuit();
  // Tests the working copy directly, because the accessor would create one during shutdown just to
  // clean up after it.
  if (!_staticAdProviders) return;
  for (const ProviderUsage& usage : *_staticAdProviders)
    if (auto provider = As<IStaticAdsProvider>(GetProviderInstance(usage.provider)))
      for (const auto& member : engine::MembersOf<AdsConfig::Placement>())
        provider->DestroyStaticAd(std::string(member.name));
}

// ---- the rules ----

bool Ads::ShouldShowStaticAd(const std::string& placement, bool onlyCheckAvailability) {
  return CanShowStaticAd(placement, onlyCheckAvailability);
}
bool Ads::ShouldShowBanner(const std::string& placement) { return CanShowBanner(placement); }
bool Ads::ShouldShowRewardedVideo(const std::string& placement) { return CanShowRewardedVideo(placement); }

// Providers are tried in list order, each with its own roll, and the first able one is the
// fallback when every roll fails. Take A with 0.3 and B with 0.5, both able to show and
// RandBool(p) true with probability p: A wins 0.3 at once, B wins 0.7 * 0.5 = 0.35, and the
// remaining 0.35 falls back to A, so A gets 0.65. The chances therefore need not add up to 1.
Ads::Choice Ads::GetProviderThatCanShow(const std::vector<ProviderUsage>& list,
                                        const std::function<bool(IAdsProvider&)>& canShow) {
  Choice remembered;
  for (const ProviderUsage& usage : list) {
    auto provider = GetProviderInstance(usage.provider);
    // Ability is tested before the roll, so a provider that cannot show is never remembered as the
    // fallback.
    if (!provider || !canShow(*provider)) continue;
    if (std::abs(usage.chance - 1.0f) < 1e-6f || RandomUtils::RandBool(usage.chance)) return {provider, usage.provider};
    if (!remembered.provider) remembered = {provider, usage.provider};
  }
  return remembered;
}

bool Ads::CanShowStaticAd(const std::string& placement, bool onlyCheckAvailability) {
  auto ads = Instance();
  if (!ads || IsRealBuyer()) return false;
  // The placement's chance is rolled before any provider is asked. A failed roll returns early and
  // leaves the previously stored choice untouched; with onlyCheckAvailability there is no roll at
  // all.
  if (!onlyCheckAvailability) {
    auto it = ads->placementChance.find(placement);
    // A placement without a chance never rolls true.
    if (!RandomUtils::RandBool(it == ads->placementChance.end() ? -1.0f : it->second)) return false;
  }
  ads->currentStaticAdsProvider = GetProviderThatCanShow(ads->staticAdProviders(), [&](IAdsProvider& p) {
    auto* provider = dynamic_cast<IStaticAdsProvider*>(&p);
    if (!provider) return false;
    if (provider->CanShowStaticAd(placement)) return true;
    // A provider with nothing ready is asked to load for a later check, and still counts as unable
    // now. After a recent disconnection the request is not made.
    if (!InternetConnectionChecker::WasRecentlyDisconnected()) provider->LoadStaticAd(placement);
    return false;
  });
  return static_cast<bool>(ads->currentStaticAdsProvider.provider);
}

bool Ads::CanShowBanner(const std::string& placement) {
  auto ads = Instance();
  if (!ads) return false;
  ads->currentBannerProvider = GetProviderThatCanShow(ads->bannerProviders, [&](IAdsProvider& p) {
    auto* provider = dynamic_cast<IBannerAdsProvider*>(&p);
    return provider && provider->CanShowBanner(placement);
  });
  return static_cast<bool>(ads->currentBannerProvider.provider);
}

bool Ads::CanShowRewardedVideo(const std::string& placement) {
  auto ads = Instance();
  if (!ads) return false;
  // Videos are counted when they open, not when they pay. With a cap of 3, the third opening makes
  // the next check fail, and a cap of 0 refuses every video.
  if (ads->rewardedVideosShown >= ads->maxRewardedVideosPerSession ||
      InternetConnectionChecker::WasRecentlyDisconnected())
    return false;
  ads->currentRewardedVideoProvider = GetProviderThatCanShow(ads->rewardedVideoProviders, [&](IAdsProvider& p) {
    auto* provider = dynamic_cast<IRewardedVideoAdsProvider*>(&p);
    return provider && provider->CanShowRewardedVideo(placement);
  });
  return static_cast<bool>(ads->currentRewardedVideoProvider.provider);
}

bool Ads::CanShowOfferWall() {
  auto ads = Instance();
  if (!ads || InternetConnectionChecker::WasRecentlyDisconnected()) return false;
  ads->currentOfferWallProvider = GetProviderThatCanShow(ads->offerWallProviders(), [](IAdsProvider& p) {
    auto* provider = dynamic_cast<IOfferWallProvider*>(&p);
    return provider && provider->CanShowOfferWall();
  });
  return static_cast<bool>(ads->currentOfferWallProvider.provider);
}

// ---- showing ----

BI::Record Ads::EventData(const Choice& current) {
  BI::Record data = BI::GetDataObject();
  // The member of an empty choice means nothing, so the provider pointer decides whether a name or
  // "None" is recorded.
  data->Set("type", engine::Json(current.provider ? engine::EnumName(current.member) : std::string("None")));
  return data;
}

// Finds a component to run timers on, the user interface first and the game controller second.
// Null means no timer can be started, and callers must handle that.
engine::Component* Ads::RealTimeHost() {
  if (IUserInterface* ui = IUserInterface::Current()) return &ui->RoutineHost();
  if (auto controller = GameController::Instance()) return controller.Get();
  return nullptr;
}

void Ads::ShowStaticAd(const std::string& placement) {
  auto ads = Instance();
  if (!ads) return;
  // Uses the choice stored by CanShowStaticAd; without one, nothing is shown or logged.
  auto provider = As<IStaticAdsProvider>(ads->currentStaticAdsProvider.provider);
  if (!provider) return;
  // Remembered so that OnStaticAdClosed can load the next ad for the same placement.
  ads->lastStaticAdPlacement = placement;
  BI::Event("StaticAdShowAttempt", EventData(ads->currentStaticAdsProvider));
  provider->ShowStaticAd(placement);
  if (auto controller = GameController::Instance())
    RoutineUtils::DelaySeconds(
        *controller,
        [] {
          // A fallback for an ad whose close is not reported: if its popup is still up after the
          // timeout, listeners get the closed event anyway.
          IUserInterface* ui = IUserInterface::Current();
          if (ui && ui->IsPopupShown("StaticAdPopup")) OnStaticAdClosedEvent().Invoke();
        },
        static_cast<float>(STATIC_AD_POPUP_TIMEOUT_SECONDS));
}

void Ads::ShowBanner(const std::string& placement, bool atTopOfScreen) {
  auto ads = Instance();
  if (!ads) return;
  auto provider = As<IBannerAdsProvider>(ads->currentBannerProvider.provider);
  if (!provider) {
    ads->bannerState = BannerState::NotLoaded;
    return;
  }
  // A hidden banner is brought back rather than loaded again. It keeps its old position, so
  // `atTopOfScreen` and `placement` are not used here, and the message carries the stored
  // position.
  if (ads->bannerState == BannerState::Hidden) {
    provider->RestoreHiddenBanner();
    ads->bannerState = BannerState::Shown;
    GlobalMessagesHub::Instance().Dispatch(BannerShownMessage(BannerSize(), ads->bannerPositionAtTop));
    return;
  }
  // The state stays NotLoaded until OnBannerLoaded reports success, and that callback also sends
  // the shown message.
  ads->bannerState = BannerState::NotLoaded;
  ads->bannerPositionAtTop = atTopOfScreen;
  provider->ShowBanner(placement, atTopOfScreen);
}

void Ads::HideBanner() {
  auto ads = Instance();
  // Only a shown banner can become Hidden, the state that lets ShowBanner restore it; in other
  // states no message is sent.
  if (!ads || ads->bannerState != BannerState::Shown) return;
  auto provider = As<IBannerAdsProvider>(ads->currentBannerProvider.provider);
  if (!provider) return;
  provider->HideBanner();
  ads->bannerState = BannerState::Hidden;
  GlobalMessagesHub::Instance().Dispatch(BannerHiddenMessage::instance);
}

void Ads::ShowRewardedVideo(const std::string& placement) {
  auto ads = Instance();
  if (!ads) return;
  engine::Log::Info("Showing rewarded video");
  if (IUserInterface* ui = IUserInterface::Current()) {
    // This lock is released by its own timer after REWARD_WAIT_SECONDS, however the video fares.
    ui->DisableInput(true);
    RoutineUtils::DelayRealSeconds(
        ui->RoutineHost(),
        [] {
          // The routine ends with its host, so the manager that locked the input is there.
          if (IUserInterface* current = IUserInterface::Current()) current->EnableInput(true);
        },
        static_cast<float>(REWARD_WAIT_SECONDS));
  }
  // The request is answered once: a video that has not opened when the input unlocks
  // counts as not shown.
  ads->StopRoutine(ads->openRoutine, ads->openRoutineHost);
  // Set before the provider is called, because OnRewardedVideoShowFailed ignores a failure while
  // no outcome is pending, and a provider might report one during the call.
  ads->rewardedVideoOutcomePending = true;
  if (engine::Component* host = RealTimeHost()) {
    ads->openRoutineHost = engine::Ref<engine::Component>(host);
    ads->openRoutine = RoutineUtils::DelayRealSeconds(
        *host,
        [] {
          WithAds([](Ads& a) {
            // The handle is cleared first, so that EndRewardedVideo does not try to stop the
            // routine it is running in.
            a.openRoutine = {};
            // Ends the request as skipped if no video has opened. This also answers a request for
            // which no provider was chosen, provided a timer host existed.
            if (a.rewardedVideoOutcomePending && !a.waitingForRV) a.EndRewardedVideo(false);
          });
        },
        static_cast<float>(REWARD_WAIT_SECONDS));
  }
  if (auto provider = As<IRewardedVideoAdsProvider>(ads->currentRewardedVideoProvider.provider))
    provider->ShowRewardedVideo(placement);
}

void Ads::ShowOfferWall(const std::string& placement) {
  auto ads = Instance();
  if (!ads) return;
  if (auto provider = As<IOfferWallProvider>(ads->currentOfferWallProvider.provider))
    provider->ShowOfferWall(placement);
}

bool Ads::BannerAtTop() {
  auto ads = Instance();
  return ads && ads->bannerPositionAtTop;
}

Ads::BannerState Ads::CurrentBannerState() {
  auto ads = Instance();
  return ads ? ads->bannerState : BannerState::NotLoaded;
}

float Ads::CalculateBannerHeight() {
  const float s = engine::Screen::dpi() / 160.0f;
  // The scale is rounded for the thresholds but not for the result. At 400 dpi, s is 2.5 and k is
  // 2, so the limits are 800 and 1440 pixels: a height of 1920 gives 90 * 2.5 = 225. At 320 dpi
  // and a height of 1280, both are 2 and the result is 100.
  const float k = std::nearbyint(s);  // the default rounding mode takes halves to even
  const int height = engine::Screen::height();
  if (height < k * 400) return 32 * s;
  if (height < k * 720) return 50 * s;
  return 90 * s;
}

float Ads::BannerSize() {
  // Computed once and then reused; after a change of screen size or density the old value stays
  // until RefreshedBannerSize is called.
  if (Statics().cachedBannerSize < 0) Statics().cachedBannerSize = CalculateBannerHeight();
  return Statics().cachedBannerSize;
}

float Ads::RefreshedBannerSize() {
  Statics().cachedBannerSize = CalculateBannerHeight();
  return Statics().cachedBannerSize;
}

std::string Ads::ADID() {
  AdsStatics& s = Statics();
  // Only a non-empty identifier is kept. After a failure or an empty answer the next call asks the
  // platform again, and each failure is reported.
  if (s._adid.empty()) {
    try {
      platform::AdvertisingIdInfo info = platform::AdvertisingId::Current().GetAdvertisingIdInfo();
      s._adid = info.id;
      s._limitTracking = info.limitAdTracking;
    } catch (const std::exception& e) {
      s._adid.clear();
      BI::Error("ADID", e);
    }
  }
  return s._adid;
}

bool Ads::limitTracking() {
  // Called for its side effect: the tracking flag is filled in together with the identifier.
  ADID();
  return Statics()._limitTracking;
}

// ---- provider callbacks ----

void Ads::OnStaticAdInitSuccess(const std::shared_ptr<IStaticAdsProvider>& provider) {
  // A provider that initialised must have reached the network, so the connection is marked as up
  // before anything is loaded.
  InternetConnectionChecker::SetIsConnected(true);
  auto ads = Instance();
  if (!ads || !provider || IsRealBuyer()) return;
  for (const auto& [placement, chance] : ads->placementChance)
    if (chance > 0) provider->LoadStaticAd(placement);
}

void Ads::OnStaticAdShown() {
  // Music and sound stay off until OnStaticAdClosed, or until a click that itself closes the ad.
  AudioManager::PauseMusic();
  AudioManager::MuteSound();
  WithAds([](Ads& a) { BI::Event("StaticAdShow", EventData(a.currentStaticAdsProvider)); });
  PushEvent("Ad", "Impression");
}

void Ads::OnStaticAdClicked() {
  WithAds([](Ads& a) {
    BI::Event("StaticAdClick", EventData(a.currentStaticAdsProvider));
    PushEvent("Ad", "Clicked");
    auto provider = As<IStaticAdsProvider>(a.currentStaticAdsProvider.provider);
    // For such a provider the click is also the end of the ad, so sound is restored and the closed
    // event raised here.
    if (provider && provider->ClickClosesStaticAd()) {
      AudioManager::UnpauseMusic();
      AudioManager::UnMuteSound();
      OnStaticAdClosedEvent().Invoke();
    }
  });
}

void Ads::OnStaticAdClosed() {
  WithAds([](Ads& a) {
    auto provider = As<IStaticAdsProvider>(a.currentStaticAdsProvider.provider);
    if (provider && !InternetConnectionChecker::WasRecentlyDisconnected())
      provider->LoadStaticAd(a.lastStaticAdPlacement);
    BI::Event("StaticAdClosed", EventData(a.currentStaticAdsProvider));
  });
  // Kept outside WithAds so that sound comes back and listeners are told even without an Ads
  // instance.
  AudioManager::UnpauseMusic();
  AudioManager::UnMuteSound();
  OnStaticAdClosedEvent().Invoke();
}

void Ads::OnBannerInitSuccess(const std::shared_ptr<IBannerAdsProvider>&) {
  InternetConnectionChecker::SetIsConnected(true);
}

void Ads::OnBannerLoaded() {
  WithAds([](Ads& a) {
    BI::Event("BannerShow", EventData(a.currentBannerProvider));
    PushEvent("Banner", "Impression");
    // The state changes before the message goes out, so a listener that asks for
    // CurrentBannerState already sees Shown.
    a.bannerState = BannerState::Shown;
    GlobalMessagesHub::Instance().Dispatch(BannerShownMessage(BannerSize(), a.bannerPositionAtTop));
  });
}

void Ads::OnBannerLoadFailed() {
  WithAds([](Ads& a) { a.bannerState = BannerState::NotLoaded; });
}

void Ads::OnBannerClicked() {
  WithAds([](Ads& a) { BI::Event("BannerClick", EventData(a.currentBannerProvider)); });
  PushEvent("Banner", "Clicked");
  // The game is asked to pause, since a click on a banner can take the player away from it.
  GlobalMessagesHub::Instance().Dispatch(RequestPauseGameMessage::instance);
}

void Ads::OnRewardedVideoInitSuccess(const std::shared_ptr<IRewardedVideoAdsProvider>& provider) {
  InternetConnectionChecker::SetIsConnected(true);
  if (provider) provider->LoadRewardedVideo();
}

void Ads::OnRewardedVideoAvailabilityChanged() { OnRewardedVideoAvailabilityChangedEvent().Invoke(); }

void Ads::OnRewardedVideoShown() {
  WithAds([](Ads& a) {
    ++a.rewardedVideosShown;
    // From here a reward is accepted. Stopping the open timer prevents the request from being
    // ended as a video that did not open.
    a.waitingForRV = true;
    a.StopRoutine(a.openRoutine, a.openRoutineHost);
    BI::Event("RewardedShow", EventData(a.currentRewardedVideoProvider));
  });
  PushEvent("RV", "Impression");
}

void Ads::OnRewardedVideoClicked() {
  WithAds([](Ads& a) { BI::Event("RewardedClick", EventData(a.currentRewardedVideoProvider)); });
  PushEvent("RV", "Clicked");
}

void Ads::StopRoutine(engine::RoutineHandle& handle, engine::Ref<engine::Component>& host) {
  // The routine is stopped only if its host still exists, but handle and host are cleared in any
  // case. A set handle therefore serves as the sign that a timer is running.
  if (handle.IsSet() && host) host->StopRoutine(handle);
  handle = {};
  host.Reset();
}

// The common end of a rewarded video request. Timers and flags are cleared before the event is
// raised, so a listener may request another video at once without its new state being wiped, and
// late callbacks for this one find nothing pending.
void Ads::EndRewardedVideo(bool rewarded) {
  StopRoutine(skippedRoutine, skippedRoutineHost);
  StopRoutine(openRoutine, openRoutineHost);
  waitingForRV = false;
  rewardedVideoOutcomePending = false;
  if (IUserInterface* ui = IUserInterface::Current()) ui->EnableInput(false);
  if (rewarded)
    OnRewardedVideoFinishedEvent().Invoke();
  else
    OnRewardedVideoSkippedEvent().Invoke();
}

void Ads::OnRewardedVideoSkipped() {
  WithAds([](Ads& a) {
    BI::Event("RewardedClose", EventData(a.currentRewardedVideoProvider));
    // Ignores a close that has no open video behind it, as after a reward already paid, and a
    // second close while the wait is running, which would otherwise start another timer.
    if (!a.waitingForRV || a.skippedRoutine.IsSet()) return;
    engine::Component* host = RealTimeHost();
    // With nothing to run the wait on, the video is ended as skipped immediately.
    if (!host) {
      a.EndRewardedVideo(false);
      return;
    }
    if (IUserInterface* ui = IUserInterface::Current()) ui->DisableInput(false);
    a.skippedRoutineHost = engine::Ref<engine::Component>(host);
    // A close may arrive before the reward, so it is not yet final. Shown, closed, then finished
    // within REWARD_WAIT_SECONDS pays, because waitingForRV is still set and EndRewardedVideo
    // stops this timer. If the time runs out first, the skipped event is raised and a later reward
    // is ignored.
    a.skippedRoutine = RoutineUtils::DelayRealSeconds(
        *host,
        [] {
          WithAds([](Ads& b) {
            // As with the open timer, the handle is emptied before the request is ended from
            // inside its own routine.
            b.skippedRoutine = {};
            b.skippedRoutineHost.Reset();
            b.EndRewardedVideo(false);
          });
        },
        static_cast<float>(REWARD_WAIT_SECONDS));
  });
}

void Ads::OnRewardedVideoFinished() {
  WithAds([](Ads& a) {
    BI::Event("RewardedFinished", EventData(a.currentRewardedVideoProvider));
    PushEvent("RV", "Completed");
    // Only a video that awaits its reward pays: a second reward of the same video, or
    // one that comes after the wait for it ran out, pays nothing.
    if (!a.waitingForRV) {
      engine::Log::Warning("a rewarded video's reward came with no video awaiting one; ignored");
      return;
    }
    a.EndRewardedVideo(true);
  });
}

void Ads::OnRewardedVideoShowFailed() {
  WithAds([](Ads& a) {
    // Covers a failure before opening and one after it. Once the outcome has been given both flags
    // are false, so a late failure raises no second event.
    if (a.rewardedVideoOutcomePending || a.waitingForRV) a.EndRewardedVideo(false);
  });
}

void Ads::OnRewardedVideoStarted() {
  // Sound follows the started and ended callbacks, separately from the shown, skipped and finished
  // ones that settle the reward.
  AudioManager::PauseMusic();
  AudioManager::MuteSound();
  OnRewardedVideoStartedEvent().Invoke();
}

void Ads::OnRewardedVideoEnded() {
  AudioManager::UnpauseMusic();
  AudioManager::UnMuteSound();
  OnRewardedVideoEndedEvent().Invoke();
}

void Ads::OnOfferWallInitSuccess() { OnOfferWallInitSuccessEvent().Invoke(); }
void Ads::OnOfferWallInitFailed() { OnOfferWallInitFailedEvent().Invoke(); }

void Ads::OnOfferWallShown() {
  WithAds([](Ads& a) { BI::Event("OfferWallShow", EventData(a.currentOfferWallProvider)); });
  PushEvent("OfferWall", "Impression");
}

void Ads::OnOfferWallClosed() {
  WithAds([](Ads& a) { BI::Event("OfferWallClosed", EventData(a.currentOfferWallProvider)); });
  OnOfferWallClosedEvent().Invoke();
}

void Ads::OnOfferWallCredited(int amount) {
  // Zero or negative credits leave no trace: neither analytics nor the event that carries the
  // amount to listeners.
  if (amount <= 0) return;
  BI::Record data = BI::GetDataObject();
  data->Set("coins", engine::Json(amount));
  BI::Event("OfferWallCredited", data);
  BI::LogAppEvent("ow", static_cast<float>(amount), {});
  PushEvent("OfferWall", "Complete");
  PushEvent("OfferWallCredited", amount);
  OnOfferWallCreditedEvent().Invoke(amount);
}

void Ads::ReInitStaticAdsProvider(const std::shared_ptr<IAdsProvider>& provider) {
  WithAds([&](Ads& a) {
    for (const ProviderUsage& usage : a.staticAdProviders())
      if (GetProviderInstance(usage.provider) == provider) {
        if (auto p = As<IStaticAdsProvider>(provider)) p->InitStaticAds();
        return;
      }
  });
}

void Ads::ReInitRewardedVideoAdsProvider(const std::shared_ptr<IAdsProvider>& provider) {
  WithAds([&](Ads& a) {
    for (const ProviderUsage& usage : a.rewardedVideoProviders)
      if (GetProviderInstance(usage.provider) == provider) {
        if (auto p = As<IRewardedVideoAdsProvider>(provider)) p->InitRewardedVideo();
        return;
      }
  });
}

void Ads::ReInitOfferWallProvider(const std::shared_ptr<IAdsProvider>& provider) {
  WithAds([&](Ads& a) {
    for (const ProviderUsage& usage : a.offerWallProviders())
      if (GetProviderInstance(usage.provider) == provider) {
        if (auto p = As<IOfferWallProvider>(provider)) p->InitOfferWall();
        return;
      }
  });
}

// ---- events ----

#define ZORVO_ADS_EVENT(Name, ...)                   \
  engine::Event<__VA_ARGS__>& Ads::Name() {          \
    static engine::PerWorldEvent<__VA_ARGS__> event; \
    return event;                                    \
  }
// Each use defines one accessor with its own static event, held per world. Without further
// arguments the event carries no value; the credited event passes the amount as an int.
ZORVO_ADS_EVENT(OnStaticAdClosedEvent)
ZORVO_ADS_EVENT(OnRewardedVideoAvailabilityChangedEvent)
ZORVO_ADS_EVENT(OnRewardedVideoSkippedEvent)
ZORVO_ADS_EVENT(OnRewardedVideoFinishedEvent)
ZORVO_ADS_EVENT(OnRewardedVideoStartedEvent)
ZORVO_ADS_EVENT(OnRewardedVideoEndedEvent)
ZORVO_ADS_EVENT(OnOfferWallInitSuccessEvent)
ZORVO_ADS_EVENT(OnOfferWallInitFailedEvent)
ZORVO_ADS_EVENT(OnOfferWallClosedEvent)
ZORVO_ADS_EVENT(OnOfferWallCreditedEvent, int)
#undef ZORVO_ADS_EVENT

void Ads::Fields(engine::FieldVisitor& v) {
  AssetSingleton<Ads>::Fields(v);
  v("androidStaticAdProviders", androidStaticAdProviders);
  v("iOSStaticAdProviders", iOSStaticAdProviders);
  v("bannerProviders", bannerProviders);
  v("rewardedVideoProviders", rewardedVideoProviders);
  v("androidOfferWallProviders", androidOfferWallProviders);
  v("iOSOfferWallProviders", iOSOfferWallProviders);
  // The list is visited, not the `placementChance` map that OnGameAwake builds from it, so chances
  // changed by a remote configuration do not appear here.
  v("_placementChance", _placementChance);
  v("maxRewardedVideosPerSession", maxRewardedVideosPerSession);
}

}  // namespace Zorvo
ENGINE_REGISTER_TYPE(Zorvo::Ads, "Zorvo.Ads");
