#pragma once

#include <memory>

#include "platform/analytics/ICrashReporter.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/analytics/SimulatedCrashReporter.h".
class SimulatedCrashReporter;

/// The crash reporter in use: a SimulatedCrashReporter unless another was installed;
/// each new engine world starts with a fresh simulated one. Main thread only.
class CrashReporter {
 public:
  /// The reporter in use; owned by the platform layer, do not keep it past the world.
  static ICrashReporter& Current();
  /// Replaces the reporter in use for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<ICrashReporter> implementation);
  /// The reporter in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedCrashReporter& Simulated();
};

}  // namespace platform
