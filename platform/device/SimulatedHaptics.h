#pragma once

#include <string>
#include <vector>

#include "platform/device/IHaptics.h"

namespace platform {

/// The empty bridge of the desktop and of tests: nothing vibrates; every call is
/// recorded in order ("Vibrate(0.05)", "Cancel()").
class SimulatedHaptics final : public IHaptics {
 public:
  /// Records the call; std::invalid_argument for a negative or not-a-number duration.
  void Vibrate(double seconds) override;
  void Cancel() override;
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

}  // namespace platform
