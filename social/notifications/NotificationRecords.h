#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/time/TimeUtils.h"
#include "engine/data/Fields.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// An allowed stretch of the day, both ends included, each end "hours:minutes" (21:30).
struct NotificationsRange {
  std::string from;
  std::string to;
  void Fields(engine::FieldVisitor& v);
  /// The minutes of the day of `from` and `to`; engine::DataError naming the end and its
  /// text when one does not split into two integers at ":".
  std::pair<int, int> Minutes() const;
};

/// A pending local notification.
struct Notification {
  int id = 0;
  /// The local date and time at which it is due.
  LocalDateTime notificationTimeLocal{};
  std::string title;
  std::string text;
  std::string url;
  /// Nothing sets or reads it.
  LocalDateTime notificationExpirationTimeLocal{};
};

/// A notification that the remote configuration queues.
struct RemoteNotification {
  static constexpr const char* KEY_ID = "id";
  static constexpr const char* KEY_DELAY_IN_SECONDS = "delay";
  static constexpr const char* KEY_IS_SINCE_INSTALL = "since_install";
  static constexpr const char* KEY_IS_AT_NIGHT = "at_night";
  static constexpr const char* KEY_TITLE = "title";
  static constexpr const char* KEY_TITLES_LIST = "titles";
  static constexpr const char* KEY_TEXT = "text";
  static constexpr const char* KEY_TEXTS_LIST = "texts";
  static constexpr const char* KEY_URL = "url";

  int id = 0;
  int delayInSeconds = 0;
  bool delaySinceInstall = false;
  bool alsoAtNight = false;
  std::string title;
  std::string text;
  std::string url;

  /// The entry read from one element of the remote list; nothing when the element breaks
  /// the list's rules (not an object, "id" or "delay" missing, no title or text). A title
  /// or text taken from its list is drawn at random, once, here.
  static std::optional<RemoteNotification> FromJson(const engine::Json& element);
};

/// A notification that opened the app.
struct IncomingNotification {
  std::string deeplink;
  std::string action;
  int id = -1;
  std::string title;
  std::string text;

  /// The notification that an opened notification's extras describe ("Data", "Action",
  /// "NotifID", "NotifTitle", "NotifText").
  static IncomingNotification FromExtras(const engine::JsonObject& extras);
};

}  // namespace Zorvo
