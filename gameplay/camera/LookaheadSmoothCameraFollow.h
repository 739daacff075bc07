#pragma once

#include "engine/physics/Rigidbody2D.h"
#include "gameplay/camera/SmoothCameraFollowBase.h"

namespace Zorvo {

/// Follows a target horizontally and, vertically, a look-ahead object kept within
/// `maxYDistanceFromTarget` of the target; while the body falls the approach quickens
/// with its falling speed. No snap and no reached notice.
class LookaheadSmoothCameraFollow : public SmoothCameraFollowBase {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> targetLookahead;
  float maxYDistanceFromTarget = 0;
  /// World units per second at which a fall makes the approach immediate (0 or less:
  /// every fall does).
  float maxFallingSpeed = 0;
  /// Per axis, 0 follows the target, 1 the target plus offset (x) or the look-ahead (y).
  engine::Vector2 snapToTargetOrLookahead{1, 1};
  /// Added on top of GetTarget() for the point the camera eases towards.
  engine::Vector3 positionOffset;
  engine::Ref<engine::Rigidbody2D> body;

  /// Sets the three targets; the target counts as not reached.
  void SetTargets(engine::Ref<engine::Transform> newTarget, engine::Ref<engine::Transform> newTargetLookahead,
                  engine::Ref<engine::Rigidbody2D> newTargetVel);
  /// GetTarget() + positionOffset.
  engine::Vector3 TargetPosition() { return GetTarget() + positionOffset; }
  void InitWithCurrentTarget() override { hasReachedTarget = false; }
  engine::Vector3 GetTarget() override;
  bool HasTarget() override;

  void OnLateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void _SetTarget(engine::Ref<engine::Transform> newTarget) override;
};

}  // namespace Zorvo
