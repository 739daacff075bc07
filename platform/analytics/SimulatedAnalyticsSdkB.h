/*
 * Stands in for analytics SDK B by turning each call into one line of text in the inherited
 * CallRecorder. Start and DesignEvent also keep state of their own, so a test can read it without
 * parsing the record. No call depends on an earlier one: events are recorded whether or not Start
 * has run.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "platform/analytics/IAnalyticsSdkB.h"
#include "platform/sdk/CallRecorder.h"

namespace platform {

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
  // Clicked on a Banner with network n and text t is recorded as "AdEvent(Clicked,Banner,n,t)";
  // commas inside the texts are not escaped.
  void AdEvent(AdEventAction action, AdEventType type, const std::string& network, const std::string& text) override {
    Record("AdEvent(" + engine::EnumName(action) + "," + engine::EnumName(type) + "," + network + "," + text + ")");
  }
  // Timers are neither measured nor paired, so a stop without a start is recorded like any other
  // call.
  void StartTimer(const std::string& name) override { Record("StartTimer(" + name + ")"); }
  void StopTimer(const std::string& name) override { Record("StopTimer(" + name + ")"); }
  void PauseTimer(const std::string& name) override { Record("PauseTimer(" + name + ")"); }
  void ResumeTimer(const std::string& name) override { Record("ResumeTimer(" + name + ")"); }
  void SubscribeToImpressions() override { Record("SubscribeToImpressions()"); }

  bool started() const { return started_; }
  /// Design event names, oldest first.
  const std::vector<std::string>& designEvents() const { return designEvents_; }

 private:
  // Stays true once Start has run; nothing here resets it.
  bool started_ = false;
  std::vector<std::string> designEvents_;
};

}  // namespace platform
