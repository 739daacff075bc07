#include "platform/ads/AdvertisingId.h"

#include "engine/core/StaticReset.h"
#include "platform/ads/SimulatedAdvertisingIdClient.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IAdvertisingIdClient, SimulatedAdvertisingIdClient>;
ENGINE_STATIC_RESET([] { Slot::Reset(); });
}  // namespace

IAdvertisingIdClient& AdvertisingId::Current() { return Slot::Current(); }
void AdvertisingId::Install(std::unique_ptr<IAdvertisingIdClient> implementation) {
  Slot::Install(std::move(implementation), "advertising-id client");
}
SimulatedAdvertisingIdClient& AdvertisingId::Simulated() { return Slot::Simulated("advertising-id client"); }

}  // namespace platform
