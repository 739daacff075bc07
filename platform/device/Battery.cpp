#include "platform/device/Battery.h"

#include <stdexcept>

#include "engine/core/StaticReset.h"
#include "engine/json/Json.h"
#include "platform/device/DeviceSlot.h"

namespace platform {
namespace {

using Slot = detail::DeviceSlot<IBattery, SimulatedBattery>;
ENGINE_STATIC_RESET([] { Slot::Reset(); });

}  // namespace

float SimulatedBattery::level() {
  calls_.emplace_back("level()");
  return level_;
}

BatteryStatus SimulatedBattery::status() {
  calls_.emplace_back("status()");
  return status_;
}

void SimulatedBattery::SetLevel(float level) {
  if (!(level == -1 || (level >= 0 && level <= 1)))
    throw std::invalid_argument("a battery level is 0 to 1, or -1 for unknown; got " +
                                engine::FormatGeneral(level, 9));
  level_ = level;
}

IBattery& Battery::Current() { return Slot::Current(); }

void Battery::Install(std::unique_ptr<IBattery> implementation) { Slot::Install(std::move(implementation), "battery"); }

SimulatedBattery& Battery::Simulated() { return Slot::Simulated("battery"); }

}  // namespace platform
