#include "platform/device/Haptics.h"

#include <stdexcept>

#include "engine/core/StaticReset.h"
#include "engine/json/Json.h"
#include "platform/device/DeviceSlot.h"

namespace platform {
namespace {

using Slot = detail::DeviceSlot<IHaptics, SimulatedHaptics>;
ENGINE_STATIC_RESET([] { Slot::Reset(); });

}  // namespace

void SimulatedHaptics::Vibrate(double seconds) {
  if (!(seconds >= 0))
    throw std::invalid_argument("a vibration lasts 0 seconds or more; got " + engine::FormatGeneral(seconds, 9));
  calls_.push_back("Vibrate(" + engine::FormatGeneral(seconds, 9) + ")");
}

void SimulatedHaptics::Cancel() { calls_.emplace_back("Cancel()"); }

IHaptics& Haptics::Current() { return Slot::Current(); }

void Haptics::Install(std::unique_ptr<IHaptics> implementation) { Slot::Install(std::move(implementation), "haptics"); }

SimulatedHaptics& Haptics::Simulated() { return Slot::Simulated("haptics"); }

}  // namespace platform
