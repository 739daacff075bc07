/*
 * Links the battery's static functions to one SdkSlot, so reading, replacing and scripting the
 * battery concern the same object.
 */
#include "platform/device/Battery.h"

#include "platform/device/SimulatedBattery.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {

using Slot = detail::SdkSlot<IBattery, SimulatedBattery>;
}  // namespace

IBattery& Battery::Current() { return Slot::Current(); }

void Battery::Install(std::unique_ptr<IBattery> implementation) { Slot::Install(std::move(implementation), "battery"); }

// Needed for scripting, since IBattery has no setters.
SimulatedBattery& Battery::Simulated() { return Slot::Simulated("battery"); }

}  // namespace platform
