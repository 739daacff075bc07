#pragma once

#include <memory>

#include "platform/share/IShareSheet.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/share/SimulatedShareSheet.h".
class SimulatedShareSheet;

/// The share sheet in use: a fresh simulation for each new engine world unless another
/// was installed. Main thread only.
class ShareSheet {
 public:
  /// The share sheet in use; owned by the platform layer, do not keep it past the world.
  static IShareSheet& Current();
  /// Replaces the share sheet for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IShareSheet> implementation);
  /// The share sheet in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedShareSheet& Simulated();
};

}  // namespace platform
