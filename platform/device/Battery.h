#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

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

/// The battery of the desktop and of tests: it answers what it was told and records
/// every call of the interface in order ("level()", "status()"). It starts as the
/// desktop's battery: status Unknown and level -1, so nothing ever reads a low level
/// from a machine without one.
class SimulatedBattery final : public IBattery {
 public:
  float level() override;
  BatteryStatus status() override;

  /// Scripts the level: 0 to 1, or -1 for unknown; std::invalid_argument otherwise.
  void SetLevel(float level);
  void SetStatus(BatteryStatus status) { status_ = status; }
  /// Every interface call so far, oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  float level_ = -1;
  BatteryStatus status_ = BatteryStatus::Unknown;
  std::vector<std::string> calls_;
};

/// The battery the game reads: a SimulatedBattery unless another was installed. Each
/// new engine world starts with a fresh simulated one. Main thread only.
class Battery {
 public:
  /// The battery in use; owned by the platform layer, do not keep it past the world.
  static IBattery& Current();
  /// Replaces the battery for the running world.
  static void Install(std::unique_ptr<IBattery> implementation);
  /// The battery in use as the simulation, to script it; std::logic_error when another
  /// kind was installed.
  static SimulatedBattery& Simulated();
};

}  // namespace platform
