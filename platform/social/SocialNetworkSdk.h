#pragma once

#include <memory>

#include "platform/social/ISocialNetworkSdk.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/social/SimulatedSocialNetworkSdk.h".
class SimulatedSocialNetworkSdk;

/// The social-network SDK in use: a fresh simulation for each new engine world unless
/// another was installed. Main thread only.
class SocialNetwork {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static ISocialNetworkSdk& Current();
  /// Replaces the SDK in use for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<ISocialNetworkSdk> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedSocialNetworkSdk& Simulated();
};

}  // namespace platform
