#pragma once

#include <memory>

#include "platform/device/IBattery.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/device/SimulatedBattery.h".
class SimulatedBattery;

/// The battery the game reads: a SimulatedBattery unless another was installed. Each
/// new engine world starts with a fresh simulated one. Main thread only.
class Battery {
 public:
  /// The battery in use; owned by the platform layer, do not keep it past the world.
  static IBattery& Current();
  /// Replaces the battery for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IBattery> implementation);
  /// The battery in use as the simulation, to script it; std::logic_error when another
  /// kind was installed.
  static SimulatedBattery& Simulated();
};

}  // namespace platform
