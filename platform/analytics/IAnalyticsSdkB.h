#pragma once

#include <span>
#include <string>

#include "engine/core/Enum.h"

namespace platform {

/// What happened to an ad, as analytics SDK B's ad events say it.
enum class AdEventAction { Show, FailedShow, Clicked, RewardReceived };
/// The kind of ad of an ad event.
enum class AdEventType { Interstitial, RewardedVideo, Banner, OfferWall };

constexpr engine::EnumMember<AdEventAction> kAdEventActionMembers[] = {
    {"Show", AdEventAction::Show},
    {"FailedShow", AdEventAction::FailedShow},
    {"Clicked", AdEventAction::Clicked},
    {"RewardReceived", AdEventAction::RewardReceived}};
constexpr std::span<const engine::EnumMember<AdEventAction>> EnumMembers(AdEventAction) {
  return kAdEventActionMembers;
}
constexpr engine::EnumMember<AdEventType> kAdEventTypeMembers[] = {{"Interstitial", AdEventType::Interstitial},
                                                                   {"RewardedVideo", AdEventType::RewardedVideo},
                                                                   {"Banner", AdEventType::Banner},
                                                                   {"OfferWall", AdEventType::OfferWall}};
constexpr std::span<const engine::EnumMember<AdEventType>> EnumMembers(AdEventType) { return kAdEventTypeMembers; }

/// Analytics SDK B: a custom id, design events, ad events, named timers, an explicit
/// start, and its own subscription to the ad SDK's impression records.
class IAnalyticsSdkB {
 public:
  virtual ~IAnalyticsSdkB() = default;
  virtual void SetCustomId(const std::string& id) = 0;
  virtual void Start() = 0;
  virtual void DesignEvent(const std::string& name) = 0;
  virtual void AdEvent(AdEventAction action, AdEventType type, const std::string& network, const std::string& text) = 0;
  virtual void StartTimer(const std::string& name) = 0;
  virtual void StopTimer(const std::string& name) = 0;
  virtual void PauseTimer(const std::string& name) = 0;
  virtual void ResumeTimer(const std::string& name) = 0;
  /// Asks the SDK to take the ad SDK's impression records itself.
  virtual void SubscribeToImpressions() = 0;
};

}  // namespace platform
