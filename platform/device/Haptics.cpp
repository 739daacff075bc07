/*
 * Passes the haptics' static functions on to a shared slot, which holds either the simulation or
 * an installed implementation.
 */
#include "platform/device/Haptics.h"

#include "platform/device/SimulatedHaptics.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {

using Slot = detail::SdkSlot<IHaptics, SimulatedHaptics>;
}  // namespace

IHaptics& Haptics::Current() { return Slot::Current(); }

// Ownership goes from the caller through this parameter to the slot.
void Haptics::Install(std::unique_ptr<IHaptics> implementation) { Slot::Install(std::move(implementation), "haptics"); }

SimulatedHaptics& Haptics::Simulated() { return Slot::Simulated("haptics"); }

}  // namespace platform
