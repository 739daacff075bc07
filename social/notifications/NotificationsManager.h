#pragma once

#include <string>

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
};

}  // namespace Zorvo
