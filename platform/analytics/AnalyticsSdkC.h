#pragma once

#include <memory>

#include "platform/analytics/IAnalyticsSdkC.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/analytics/SimulatedAnalyticsSdkC.h".
class SimulatedAnalyticsSdkC;

/// SDK C in use: a fresh simulation for each new engine world unless another was installed.
class AnalyticsSdkC {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IAnalyticsSdkC& Current();
  /// Replaces the SDK in use for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IAnalyticsSdkC> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAnalyticsSdkC& Simulated();
};

}  // namespace platform
