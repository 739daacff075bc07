/*
 * Follows a moving transform live, adds a lead from its body's velocity, and mixes in a height
 * sampled when the target was set.
 */
#include "gameplay/camera/SmoothCameraFollowBody.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void SmoothCameraFollowBody::_SetTarget(engine::Ref<engine::Transform> newTarget) {
  target = std::move(newTarget);
  // An empty target keeps the previous body and height; HasTarget then turns false and the late
  // update leaves the camera alone.
  if (engine::Transform* t = target.Get()) {
    body = t->GetComponent<engine::Rigidbody2D>();
    targetY = t->position().y + offset.y;
  }
}

void SmoothCameraFollowBody::InitWithCurrentTarget() {
  hasReachedTarget = false;
  _SetTarget(target);
}

engine::Vector3 SmoothCameraFollowBody::GetTarget() {
  engine::Vector3 goal = target->position() + offset;
  if (engine::Rigidbody2D* b = body.Get()) goal += VelocityLead(b->velocity, rigidBodyVelocityFactor);
  // Applied after the lead, so it weakens the vertical lead too. With yDamping 0.25, a sampled
  // height of 4 and a live goal of 12, the result is 1 + 9 = 10.
  if (yDamping > 0) goal.y = yDamping * targetY + (1 - yDamping) * goal.y;
  return goal;
}

void SmoothCameraFollowBody::Fields(engine::FieldVisitor& v) {
  SmoothCameraFollowBase::Fields(v);
  v("yDamping", yDamping);
  v("target", target);
  v("rigidBodyVelocityFactor", rigidBodyVelocityFactor);
}

ENGINE_REGISTER_TYPE(SmoothCameraFollowBody, "Zorvo.SmoothCameraFollowBody");

}  // namespace Zorvo
