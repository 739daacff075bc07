#pragma once

#include <string>

#include "engine/core/World.h"

namespace Zorvo {

/// Constants of the local notifications shared with other parts: the default title, the
/// game's link scheme (both from the application's names), the reserved ids and the
/// remote configuration's key.
class NotificationsConfig {
 public:
  /// The application's name.
  static std::string DEFAULT_TITLE() { return engine::World::Current().applicationName(); }
  /// "zorvo://" followed by the application's short name.
  static std::string GAME_URL_SCHEME() { return "zorvo://" + engine::World::Current().shortName(); }
  /// The cross-promotion notification queued at start-up.
  static constexpr int MORE_FROM_ZORVO_URL_ID = 1;
  /// The notification that the coins gift is ready.
  static constexpr int DAILY_GIFT_AVAILABLE_ID = 300;
  /// The remote configuration's key of the notifications it queues.
  static constexpr const char* REMOTE_CONFIG_KEY = "notifs";
};

}  // namespace Zorvo
