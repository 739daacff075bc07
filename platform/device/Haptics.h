#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// The device's vibration motor.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  /// Vibrates for `seconds` of real time (0 or more).
  virtual void Vibrate(double seconds) = 0;
  /// Stops a vibration in progress.
  virtual void Cancel() = 0;
};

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

/// The haptics the game drives: a SimulatedHaptics unless another was installed. Each
/// new engine world starts with a fresh simulated one. Main thread only.
class Haptics {
 public:
  /// The haptics in use; owned by the platform layer, do not keep them past the world.
  static IHaptics& Current();
  /// Replaces the haptics for the running world.
  static void Install(std::unique_ptr<IHaptics> implementation);
  /// The haptics in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedHaptics& Simulated();
};

}  // namespace platform
