#pragma once

#include <span>

#include "engine/core/Enum.h"

namespace platform {

/// What the device says of its power supply.
enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
constexpr engine::EnumMember<BatteryStatus> kBatteryStatusMembers[] = {{"Unknown", BatteryStatus::Unknown},
                                                                       {"Charging", BatteryStatus::Charging},
                                                                       {"Discharging", BatteryStatus::Discharging},
                                                                       {"NotCharging", BatteryStatus::NotCharging},
                                                                       {"Full", BatteryStatus::Full}};
constexpr std::span<const engine::EnumMember<BatteryStatus>> EnumMembers(BatteryStatus) {
  return kBatteryStatusMembers;
}

/// The device's battery.
class IBattery {
 public:
  virtual ~IBattery() = default;
  /// The charge, 0 (empty) to 1 (full), or -1 when the device does not know it.
  virtual float level() = 0;
  /// Charging, discharging, plugged in but not charging, full, or unknown.
  virtual BatteryStatus status() = 0;
};

}  // namespace platform
