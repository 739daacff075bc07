#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/time/TimeUtils.h"
#include "core/config/IConfigurable.h"
#include "core/lifecycle/AssetSingleton.h"
#include "engine/core/Event.h"
#include "social/notifications/NotificationRecords.h"

namespace Zorvo {

/// The scheduler of local notifications, an asset of the start-up list. Other parts queue
/// notifications by id, some seconds ahead or at a UTC time; the remote configuration's
/// "notifs" list queues its own. Due times are local wall-clock times (TimeUtils), moved
/// into `hourRanges` unless asked not to. The pending table is handed to the plugin
/// (NotificationsPluginAdapter) on pause and on quit and cleared; on resume the ids
/// still pending are cancelled at the plugin. Opened notifications are reported to
/// analytics ("NotificationOpen") and raise OnLocalNotificationReceivedEvent. The events
/// are reset with every new world; their handlers end with their subscriptions.
class NotificationsManager : public AssetSingleton<NotificationsManager>, public IConfigurable {
 public:
  static constexpr const char* ID_PARAM = "NotifID";
  static constexpr const char* TITLE_PARAM = "NotifTitle";
  static constexpr const char* TEXT_PARAM = "NotifText";
  static constexpr const char* DEEPLINK_PARAM = "Data";
  static constexpr const char* ACTION_PARAM = "Action";
  /// Delays of this many seconds or less are not queued.
  static constexpr int MIN_DELAY_SECONDS = 10;

  /// The allowed hours of the day (asset data); empty: any time.
  std::vector<NotificationsRange> hourRanges;

  /// Raised when a notification opened the app.
  static engine::Event<const IncomingNotification&>& OnLocalNotificationReceivedEvent();
  /// Raised on pause just before the pending notifications are handed over.
  static engine::Event<>& OnBeforeActualScheduleNotifications();

  void OnGameAwake() override;
  void OnGameLateAwake() override;
  void OnGamePause(bool isPaused) override;
  void OnGameQuit() override;
  void Init(const Config& config) override;
  void Reconfigure(const Config& config) override;
  /// Whether notification `notificationId` may be queued and handed over (always here).
  virtual bool IsNotificationEnabled(int notificationId);

  /// Queues notification `id` that many seconds from now (cancelling it at the plugin first);
  /// engine::DataError when an hour range does not parse.
  void ScheduleNotificationInSeconds(int id, int notificationTimeInSeconds, const std::string& title,
                                     const std::string& text, const std::string& url, bool ignoreAllowedRanges,
                                     bool scheduleItNow);
  /// Queues notification `id` at a UTC unix time, measured from the server-corrected clock when known.
  void ScheduleNotificationAt(int id, double desiredTimeUtc, const std::string& title, const std::string& text,
                              const std::string& url, bool ignoreAllowedRanges, bool scheduleItNow);
  /// Cancels `id` at the plugin and removes it from the pending table.
  void CancelNotification(int id);
  /// The time moved forward to the start of the nearest allowed range unless one holds it
  /// (minutes of the day; seconds kept); engine::DataError when a range does not parse.
  LocalDateTime FindValidTime(LocalDateTime desiredTime) const;

  /// The pending table, by id.
  const std::map<int, Notification>& PendingNotifications() const { return notifications; }
  /// The entries read from the remote configuration, in its order.
  const std::vector<RemoteNotification>& RemoteNotifications() const { return remoteNotifications; }

  /// The text with every escape "\U" + eight hexadecimal digits replaced by that character
  /// (UTF-8); an escape that is no hexadecimal code point of Unicode stays as written.
  static std::string ParseEmojis(std::string_view textWithEmojis);
  /// An opened notification's extras: reports and raises it; a failure is reported under "NotificationOpen".
  static void OnLocalNotificationReceived(const engine::JsonObject& extras);

  void Fields(engine::FieldVisitor& v) override;

 private:
  void ActualScheduleNotification(const Notification& notification);
  void ActualScheduleNotifications();

  std::map<int, Notification> notifications;
  std::vector<RemoteNotification> remoteNotifications;
  engine::Subscription received_;
};

}  // namespace Zorvo
