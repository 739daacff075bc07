#include "platform/analytics/AnalyticsSdkC.h"

#include "engine/core/StaticReset.h"
#include "platform/device/DeviceSlot.h"

namespace platform {
namespace {
using Slot = detail::DeviceSlot<IAnalyticsSdkC, SimulatedAnalyticsSdkC>;
ENGINE_STATIC_RESET([] { Slot::Reset(); });
}  // namespace

void SimulatedAnalyticsSdkC::Build(const AnalyticsSdkCOptions& options, const std::string& apiKey) {
  built_ = true;
  options_ = options;
  apiKey_ = apiKey;
  std::string flags;
  if (options.crashReporting) flags += "crash,";
  if (options.logging) flags += "log,";
  flags += options.logLevel;
  if (options.messaging) flags += ",messaging";
  Record("Build(" + flags + ")");
}

void SimulatedAnalyticsSdkC::LogEvent(const std::string& name) {
  Record("LogEvent(" + name + ")");
  if (built_) events_.push_back(name);
}

IAnalyticsSdkC& AnalyticsSdkC::Current() { return Slot::Current(); }
void AnalyticsSdkC::Install(std::unique_ptr<IAnalyticsSdkC> implementation) {
  Slot::Install(std::move(implementation), "analytics SDK C");
}
SimulatedAnalyticsSdkC& AnalyticsSdkC::Simulated() { return Slot::Simulated("analytics SDK C"); }

}  // namespace platform
