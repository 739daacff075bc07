#pragma once

#include <memory>

#include "platform/notifications/INotificationsPlugin.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/notifications/SimulatedNotificationsPlugin.h".
class SimulatedNotificationsPlugin;

/// The local-notification plugin the game drives: a SimulatedNotificationsPlugin unless
/// another was installed. Each new engine world starts with a fresh simulated one. Main
/// thread only.
class NotificationsPlugin {
 public:
  /// The plugin in use; owned by the platform layer, do not keep it past the world.
  static INotificationsPlugin& Current();
  /// Replaces the plugin for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<INotificationsPlugin> implementation);
  /// The plugin in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedNotificationsPlugin& Simulated();
};

}  // namespace platform
