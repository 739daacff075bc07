/*
 * Records a delivery before raising its event, so handlers already find it among the calls.
 */
#include "platform/notifications/SimulatedPushMessaging.h"

namespace platform {

void SimulatedPushMessaging::Deliver(const std::string& messageType, const PushExtras& extras) {
  Record("Deliver(" + messageType + "," + std::to_string(extras.size()) + ")");
  received_.Invoke(messageType, extras);
}

}  // namespace platform
