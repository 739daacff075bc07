#pragma once

#include <memory>

#include "platform/store/IStore.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/store/SimulatedStore.h".
class SimulatedStore;

/// The store in use: a fresh simulation for each new engine world unless another was
/// installed. Main thread only.
class Store {
 public:
  /// The store in use; owned by the platform layer, do not keep it past the world.
  static IStore& Current();
  /// Replaces the store in use for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IStore> implementation);
  /// The store in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedStore& Simulated();
};

}  // namespace platform
