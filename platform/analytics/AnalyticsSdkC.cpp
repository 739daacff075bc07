/*
 * Gives SDK C its access point by forwarding to an SdkSlot that is set up with the interface and
 * the simulated class.
 */
#include "platform/analytics/AnalyticsSdkC.h"

#include "platform/analytics/SimulatedAnalyticsSdkC.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IAnalyticsSdkC, SimulatedAnalyticsSdkC>;
}  // namespace

IAnalyticsSdkC& AnalyticsSdkC::Current() { return Slot::Current(); }
// Takes ownership from the caller and passes it on to the slot.
void AnalyticsSdkC::Install(std::unique_ptr<IAnalyticsSdkC> implementation) {
  Slot::Install(std::move(implementation), "analytics SDK C");
}
SimulatedAnalyticsSdkC& AnalyticsSdkC::Simulated() { return Slot::Simulated("analytics SDK C"); }

}  // namespace platform
