#pragma once

#include <memory>

#include "platform/device/IHaptics.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/device/SimulatedHaptics.h".
class SimulatedHaptics;

/// The haptics the game drives: a SimulatedHaptics unless another was installed. Each
/// new engine world starts with a fresh simulated one. Main thread only.
class Haptics {
 public:
  /// The haptics in use; owned by the platform layer, do not keep them past the world.
  static IHaptics& Current();
  /// Replaces the haptics for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IHaptics> implementation);
  /// The haptics in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedHaptics& Simulated();
};

}  // namespace platform
