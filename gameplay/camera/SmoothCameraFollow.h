#pragma once

#include "gameplay/camera/SmoothCameraFollowBase.h"

namespace Zorvo {

/// Follows a fixed point: a transform's position sampled when it is set (the camera
/// does not follow it as it moves afterwards), or a world position given directly.
class SmoothCameraFollow : public SmoothCameraFollowBase {
 public:
  engine::Ref<engine::Transform> target;
  /// The point followed (before `offset`).
  engine::Vector3 targetPosition;
  bool hasTarget = false;

  using SmoothCameraFollowBase::SetTarget;
  /// Follows the world point `newTarget`; any target transform is let go.
  void SetTarget(engine::Vector3 newTarget);
  /// Samples the target transform's position again.
  void InitWithCurrentTarget() override;
  engine::Vector3 GetTarget() override { return targetPosition + offset; }
  bool HasTarget() override { return hasTarget; }
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void _SetTarget(engine::Ref<engine::Transform> newTarget) override;
};

}  // namespace Zorvo
