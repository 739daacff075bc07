#pragma once

#include <memory>

#include "platform/analytics/IAttributionSdk.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/analytics/SimulatedAttributionSdk.h".
class SimulatedAttributionSdk;

/// The attribution SDK in use: a fresh simulation for each new engine world unless
/// another was installed. Main thread only.
class AttributionSdk {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IAttributionSdk& Current();
  /// Replaces the SDK in use for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IAttributionSdk> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAttributionSdk& Simulated();
};

}  // namespace platform
