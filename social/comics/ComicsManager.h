#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Zorvo {

/// The comics registry. No comics are configured in this build: none is ever loading,
/// and the loaded and failed events keep their final shape for their listeners, who keep
/// their Subscription and leave with it.
class ComicsManager {
 public:
  /// True while the comic is loading (never here).
  static bool IsComicsLoading(const std::string& id);
  /// The comic's loading progress, 0 to 1 (0 here).
  static float GetComicsLoadingProgress(const std::string& id);
  /// A comic finished loading (its id).
  static engine::Event<const std::string&>& OnComicsLoaded();
  /// A comic failed to load (its id).
  static engine::Event<const std::string&>& OnComicsFailedToLoad();
};

}  // namespace Zorvo
