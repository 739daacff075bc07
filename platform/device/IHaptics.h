#pragma once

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

}  // namespace platform
