#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Zorvo {

/// A camera follow: something that eases the camera towards a target.
class ICameraFollow {
 public:
  virtual ~ICameraFollow() = default;
  /// Follows `newTarget` from now on (none: the variant's own rule).
  virtual void SetTarget(engine::Ref<engine::Transform> newTarget) = 0;
  /// Follows `newTarget` and puts the camera on it at once.
  virtual void JumpToTarget(engine::Ref<engine::Transform> newTarget) = 0;
};

}  // namespace Zorvo
