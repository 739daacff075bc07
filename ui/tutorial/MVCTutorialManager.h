#pragma once

#include <string>

#include "core/lifecycle/AssetSingleton.h"

namespace Zorvo {

/// The tutorial manager. Its least form: it answers whether a tutorial was shown, from the
/// persisted list of shown tutorials; showing, completing and chaining come later.
class MVCTutorialManager : public AssetSingleton<MVCTutorialManager> {
 public:
  /// True when GameState.ShownTutorials holds the id (reads the state; needs no instance).
  static bool DidShowTutorial(const std::string& tutorialId);
};

}  // namespace Zorvo
