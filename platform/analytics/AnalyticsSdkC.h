#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"

namespace platform {

/// How analytics SDK C is built.
struct AnalyticsSdkCOptions {
  bool crashReporting = false;
  bool logging = false;
  /// "verbose", "debug", "info", "warning" or "error".
  std::string logLevel = "warning";
  bool messaging = false;
};

/// Analytics SDK C: built once with options and an API key; named events and a user id.
class IAnalyticsSdkC {
 public:
  virtual ~IAnalyticsSdkC() = default;
  /// Builds the SDK; events logged before are dropped by it.
  virtual void Build(const AnalyticsSdkCOptions& options, const std::string& apiKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

/// SDK C of the desktop and of tests: records every call in order ("Build(crash,log,
/// verbose,messaging)", "SetUserId(u1)", "LogEvent(name)"); the key is kept apart,
/// never in the record.
class SimulatedAnalyticsSdkC final : public IAnalyticsSdkC, public CallRecorder {
 public:
  void Build(const AnalyticsSdkCOptions& options, const std::string& apiKey) override;
  void SetUserId(const std::string& userId) override { Record("SetUserId(" + userId + ")"); }
  void LogEvent(const std::string& name) override;

  bool built() const { return built_; }
  const AnalyticsSdkCOptions& options() const { return options_; }
  const std::string& apiKey() const { return apiKey_; }
  /// Event names logged once built, oldest first.
  const std::vector<std::string>& events() const { return events_; }

 private:
  bool built_ = false;
  AnalyticsSdkCOptions options_;
  std::string apiKey_;
  std::vector<std::string> events_;
};

/// SDK C in use: a fresh simulation for each new engine world unless another was installed.
class AnalyticsSdkC {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IAnalyticsSdkC& Current();
  static void Install(std::unique_ptr<IAnalyticsSdkC> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAnalyticsSdkC& Simulated();
};

}  // namespace platform
