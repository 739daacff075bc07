/*
 * Forwards the static accessors to one SdkSlot, which pairs the advertising-id interface with its
 * simulation; Install hands over ownership of the client, and both labelled calls use the same
 * name.
 */
#include "platform/ads/AdvertisingId.h"

#include "platform/ads/SimulatedAdvertisingIdClient.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IAdvertisingIdClient, SimulatedAdvertisingIdClient>;
}  // namespace

IAdvertisingIdClient& AdvertisingId::Current() { return Slot::Current(); }
void AdvertisingId::Install(std::unique_ptr<IAdvertisingIdClient> implementation) {
  Slot::Install(std::move(implementation), "advertising-id client");
}
SimulatedAdvertisingIdClient& AdvertisingId::Simulated() { return Slot::Simulated("advertising-id client"); }

}  // namespace platform
