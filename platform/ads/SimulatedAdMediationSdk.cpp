/*
 * Plays the part of an ad SDK: a call is recorded, checked against the state and the script, and
 * answered by raising events from callbacks queued on the scheduler. Init comes first, since until
 * then no ad unit counts as served. Delays, show errors and the rewarded-video script are read
 * when the call is made, while load errors and served units are read when the callback runs, so a
 * test can still change those in between.
 */
#include "platform/ads/SimulatedAdMediationSdk.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform {

// False for every unit before Init, and afterwards for units missing from the list given to Init.
bool SimulatedAdMediationSdk::Serves(AdUnit unit) const {
  return initialized_ && std::find(adUnits_.begin(), adUnits_.end(), unit) != adUnits_.end();
}

// One counter numbers the impressions of all ad kinds. It is raised first, so the third record
// carries auction-3 and a lifetime revenue of 3 * 0.001 = 0.003.
ImpressionRecord SimulatedAdMediationSdk::MakeImpression(const std::string& adUnit, const std::string& placement) {
  ++impressions_;
  ImpressionRecord record;
  record.auctionId = "auction-" + std::to_string(impressions_);
  record.adUnit = adUnit;
  record.country = "US";
  record.ab = "A";
  record.segmentName = "";
  record.placement = placement;
  record.adNetwork = "simulated_network";
  record.instanceName = "Simulated";
  record.instanceId = "0";
  record.revenue = 0.001;
  record.precision = "BID";
  record.lifetimeRevenue = 0.001 * impressions_;
  record.encryptedCPM = "";
  return record;
}

void SimulatedAdMediationSdk::SetUserId(const std::string& userId) { Record("SetUserId(" + userId + ")"); }

void SimulatedAdMediationSdk::SetConsent(bool consent) {
  consent_ = consent;
  Record(std::string("SetConsent(") + (consent ? "true" : "false") + ")");
}

void SimulatedAdMediationSdk::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
  std::string units;
  for (AdUnit unit : adUnits) units += (units.empty() ? "" : ",") + engine::EnumName(unit);
  Record("Init([" + units + "])");
  // A repeated Init is recorded but keeps the first key and units and schedules no second
  // availability report.
  if (initialized_) return;
  initialized_ = true;
  appKey_ = appKey;
  adUnits_ = adUnits;
  if (!videosAvailableAfterInit) return;
  // A unit that was not started gets no event here, rather than one saying false.
  scheduler_.After(availabilityAfterInitSeconds, [this] {
    if (Serves(AdUnit::RewardedVideo)) {
      rewardedVideoAvailable_ = true;
      rewardedVideoAvailabilityChanged.Invoke(true);
    }
    if (Serves(AdUnit::OfferWall)) {
      offerWallAvailable_ = true;
      offerWallAvailable.Invoke(true);
    }
  });
}

void SimulatedAdMediationSdk::OnApplicationPause(bool paused) {
  Record(std::string("OnApplicationPause(") + (paused ? "true" : "false") + ")");
}

// The flag changes in the same callback as the event, so a subscriber that asks
// IsRewardedVideoAvailable gets the value just reported. Served units are not checked.
void SimulatedAdMediationSdk::SetRewardedVideoAvailable(bool available) {
  scheduler_.After(0, [this, available] {
    rewardedVideoAvailable_ = available;
    rewardedVideoAvailabilityChanged.Invoke(available);
  });
}

void SimulatedAdMediationSdk::SetOfferWallAvailable(bool available) {
  scheduler_.After(0, [this, available] {
    offerWallAvailable_ = available;
    offerWallAvailable.Invoke(available);
  });
}

void SimulatedAdMediationSdk::LoadInterstitial() {
  Record("LoadInterstitial()");
  // A load already running or an ad still waiting makes this call raise nothing more.
  if (interstitialReady_ || interstitialLoading_) return;
  interstitialLoading_ = true;
  scheduler_.After(interstitialLoadSeconds, [this] {
    // Cleared before the outcome is raised, so a failure handler may call LoadInterstitial again
    // at once.
    interstitialLoading_ = false;
    if (!Serves(AdUnit::Interstitial)) {
      interstitialLoadFailed.Invoke(AdError{510, "Load failed: the interstitial unit was not started"});
    } else if (interstitialLoadError) {
      interstitialLoadFailed.Invoke(*interstitialLoadError);
    } else {
      interstitialReady_ = true;
      interstitialReady.Invoke();
    }
  });
}

