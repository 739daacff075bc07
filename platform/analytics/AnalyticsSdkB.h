#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "platform/sdk/CallRecorder.h"

namespace platform {

/// What happened to an ad, as analytics SDK B's ad events say it.
enum class AdEventAction { Show, FailedShow, Clicked, RewardReceived };
/// The kind of ad of an ad event.
enum class AdEventType { Interstitial, RewardedVideo, Banner, OfferWall };

constexpr engine::EnumMember<AdEventAction> kAdEventActionMembers[] = {{"Show", AdEventAction::Show},
                                                                       {"FailedShow", AdEventAction::FailedShow},
                                                                       {"Clicked", AdEventAction::Clicked},
                                                                       {"RewardReceived", AdEventAction::RewardReceived}};
constexpr std::span<const engine::EnumMember<AdEventAction>> EnumMembers(AdEventAction) { return kAdEventActionMembers; }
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
  virtual void AdEvent(AdEventAction action, AdEventType type, const std::string& network,
                       const std::string& text) = 0;
  virtual void StartTimer(const std::string& name) = 0;
  virtual void StopTimer(const std::string& name) = 0;
  virtual void PauseTimer(const std::string& name) = 0;
  virtual void ResumeTimer(const std::string& name) = 0;
  /// Asks the SDK to take the ad SDK's impression records itself.
  virtual void SubscribeToImpressions() = 0;
};

/// SDK B of the desktop and of tests: records every call in order ("SetCustomId(u1)",
/// "DesignEvent(name)", "AdEvent(Show,Interstitial,network,text)", "StartTimer(name)").
class SimulatedAnalyticsSdkB final : public IAnalyticsSdkB, public CallRecorder {
 public:
  void SetCustomId(const std::string& id) override { Record("SetCustomId(" + id + ")"); }
  void Start() override {
    started_ = true;
    Record("Start()");
  }
  void DesignEvent(const std::string& name) override {
    designEvents_.push_back(name);
    Record("DesignEvent(" + name + ")");
  }
  void AdEvent(AdEventAction action, AdEventType type, const std::string& network, const std::string& text) override {
    Record("AdEvent(" + engine::EnumName(action) + "," + engine::EnumName(type) + "," + network + "," + text + ")");
  }
  void StartTimer(const std::string& name) override { Record("StartTimer(" + name + ")"); }
  void StopTimer(const std::string& name) override { Record("StopTimer(" + name + ")"); }
  void PauseTimer(const std::string& name) override { Record("PauseTimer(" + name + ")"); }
  void ResumeTimer(const std::string& name) override { Record("ResumeTimer(" + name + ")"); }
  void SubscribeToImpressions() override { Record("SubscribeToImpressions()"); }

  bool started() const { return started_; }
  /// Design event names, oldest first.
  const std::vector<std::string>& designEvents() const { return designEvents_; }

 private:
  bool started_ = false;
  std::vector<std::string> designEvents_;
};

/// SDK B in use: a fresh simulation for each new engine world unless another was installed.
class AnalyticsSdkB {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IAnalyticsSdkB& Current();
  static void Install(std::unique_ptr<IAnalyticsSdkB> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAnalyticsSdkB& Simulated();
};

}  // namespace platform
