#pragma once

#include <string>
#include <vector>

#include "platform/device/IBattery.h"

namespace platform {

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

}  // namespace platform
