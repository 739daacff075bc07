#pragma once

#include "engine/core/Component.h"

namespace Zorvo {

/// Owner of the remote configuration document and its consumers. This form has no
/// consumers and no download yet: LoadConfig only marks the cached document as applied.
class RemoteConfigManager : public engine::Component {
 public:
  /// Applies the cached document to the registered consumers and starts the download.
  /// Called by GameStateManager::Load as its last step, each time a state was loaded or made.
  static void LoadConfig();
  /// True once the cached document was applied.
  static bool IsInitialized();
};

}  // namespace Zorvo
