/*
 * Moves the camera towards the goal its variant supplies, with one damped step per late update,
 * and announces arrival through an event shared by the follows. A variant provides HasTarget,
 * GetTarget and _SetTarget; the flag hasReachedTarget ties them together, as setting a target
 * clears it and arrival sets it.
 */
#include "gameplay/camera/SmoothCameraFollowBase.h"

#include <limits>

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Noise.h"
#include "engine/time/Time.h"

namespace Zorvo {

engine::Event<>& SmoothCameraFollowBase::OnReachedTarget() {
  static engine::PerWorldEvent<> event;
  return event;
}

void SmoothCameraFollowBase::OnCreate() {
  cameraComponent = GetComponent<engine::Camera>();
  // Replaces the z that was loaded with the camera's present depth, so a target at z 0 keeps the
  // camera where it is in depth.
  offset.z = transform().position().z;
  InitWithCurrentTarget();
}

void SmoothCameraFollowBase::SetTarget(engine::Ref<engine::Transform> newTarget) {
  hasReachedTarget = false;
  _SetTarget(std::move(newTarget));
}

// Calls GetTarget without asking HasTarget, so newTarget must give the variant something to
// follow. The flag stays cleared, so arrival is announced by the next OnLateUpdate rather than
// from here.
void SmoothCameraFollowBase::JumpToTarget(engine::Ref<engine::Transform> newTarget) {
  hasReachedTarget = false;
  _SetTarget(std::move(newTarget));
  transform().SetPosition(GetTarget());
}

void SmoothCameraFollowBase::DampTowards(engine::Vector3 goal, float smoothTime) {
  constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
  const float dt = static_cast<float>(engine::Time::unscaledDeltaTime());
  engine::Vector3 p = transform().position();
  p.x = engine::SmoothDamp(p.x, goal.x, velocity.x, smoothTime, kNoSpeedLimit, dt);
  p.y = engine::SmoothDamp(p.y, goal.y, velocity.y, smoothTime, kNoSpeedLimit, dt);
  p.z = engine::SmoothDamp(p.z, goal.z, velocity.z, smoothTime, kNoSpeedLimit, dt);
  transform().SetPosition(p);
}

engine::Vector3 SmoothCameraFollowBase::VelocityLead(engine::Vector2 v, engine::Vector3 factor) {
  return {v.x * factor.x, v.y * (v.y > 0 ? factor.y : factor.z), 0};
}

void SmoothCameraFollowBase::OnLateUpdate() {
  if (!HasTarget()) return;
  const engine::Vector3 goal = GetTarget();
  // Both sides are squared distances: 0.001 means about 0.032 world units.
  if ((goal - transform().position()).SqrMagnitude() <= snapToTargetPrecision) {
    transform().SetPosition(goal);
    // Stops the event from being raised again on each frame the camera rests on its goal.
    if (hasReachedTarget) return;
  } else {
    DampTowards(goal, snapLooseness);
    hasReachedTarget = false;
  }
  // Measured afresh, since the position has just changed; after a snap the distance is zero.
  if ((goal - transform().position()).SqrMagnitude() <= reachTargetEventPrecision) {
    // Set before the event, so that a subscriber choosing a new target clears the flag and it
    // stays cleared.
    hasReachedTarget = true;
    OnReachedTarget().Invoke();
  }
}

void SmoothCameraFollowBase::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("snapLooseness", snapLooseness);
  v("reachTargetEventPrecision", reachTargetEventPrecision);
  v("snapToTargetPrecision", snapToTargetPrecision);
  v("offset", offset);
}

ENGINE_REGISTER_TYPE(SmoothCameraFollowBase, "Zorvo.SmoothCameraFollowBase");

}  // namespace Zorvo
