#pragma once

#include <memory>

#include "platform/analytics/IAnalyticsSdkB.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/analytics/SimulatedAnalyticsSdkB.h".
class SimulatedAnalyticsSdkB;

/// SDK B in use: a fresh simulation for each new engine world unless another was installed.
class AnalyticsSdkB {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IAnalyticsSdkB& Current();
  /// Replaces the SDK in use for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IAnalyticsSdkB> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAnalyticsSdkB& Simulated();
};

}  // namespace platform
