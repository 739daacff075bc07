#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// Base scene component of the framework. Its transform is the engine's (already a direct
/// link, so nothing to cache); its animator is looked up once.
class ZorvoBehaviour : public engine::Component {
 public:
  /// The animator on the same object, looked up once (also when none was found).
  engine::Ref<engine::Animator> Animator() {
    if (!didCacheAnimator) {
      cachedAnimator = GetComponent<engine::Animator>();
      didCacheAnimator = true;
    }
    return cachedAnimator;
  }

 protected:
  engine::Ref<engine::Animator> cachedAnimator;
  bool didCacheAnimator = false;
};

}  // namespace Zorvo
