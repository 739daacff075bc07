#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace platform {

/// One local notification as the game hands it to the phone.
struct LocalNotificationRequest {
  int32_t id = 0;
  std::string title;
  std::string text;
  /// The name of the small icon among the app's resources.
  std::string smallIcon;
  /// Milliseconds from now until it shows.
  int64_t delayMilliseconds = 0;
  /// The link the app is opened with when the player taps it.
  std::string link;
  /// Milliseconds it stays after showing; -1 for the plugin's default.
  int64_t expiryMilliseconds = -1;
};

/// The phone's local-notification plugin. Notifications are kept by id: scheduling an id
/// again replaces it, cancelling one that is not scheduled does nothing. The link of a
/// tapped notification and the answer to the permission dialog come back through the
/// events, on the main thread; handlers end with their subscription.
class INotificationsPlugin {
 public:
  virtual ~INotificationsPlugin() = default;
  /// Schedules the notification, replacing any of its id.
  virtual void Schedule(const LocalNotificationRequest& request) = 0;
  /// Cancels the notification of that id.
  virtual void Cancel(int32_t id) = 0;
  /// The extras of the notification the app was opened with, as text; empty for none.
  virtual std::string GetExtras() = 0;
  /// Shows the phone's own dialog asking to allow notifications.
  virtual void RequestPermission() = 0;
  /// Raised with the link of a notification that opened the app.
  virtual engine::Event<const std::string&>& OnOpenedWithLink() = 0;
  /// Raised with the player's answer to the permission dialog.
  virtual engine::Event<bool>& OnPermissionAnswered() = 0;
};

}  // namespace platform
