/*
 * Answers battery queries from scripted values and notes each query in calls_.
 */
#include "platform/device/SimulatedBattery.h"

#include <stdexcept>

#include "engine/json/Json.h"

namespace platform {

float SimulatedBattery::level() {
  calls_.emplace_back("level()");
  return level_;
}

BatteryStatus SimulatedBattery::status() {
  calls_.emplace_back("status()");
  return status_;
}

void SimulatedBattery::SetLevel(float level) {
  // The negated form also rejects NaN, for which every comparison is false. A level such as 1.5
  // throws before the assignment, so the old level stays.
  if (!(level == -1 || (level >= 0 && level <= 1)))
    throw std::invalid_argument("a battery level is 0 to 1, or -1 for unknown; got " + engine::FormatGeneral(level, 9));
  level_ = level;
}

}  // namespace platform
