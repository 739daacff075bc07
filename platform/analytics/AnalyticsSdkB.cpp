/*
 * Routes access to SDK B through a single slot type: what Install hands over goes to the same slot
 * that Current and Simulated read.
 */
#include "platform/analytics/AnalyticsSdkB.h"

#include "platform/analytics/SimulatedAnalyticsSdkB.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IAnalyticsSdkB, SimulatedAnalyticsSdkB>;
}  // namespace

// Gives callers the interface only, so they stay independent of the installed kind.
IAnalyticsSdkB& AnalyticsSdkB::Current() { return Slot::Current(); }
void AnalyticsSdkB::Install(std::unique_ptr<IAnalyticsSdkB> implementation) {
  Slot::Install(std::move(implementation), "analytics SDK B");
}
SimulatedAnalyticsSdkB& AnalyticsSdkB::Simulated() { return Slot::Simulated("analytics SDK B"); }

}  // namespace platform
