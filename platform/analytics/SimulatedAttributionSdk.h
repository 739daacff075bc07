#pragma once

#include <string>
#include <vector>

#include "platform/analytics/IAttributionSdk.h"
#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform {

/// The attribution SDK of the desktop and of tests: it records every call in order
/// ("Init(appId)", "Start()", "SetCustomerUserId(u1)", "LogEvent(name,{k=v,...})",
/// "AddAdditionalData({k=v})", "Log(text)"); the developer key is kept apart. After
/// Start, once `startAnswerSeconds` of real time have passed, it reports a request
/// answered with `startStatusCode` and, unless `conversionData` is empty, the
/// conversion data.
class SimulatedAttributionSdk final : public IAttributionSdk, public CallRecorder {
 public:
  void Init(const std::string& developerKey, const std::string& appId) override;
  void Start() override;
  void SetCustomerUserId(const std::string& id) override { Record("SetCustomerUserId(" + id + ")"); }
  void LogEvent(const std::string& name, const TextMap& values) override;
  void AddAdditionalData(const TextMap& data) override;
  void Log(const std::string& text) override {
    log_.push_back(text);
    Record("Log(" + text + ")");
  }
  TextMap ParseConversionData(const std::string& text) override;
  std::string DeviceId() override {
    Record("DeviceId()");
    return "simulated-attribution-device";
  }

  double startAnswerSeconds = 0.5;
  int startStatusCode = 200;
  std::string conversionData = R"({"status":"Organic","is_first_launch":true})";

  const std::string& developerKey() const { return developerKey_; }
  bool started() const { return started_; }
  const std::vector<std::string>& log() const { return log_; }
  /// "{k=v,k2=v2}", the record's form of a text map.
  static std::string Describe(const TextMap& values);

 private:
  std::string developerKey_;
  bool started_ = false;
  std::vector<std::string> log_;
  SdkScheduler scheduler_;
};

}  // namespace platform
