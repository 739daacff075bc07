/*
 * Passes the three Store accessors on to an SdkSlot typed for IStore and SimulatedStore, giving
 * Install and Simulated the label "store".
 */
#include "platform/store/Store.h"

#include "platform/sdk/SdkSlot.h"
#include "platform/store/SimulatedStore.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IStore, SimulatedStore>;
}  // namespace

IStore& Store::Current() { return Slot::Current(); }
void Store::Install(std::unique_ptr<IStore> implementation) { Slot::Install(std::move(implementation), "store"); }
SimulatedStore& Store::Simulated() { return Slot::Simulated("store"); }

}  // namespace platform
