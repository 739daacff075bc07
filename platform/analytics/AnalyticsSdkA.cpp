/*
 * Ties the static accessors of SDK A to one SdkSlot, which pairs the interface with its
 * simulation, so all three work on the same slot.
 */
#include "platform/analytics/AnalyticsSdkA.h"

#include "platform/analytics/SimulatedAnalyticsSdkA.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IAnalyticsSdkA, SimulatedAnalyticsSdkA>;
}  // namespace

IAnalyticsSdkA& AnalyticsSdkA::Current() { return Slot::Current(); }
void AnalyticsSdkA::Install(std::unique_ptr<IAnalyticsSdkA> implementation) {
  // The pointer is taken by value, so a caller has given up ownership once it calls.
  Slot::Install(std::move(implementation), "analytics SDK A");
}
SimulatedAnalyticsSdkA& AnalyticsSdkA::Simulated() { return Slot::Simulated("analytics SDK A"); }

}  // namespace platform
