#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// A configuration asset of which one is loaded: its own OnGameAwake makes it the static
/// Instance, so Instance is unset until the first start-up pass reached it. T is the
/// subclass itself. The instance dies with its asset.
template <class T>
class AssetSingleton : public ZorvoAsset {
 public:
  /// The asset that ran OnGameAwake, or unset.
  static engine::Ref<T> Instance() { return instance(); }
  static bool IsInitialized() { return static_cast<bool>(instance()); }

  void OnGameAwake() override {
    ZorvoAsset::OnGameAwake();
    instance() = engine::Ref<T>(static_cast<T*>(this));
  }

 private:
  // One per T, registered at its first use; a new world's assets wake again.
  static engine::Ref<T>& instance() {
    static engine::PerWorld<engine::Ref<T>> value;
    return *value;
  }
};

}  // namespace Zorvo
