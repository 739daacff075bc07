#pragma once

#include "engine/physics/Rigidbody2D.h"
#include "gameplay/camera/SmoothCameraFollowBase.h"

namespace Zorvo {

/// Follows one transform horizontally and another vertically, with an optional lead
/// along a body's velocity whose vertical part is scaled back by `velocityFactorLerpAmount`.
class DualAxisSmoothCameraFollow : public SmoothCameraFollowBase {
 public:
  engine::Ref<engine::Transform> targetX;
  engine::Ref<engine::Transform> targetY;
  engine::Ref<engine::Rigidbody2D> body;
  /// Lead factors: x, y while rising, y while falling.
  engine::Vector3 rigidBodyVelocityFactor;
  /// Below 1 the camera's height is pulled back from the lead towards targetY's height (0
  /// cancels the vertical lead).
  float velocityFactorLerpAmount = 0;

  /// Sets the three targets; the target counts as not reached.
  void SetTargets(engine::Ref<engine::Transform> newTargetX, engine::Ref<engine::Transform> newTargetY,
                  engine::Ref<engine::Rigidbody2D> newTargetVel);
  void InitWithCurrentTarget() override { hasReachedTarget = false; }
  engine::Vector3 GetTarget() override;
  bool HasTarget() override { return targetX && targetY; }
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void _SetTarget(engine::Ref<engine::Transform> newTarget) override;
};

}  // namespace Zorvo
