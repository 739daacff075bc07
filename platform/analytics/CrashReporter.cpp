/*
 * Forwards the crash reporter's static functions to one SdkSlot, the place where the reporter in
 * use is looked up and replaced.
 */
#include "platform/analytics/CrashReporter.h"

#include "platform/analytics/SimulatedCrashReporter.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<ICrashReporter, SimulatedCrashReporter>;
}  // namespace

ICrashReporter& CrashReporter::Current() { return Slot::Current(); }
void CrashReporter::Install(std::unique_ptr<ICrashReporter> implementation) {
  // The move is required because a unique_ptr cannot be copied.
  Slot::Install(std::move(implementation), "crash reporter");
}
SimulatedCrashReporter& CrashReporter::Simulated() { return Slot::Simulated("crash reporter"); }

}  // namespace platform
