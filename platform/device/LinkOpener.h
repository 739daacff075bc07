#pragma once

#include <memory>
#include <string>

#include "platform/device/ILinkOpener.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/device/SimulatedLinkOpener.h".
class SimulatedLinkOpener;

/// The link opener the game uses: a SimulatedLinkOpener unless another was installed. Each
/// new engine world starts with a fresh simulated one. Main thread only.
class LinkOpener {
 public:
  /// The opener in use; owned by the platform layer, do not keep it past the world.
  static ILinkOpener& Current();
  /// Replaces the opener for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<ILinkOpener> implementation);
  /// The opener in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedLinkOpener& Simulated();
  /// True for an absolute http or https address without blanks or control characters:
  /// the only addresses an opener hands to the device.
  static bool IsWebAddress(const std::string& url);
};

}  // namespace platform
