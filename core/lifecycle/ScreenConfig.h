#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace Zorvo {

/// The screen's geometry in world units.
class ScreenConfig {
 public:
  /// The world point of the screen's top-right corner through the main camera; computed
  /// the first time it is non-zero and never again.
  static engine::Vector2 WORLD_SIZE();
};

/// The application's version text: part of the remote configuration address, sent with
/// every analytics event and shown by the version text.
class CurrentBundleVersion {
 public:
  static const std::string version;
};

}  // namespace Zorvo
