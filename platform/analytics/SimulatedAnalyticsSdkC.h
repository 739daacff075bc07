#pragma once

#include <string>
#include <vector>

#include "platform/analytics/IAnalyticsSdkC.h"
#include "platform/sdk/CallRecorder.h"

namespace platform {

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

}  // namespace platform
