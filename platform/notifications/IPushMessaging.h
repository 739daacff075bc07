#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"

namespace platform {

/// The extras of a push message: its text keys and values.
using PushExtras = std::map<std::string, std::string>;

/// The phone's push-message service. A received message comes through the event, on the
/// main thread, with its type and its extras; handlers end with their subscription.
class IPushMessaging {
 public:
  virtual ~IPushMessaging() = default;
  /// Raised for every received push message (its type, its extras).
  virtual engine::Event<const std::string&, const PushExtras&>& OnMessageReceived() = 0;
};

}  // namespace platform
