/*
 * Passes the three static calls to one slot, typed by the plugin interface and its simulation, so
 * what Install puts there is what Current hands out next. The text names the plugin to the slot.
 */
#include "platform/notifications/NotificationsPlugin.h"

#include "platform/notifications/SimulatedNotificationsPlugin.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {

using Slot = detail::SdkSlot<INotificationsPlugin, SimulatedNotificationsPlugin>;
}  // namespace

INotificationsPlugin& NotificationsPlugin::Current() { return Slot::Current(); }

void NotificationsPlugin::Install(std::unique_ptr<INotificationsPlugin> implementation) {
  Slot::Install(std::move(implementation), "notifications plugin");
}

SimulatedNotificationsPlugin& NotificationsPlugin::Simulated() { return Slot::Simulated("notifications plugin"); }

}  // namespace platform
