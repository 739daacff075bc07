/*
 * Forwards the static accessors to one SdkSlot, which pairs the mediation interface with its
 * simulation; the label passed to Install and Simulated is the same, naming this slot.
 */
#include "platform/ads/AdMediationSdk.h"

#include "platform/ads/SimulatedAdMediationSdk.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IAdMediationSdk, SimulatedAdMediationSdk>;
}  // namespace

IAdMediationSdk& AdMediationSdk::Current() { return Slot::Current(); }
void AdMediationSdk::Install(std::unique_ptr<IAdMediationSdk> implementation) {
  Slot::Install(std::move(implementation), "ad-mediation SDK");
}
SimulatedAdMediationSdk& AdMediationSdk::Simulated() { return Slot::Simulated("ad-mediation SDK"); }

}  // namespace platform
