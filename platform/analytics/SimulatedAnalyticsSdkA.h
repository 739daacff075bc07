#pragma once

#include <string>
#include <vector>

#include "platform/analytics/IAnalyticsSdkA.h"
#include "platform/sdk/CallRecorder.h"

namespace platform {

/// SDK A of the desktop and of tests: records every call in order ("SetUserId(u1)",
/// "LogEvent(name)") and keeps the logged names.
class SimulatedAnalyticsSdkA final : public IAnalyticsSdkA, public CallRecorder {
 public:
  void SetUserId(const std::string& userId) override { Record("SetUserId(" + userId + ")"); }
  void LogEvent(const std::string& name) override {
    events_.push_back(name);
    Record("LogEvent(" + name + ")");
  }
  /// The logged event names, oldest first.
  const std::vector<std::string>& events() const { return events_; }

 private:
  std::vector<std::string> events_;
};

}  // namespace platform
