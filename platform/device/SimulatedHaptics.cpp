/*
 * Writes haptic calls down as text instead of driving a motor.
 */
#include "platform/device/SimulatedHaptics.h"

#include <stdexcept>

#include "engine/json/Json.h"

namespace platform {

void SimulatedHaptics::Vibrate(double seconds) {
  // Negated so that NaN, which fails the comparison with 0, throws as well.
  if (!(seconds >= 0))
    throw std::invalid_argument("a vibration lasts 0 seconds or more; got " + engine::FormatGeneral(seconds, 9));
  calls_.push_back("Vibrate(" + engine::FormatGeneral(seconds, 9) + ")");
}

void SimulatedHaptics::Cancel() { calls_.emplace_back("Cancel()"); }

}  // namespace platform