void SimulatedAdMediationSdk::ShowInterstitial(const std::string& placement) {
  Record("ShowInterstitial(" + placement + ")");
  const bool ready = interstitialReady_;
  // The loaded ad is used up even when the script makes the show fail; the next show needs a new
  // load.
  interstitialReady_ = false;
  if (!ready || interstitialShowError) {
    // The scripted error takes precedence over the one for a missing ad.
    AdError error = interstitialShowError.value_or(AdError{509, "Show failed: no interstitial is ready"});
    scheduler_.After(0, [this, error] { interstitialShowFailed.Invoke(error); });
    return;
  }
  scheduler_.After(0, [this, placement] {
    interstitialOpened.Invoke();
    interstitialShowSucceeded.Invoke();
    impressionSucceeded.Invoke(MakeImpression("interstitial", placement));
  });
  // Counted from this call, like the opening, not from the moment the opening is delivered.
  scheduler_.After(interstitialShowSeconds, [this] { interstitialClosed.Invoke(); });
}

void SimulatedAdMediationSdk::LoadBanner(BannerPosition position, const std::string& placement) {
  Record(std::string("LoadBanner(") + (position == BannerPosition::Top ? "Top" : "Bottom") + "," + placement + ")");
  // Loads are not merged: each call gets its own result. The position only reaches the record.
  scheduler_.After(bannerLoadSeconds, [this, placement] {
    if (!Serves(AdUnit::Banner)) {
      bannerLoadFailed.Invoke(AdError{510, "Load failed: the banner unit was not started"});
    } else if (bannerLoadError) {
      bannerLoadFailed.Invoke(*bannerLoadError);
    } else {
      bannerLoaded.Invoke();
      impressionSucceeded.Invoke(MakeImpression("banner", placement));
    }
  });
}

void SimulatedAdMediationSdk::ShowRewardedVideo(const std::string& placement) {
  Record("ShowRewardedVideo(" + placement + ")");
  // A copy, so changing the script while this video plays does not alter its ending.
  const RewardedVideoScript script = rewardedVideo;
  // Checked first, so silence wins over a scripted failure.
  if (script.neverCallBack) return;
  if (script.failToShow || !rewardedVideoAvailable_) {
    AdError error = script.failToShow ? script.showError : AdError{509, "Show failed: no ads to show"};
    scheduler_.After(0, [this, error] { rewardedVideoShowFailed.Invoke(error); });
    return;
  }
  AdPlacementInfo info{placement, "Reward", 1};
  scheduler_.After(0, [this, placement] {
    ++rewardedVideosPlayed_;
    rewardedVideoOpened.Invoke();
    impressionSucceeded.Invoke(MakeImpression("rewarded_video", placement));
  });
  scheduler_.After(script.playSeconds, [this, script, info] {
    // Reward and close share one callback to fix their order: the reward is raised first.
    if (script.reward == RewardTiming::BeforeClose) rewardedVideoRewarded.Invoke(info);
    rewardedVideoClosed.Invoke();
  });
  // With the default times the late reward comes 3 + 0.5 = 3.5 s after the call. With Never,
  // neither branch pays.
  if (script.reward == RewardTiming::AfterClose)
    scheduler_.After(script.playSeconds + script.rewardAfterCloseSeconds,
                     [this, info] { rewardedVideoRewarded.Invoke(info); });
}

void SimulatedAdMediationSdk::ShowOfferWall() {
  Record("ShowOfferWall()");
  // The empty placement keeps the overload from recording this call a second time.
  ShowOfferWall(std::string());
}

void SimulatedAdMediationSdk::ShowOfferWall(const std::string& placement) {
  if (!placement.empty()) Record("ShowOfferWall(" + placement + ")");
  if (!offerWallAvailable_) {
    scheduler_.After(0, [this] {
      offerWallShowFailed.Invoke(AdError{509, "Show failed: the offer wall is not available"});
    });
    return;
  }
  scheduler_.After(0, [this] { offerWallOpened.Invoke(); });
  scheduler_.After(offerWallShowSeconds, [this] { offerWallClosed.Invoke(); });
}

void SimulatedAdMediationSdk::GetOfferWallCredits() {
  Record("GetOfferWallCredits()");
  if (!Serves(AdUnit::OfferWall)) {
    scheduler_.After(0, [this] {
      getOfferWallCreditsFailed.Invoke(AdError{510, "the offer wall unit was not started"});
    });
    return;
  }
  // With nothing earned, no event follows, neither credits nor failure.
  if (pendingOfferWallCredits <= 0) return;
  // Taken now rather than at delivery, so a second request in the same frame cannot pay twice:
  // with 50 pending, the first takes 50 and the second finds 0.
  const int credits = std::exchange(pendingOfferWallCredits, 0);
  scheduler_.After(0, [this, credits] {
    engine::JsonObject record;
    record.Set("credits", engine::Json(static_cast<int64_t>(credits)));
    record.Set("totalCredits", engine::Json(static_cast<int64_t>(credits)));
    offerWallCredited.Invoke(record);
  });
}

}  // namespace platform
