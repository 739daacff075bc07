/*
 * Builds a camera goal from the x of one transform and the y of another, then adds a lead from a
 * body's velocity. The inherited late update eases the camera to that goal once HasTarget confirms
 * both transforms.
 */
#include "gameplay/camera/DualAxisSmoothCameraFollow.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void DualAxisSmoothCameraFollow::_SetTarget(engine::Ref<engine::Transform> newTarget) {
  // Copied first and moved second, as the move may leave newTarget empty.
  targetX = newTarget;
  targetY = std::move(newTarget);
  // A single target brings no body, so the lead stops until SetTargets supplies one.
  body.Reset();
}

void DualAxisSmoothCameraFollow::SetTargets(engine::Ref<engine::Transform> newTargetX,
                                            engine::Ref<engine::Transform> newTargetY,
                                            engine::Ref<engine::Rigidbody2D> newTargetVel) {
  targetX = std::move(newTargetX);
  targetY = std::move(newTargetY);
  body = std::move(newTargetVel);
  // Cleared here because this path does not go through the base SetTarget.
  hasReachedTarget = false;
}

engine::Vector3 DualAxisSmoothCameraFollow::GetTarget() {
  engine::Vector3 goal = engine::Vector3(targetX->position().x, targetY->position().y, 0) + offset;
  if (engine::Rigidbody2D* b = body.Get()) goal += VelocityLead(b->velocity, rigidBodyVelocityFactor);
  if (velocityFactorLerpAmount < 1) {
    const float base = targetY->position().y + offset.y;
    // Keeps a share of the vertical lead: with base 2, a lead of 3 and an amount of 0.5, 5 becomes
    // 3.5. Amounts of 1 or more skip this and keep the lead whole.
    goal.y = base + (goal.y - base) * velocityFactorLerpAmount;
  }
  return goal;
}

void DualAxisSmoothCameraFollow::Fields(engine::FieldVisitor& v) {
  SmoothCameraFollowBase::Fields(v);
  v("targetX", targetX);
  v("targetY", targetY);
  v("body", body);
  v("rigidBodyVelocityFactor", rigidBodyVelocityFactor);
  v("velocityFactorLerpAmount", velocityFactorLerpAmount);
}

ENGINE_REGISTER_TYPE(DualAxisSmoothCameraFollow, "Zorvo.DualAxisSmoothCameraFollow");

}  // namespace Zorvo
