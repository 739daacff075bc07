/*
 * Routes the share sheet through a single per-world slot, so Current, Install and Simulated act on
 * the same held object, and reads an intent's extras by name.
 */
#include "platform/share/ShareSheet.h"

#include <algorithm>

#include "platform/sdk/SdkSlot.h"
#include "platform/share/SimulatedShareSheet.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IShareSheet, SimulatedShareSheet>;
}  // namespace

std::string ShareIntent::Extra(const std::string& name) const {
  // When a name was put twice the first value wins. An extra put with an empty value reads like an
  // absent one; HasExtra tells them apart.
  auto it = std::find_if(extras.begin(), extras.end(), [&](const auto& extra) { return extra.first == name; });
  return it == extras.end() ? std::string() : it->second;
}

bool ShareIntent::HasExtra(const std::string& name) const {
  return std::any_of(extras.begin(), extras.end(), [&](const auto& extra) { return extra.first == name; });
}

IShareSheet& ShareSheet::Current() { return Slot::Current(); }

void ShareSheet::Install(std::unique_ptr<IShareSheet> implementation) {
  Slot::Install(std::move(implementation), "share sheet");
}

SimulatedShareSheet& ShareSheet::Simulated() { return Slot::Simulated("share sheet"); }

}  // namespace platform
