#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"

namespace platform {

/// Analytics SDK A: named events and the player's user id.
class IAnalyticsSdkA {
 public:
  virtual ~IAnalyticsSdkA() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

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

/// SDK A in use: a fresh simulation for each new engine world unless another was installed.
class AnalyticsSdkA {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IAnalyticsSdkA& Current();
  static void Install(std::unique_ptr<IAnalyticsSdkA> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAnalyticsSdkA& Simulated();
};

}  // namespace platform
