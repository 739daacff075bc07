#include "platform/analytics/CrashReporter.h"

#include "engine/core/StaticReset.h"
#include "platform/device/DeviceSlot.h"

namespace platform {
namespace {
using Slot = detail::DeviceSlot<ICrashReporter, SimulatedCrashReporter>;
ENGINE_STATIC_RESET([] { Slot::Reset(); });
}  // namespace

void SimulatedCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  customKeys_[key] = value;
  Record("SetCustomKey(" + key + "=" + value + ")");
}

void SimulatedCrashReporter::SetUserId(const std::string& userId) {
  userId_ = userId;
  Record("SetUserId(" + userId + ")");
}

ICrashReporter& CrashReporter::Current() { return Slot::Current(); }
void CrashReporter::Install(std::unique_ptr<ICrashReporter> implementation) {
  Slot::Install(std::move(implementation), "crash reporter");
}
SimulatedCrashReporter& CrashReporter::Simulated() { return Slot::Simulated("crash reporter"); }

}  // namespace platform
