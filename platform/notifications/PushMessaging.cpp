/*
 * Shares one slot among the three static calls, so an installed service takes the simulation's
 * place for Current, and Simulated works only while the simulation is in use.
 */
#include "platform/notifications/PushMessaging.h"

#include "platform/notifications/SimulatedPushMessaging.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {

using Slot = detail::SdkSlot<IPushMessaging, SimulatedPushMessaging>;
}  // namespace

IPushMessaging& PushMessaging::Current() { return Slot::Current(); }

void PushMessaging::Install(std::unique_ptr<IPushMessaging> implementation) {
  Slot::Install(std::move(implementation), "push messaging");
}

SimulatedPushMessaging& PushMessaging::Simulated() { return Slot::Simulated("push messaging"); }

}  // namespace platform
