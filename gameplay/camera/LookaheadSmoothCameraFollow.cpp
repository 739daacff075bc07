/*
 * Eases the camera towards a target whose height is blended with that of a look-ahead object. It
 * replaces the base late update with its own, which shortens the smooth time as the body falls
 * faster and goes straight to DampTowards.
 */
#include "gameplay/camera/LookaheadSmoothCameraFollow.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void LookaheadSmoothCameraFollow::_SetTarget(engine::Ref<engine::Transform> newTarget) {
  target = newTarget;
  targetLookahead = std::move(newTarget);
  // Without a body there is no falling speed to read, so the approach keeps the plain
  // snapLooseness.
  body.Reset();
}

void LookaheadSmoothCameraFollow::SetTargets(engine::Ref<engine::Transform> newTarget,
                                             engine::Ref<engine::Transform> newTargetLookahead,
                                             engine::Ref<engine::Rigidbody2D> newTargetVel) {
  target = std::move(newTarget);
  targetLookahead = std::move(newTargetLookahead);
  body = std::move(newTargetVel);
  hasReachedTarget = false;
}

bool LookaheadSmoothCameraFollow::HasTarget() {
  return target && targetLookahead && target->sceneObject().activeInHierarchy();
}

engine::Vector3 LookaheadSmoothCameraFollow::GetTarget() {
  const engine::Vector3 t = target->position();
  // offset.y is added before the clamp, so it cannot carry the height past the limit. With the
  // target at 10, a limit of 3 and the look-ahead at 15, this gives 13; a y blend of 0.5 then
  // gives 11.5. The limit must not be negative, since std::clamp needs its low end at or below its
  // high end.
  const float ahead =
      std::clamp(targetLookahead->position().y + offset.y, t.y - maxYDistanceFromTarget, t.y + maxYDistanceFromTarget);
  return {t.x + offset.x * snapToTargetOrLookahead.x, t.y + (ahead - t.y) * snapToTargetOrLookahead.y, offset.z};
}

void LookaheadSmoothCameraFollow::OnLateUpdate() {
  if (!HasTarget()) return;
  float smoothTime = snapLooseness;
  if (engine::Rigidbody2D* b = body.Get(); b && b->velocity.y < 0) {
    // The share of the full falling speed, at most all of it: a zero or exceeded speed
    // limit makes the approach immediate instead of dividing by zero.
    const float m = maxFallingSpeed > 0 ? std::max(b->velocity.y / maxFallingSpeed, -1.0f) : -1.0f;
    // Squaring keeps slow falls close to the normal easing: at half the full speed m is -0.5 and
    // three quarters of snapLooseness remain, 0.1125 from 0.15.
    smoothTime = snapLooseness * (1 - m * m);
  }
  // positionOffset comes in here, after the clamp, so it can shift the camera beyond
  // maxYDistanceFromTarget.
  DampTowards(TargetPosition(), smoothTime);
}

void LookaheadSmoothCameraFollow::Fields(engine::FieldVisitor& v) {
  SmoothCameraFollowBase::Fields(v);
  v("target", target);
  v("targetLookahead", targetLookahead);
  v("maxYDistanceFromTarget", maxYDistanceFromTarget);
  v("maxFallingSpeed", maxFallingSpeed);
  v("snapToTargetOrLookahead", snapToTargetOrLookahead);
  v("positionOffset", positionOffset);
  v("body", body);
}

ENGINE_REGISTER_TYPE(LookaheadSmoothCameraFollow, "Zorvo.LookaheadSmoothCameraFollow");

}  // namespace Zorvo
