#pragma once

#include "engine/physics/Rigidbody2D.h"
#include "gameplay/camera/SmoothCameraFollowBase.h"

namespace Zorvo {

/// Follows a transform with a lead along its rigid body's velocity, and a vertical pull
/// towards the height the target had when it was set.
class SmoothCameraFollowBody : public SmoothCameraFollowBase {
 public:
  /// 0 to 1: how much of the camera's height is the target's height at the time it was set.
  float yDamping = 0;
  /// That height (plus offset.y).
  float targetY = 0;
  engine::Ref<engine::Transform> target;
  /// Lead factors: x, y while rising, y while falling.
  engine::Vector3 rigidBodyVelocityFactor;
  /// The target's body, taken when the target is set.
  engine::Ref<engine::Rigidbody2D> body;

  void InitWithCurrentTarget() override;
  engine::Vector3 GetTarget() override;
  bool HasTarget() override { return static_cast<bool>(target); }
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void _SetTarget(engine::Ref<engine::Transform> newTarget) override;
};

}  // namespace Zorvo
