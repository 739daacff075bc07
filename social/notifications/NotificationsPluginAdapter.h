#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// The static adapter to the phone's local-notification plugin (platform::NotificationsPlugin):
/// scheduling and cancelling by id, the default link of a notification, and the entry
/// point for the link a notification opened the app with. Main thread only.
class NotificationsPluginAdapter {
 public:
  /// The default link of a notification: this prefix (the game's link scheme and
  /// "/notif") followed by its decimal id.
  static std::string DEEPLINK_PREFIX();
  /// The small icon's resource name handed to the plugin.
  static constexpr const char* SMALL_ICON = "ic_stat_notif";

  /// Raised with {"NotifID": id, "Data": link} for a default link that opened the app.
  /// Handlers end with their subscription; the event is reset with every new world.
  static engine::Event<const engine::JsonObject&>& OnLocalNotificationReceived();

  /// Schedules notification `id` `when` milliseconds from now; an empty url becomes DEEPLINK_PREFIX + id.
  static void AddNotification(int id, int64_t when, const std::string& title, const std::string& text, std::string url,
                              int64_t expirationAtMills);
  /// Cancels notification `id` at the plugin.
  static void CancelNotification(int id);
  /// A link that opened the app: a default link with a 32-bit id raises OnLocalNotificationReceived.
  static void OnDeeplink(const std::string& deeplink);
  /// Shows the phone's own dialog asking to allow notifications; its answer is logged.
  static void ShowNativeNotificationsPermission();
  /// Routes the plugin's opening links to OnDeeplink for the running world (again: no second route).
  static void Start();
  /// Nothing to do on this platform.
  static void CheckLaunchNotification() {}
  /// Nothing to do on this platform.
  static void SetDebug(bool debug) { (void)debug; }
  /// Nothing to do on this platform.
  static void DebugScheduledNotifications() {}
};

}  // namespace Zorvo
