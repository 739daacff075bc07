#include "platform/ads/AdvertisingId.h"

#include <stdexcept>

#include "engine/core/StaticReset.h"
#include "platform/device/DeviceSlot.h"

namespace platform {
namespace {
using Slot = detail::DeviceSlot<IAdvertisingIdClient, SimulatedAdvertisingIdClient>;
ENGINE_STATIC_RESET([] { Slot::Reset(); });
}  // namespace

AdvertisingIdInfo SimulatedAdvertisingIdClient::GetAdvertisingIdInfo() {
  Record("GetAdvertisingIdInfo()");
  if (failure) throw std::runtime_error(*failure);
  return info;
}

IAdvertisingIdClient& AdvertisingId::Current() { return Slot::Current(); }
void AdvertisingId::Install(std::unique_ptr<IAdvertisingIdClient> implementation) {
  Slot::Install(std::move(implementation), "advertising-id client");
}
SimulatedAdvertisingIdClient& AdvertisingId::Simulated() { return Slot::Simulated("advertising-id client"); }

}  // namespace platform
