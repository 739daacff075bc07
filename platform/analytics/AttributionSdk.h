#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform {

/// The attribution SDK: initialised with a developer key and the app's id, then
/// started; it takes a customer user id, named events with text maps and additional
/// data, keeps a log, parses conversion data, and reports conversion data and request
/// results through its events. Its events are raised on the main thread; a subscriber
/// keeps the returned subscription and leaves when it ends.
class IAttributionSdk {
 public:
  using TextMap = std::map<std::string, std::string>;

  virtual ~IAttributionSdk() = default;
  virtual void Init(const std::string& developerKey, const std::string& appId) = 0;
  virtual void Start() = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const TextMap& values) = 0;
  virtual void AddAdditionalData(const TextMap& data) = 0;
  /// Appends a line to the SDK's own log.
  virtual void Log(const std::string& text) = 0;
  /// The conversion data text as a map: the members of a JSON object as texts; empty
  /// for text that is no JSON object.
  virtual TextMap ParseConversionData(const std::string& text) = 0;
  /// The SDK's own id of this device.
  virtual std::string DeviceId() = 0;

  /// A server request finished, with its HTTP status code.
  engine::Event<int> requestResponse;
  engine::Event<std::string> conversionDataSuccess;
  engine::Event<std::string> conversionDataFail;
  engine::Event<std::string> appOpenAttribution;
  engine::Event<std::string> appOpenAttributionFailure;
};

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

 private:
  std::string developerKey_;
  bool started_ = false;
  std::vector<std::string> log_;
  SdkScheduler scheduler_;
};

/// The attribution SDK in use: a fresh simulation for each new engine world unless
/// another was installed. Main thread only.
class AttributionSdk {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IAttributionSdk& Current();
  static void Install(std::unique_ptr<IAttributionSdk> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAttributionSdk& Simulated();
  /// "{k=v,k2=v2}", the record's form of a text map.
  static std::string Describe(const IAttributionSdk::TextMap& values);
};

}  // namespace platform
