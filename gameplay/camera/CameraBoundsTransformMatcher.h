#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "gameplay/camera/BoundedSmoothCameraFollow.h"

namespace Zorvo {

/// Keeps its object spanning the width of a bounded follow's bounds at their top edge:
/// once per physics step, and on MatchNow.
class CameraBoundsTransformMatcher : public ZorvoBehaviour {
 public:
  engine::Ref<BoundedSmoothCameraFollow> cameraBounds;
  engine::Vector3 offset;

  /// Places the object at (centre x, top bound y, 0) + offset, scaled uniformly to the
  /// bounds' width. Nothing while the follow or a bound is missing.
  void MatchNow();

  void OnPhysicsStep() override { MatchNow(); }
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
