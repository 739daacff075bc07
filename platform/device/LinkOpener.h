#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/ILinkOpener.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/device/SimulatedLinkOpener.h".
class SimulatedLinkOpener;

/// The link opener the game uses: a SimulatedLinkOpener (which records and opens
/// nothing) unless another was installed, as the desktop app does over its window. Each
/// new engine world starts with a fresh simulated one. Main thread only.
class LinkOpener {
 public:
  /// The opener in use; owned by the platform layer, do not keep it past the world.
  static ILinkOpener& Current();
  /// Replaces the opener for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<ILinkOpener> implementation);
  /// The opener in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedLinkOpener& Simulated();

  /// Opens an http, https or mailto link with the opener in use; any other link is
  /// refused with an error in the log naming its scheme (never the whole link, which may
  /// carry the player's codes), as is a failure of the system's handler. True when
  /// the link was handed over.
  static bool Open(const std::string& url);
  /// The link's scheme in lower case (the text before its first ':'), or nothing when it
  /// has none.
  static std::optional<std::string> SchemeOf(std::string_view url);
};

}  // namespace platform
