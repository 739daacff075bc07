#pragma once

#include <string>
#include <string_view>

#include "core/lifecycle/AssetSingleton.h"

namespace Zorvo {

/// The local-notification queue. No notification plugin is attached in this build and
/// the asset is not in the start-up list, so Instance() stays unset and callers that
/// test it schedule nothing; ScheduleNotificationInSeconds keeps its final signature.
class NotificationsManager : public AssetSingleton<NotificationsManager> {
 public:
  /// Schedules a local notification `notificationTimeInSeconds` from now (nothing here).
  void ScheduleNotificationInSeconds(int id, int notificationTimeInSeconds, const std::string& title,
                                     const std::string& text, const std::string& url, bool ignoreAllowedRanges,
                                     bool scheduleItNow);

  /// The text with every escape "\U" + eight hexadecimal digits replaced by that character
  /// (UTF-8); an escape that is no hexadecimal code point of Unicode stays as written.
  static std::string ParseEmojis(std::string_view textWithEmojis);
};

}  // namespace Zorvo
