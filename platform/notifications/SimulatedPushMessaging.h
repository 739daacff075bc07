#pragma once

#include <string>

#include "platform/notifications/IPushMessaging.h"
#include "platform/sdk/CallRecorder.h"

namespace platform {

/// The push messages of the desktop and of tests: none arrive unless a test delivers
/// one. Each delivery is recorded ("Deliver(<type>,<number of extras>)").
class SimulatedPushMessaging final : public IPushMessaging, public CallRecorder {
 public:
  engine::Event<const std::string&, const PushExtras&>& OnMessageReceived() override { return received_; }

  /// A push message arrives: raises OnMessageReceived at once.
  void Deliver(const std::string& messageType, const PushExtras& extras);

 private:
  engine::Event<const std::string&, const PushExtras&> received_;
};

}  // namespace platform
