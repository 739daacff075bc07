#pragma once

#include "engine/core/Asset.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// Base of the framework's configuration-asset services, models and run-level
/// controllers. GameController calls the hooks over its asset list, in list order:
/// OnGameAwake (first start-up pass), OnGameLateAwake (second pass), OnGameSceneLoaded
/// (once the game scene took over), and OnGamePause / OnGameQuit at any time, also
/// before OnGameAwake. All are empty here.
class ZorvoAsset : public engine::Asset {
 public:
  virtual void OnGameAwake() {}
  virtual void OnGameLateAwake() {}
  virtual void OnGameSceneLoaded() {}
  virtual void OnGamePause(bool isPaused) { (void)isPaused; }
  virtual void OnGameQuit() {}
};

}  // namespace Zorvo
