/*
 * Connects the attribution SDK's static access functions to their shared slot; no state is held
 * here, as each function only forwards.
 */
#include "platform/analytics/AttributionSdk.h"

#include "platform/analytics/SimulatedAttributionSdk.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IAttributionSdk, SimulatedAttributionSdk>;
}  // namespace

IAttributionSdk& AttributionSdk::Current() { return Slot::Current(); }
void AttributionSdk::Install(std::unique_ptr<IAttributionSdk> implementation) {
  Slot::Install(std::move(implementation), "attribution SDK");
}
// Returns the concrete simulation, whose scripting fields the interface lacks.
SimulatedAttributionSdk& AttributionSdk::Simulated() { return Slot::Simulated("attribution SDK"); }

}  // namespace platform
