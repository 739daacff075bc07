#pragma once

#include <memory>

#include "platform/notifications/IPushMessaging.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/notifications/SimulatedPushMessaging.h".
class SimulatedPushMessaging;

/// The push-message service the game listens to: a SimulatedPushMessaging unless another
/// was installed. Each new engine world starts with a fresh simulated one. Main thread only.
class PushMessaging {
 public:
  /// The service in use; owned by the platform layer, do not keep it past the world.
  static IPushMessaging& Current();
  /// Replaces the service for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IPushMessaging> implementation);
  /// The service in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedPushMessaging& Simulated();
};

}  // namespace platform
