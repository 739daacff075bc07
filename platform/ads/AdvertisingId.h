#pragma once

#include <memory>

#include "platform/ads/IAdvertisingIdClient.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/ads/SimulatedAdvertisingIdClient.h".
class SimulatedAdvertisingIdClient;

/// The client in use: a fresh simulation for each new engine world unless another was
/// installed. Main thread only.
class AdvertisingId {
 public:
  /// The client in use; owned by the platform layer, do not keep it past the world.
  static IAdvertisingIdClient& Current();
  /// Replaces the client in use for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IAdvertisingIdClient> implementation);
  /// The client in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAdvertisingIdClient& Simulated();
};

}  // namespace platform
