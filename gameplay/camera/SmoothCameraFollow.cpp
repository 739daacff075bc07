/*
 * Holds the camera goal at a stored point, so the inherited late update comes to rest once the
 * camera arrives.
 */
#include "gameplay/camera/SmoothCameraFollow.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void SmoothCameraFollow::_SetTarget(engine::Ref<engine::Transform> newTarget) {
  target = std::move(newTarget);
  // An empty target leaves the stored point and hasTarget as they were, which the world point
  // overload relies on.
  if (engine::Transform* t = target.Get()) {
    targetPosition = t->position();
    hasTarget = true;
  }
}

void SmoothCameraFollow::SetTarget(engine::Vector3 newTarget) {
  targetPosition = newTarget;
  hasTarget = true;
  hasReachedTarget = false;
  // Letting the transform go keeps a later InitWithCurrentTarget from overwriting the point.
  _SetTarget({});
}

void SmoothCameraFollow::InitWithCurrentTarget() {
  hasReachedTarget = false;
  _SetTarget(target);
}

void SmoothCameraFollow::Fields(engine::FieldVisitor& v) {
  SmoothCameraFollowBase::Fields(v);
  v("target", target);
}

ENGINE_REGISTER_TYPE(SmoothCameraFollow, "Zorvo.SmoothCameraFollow");

}  // namespace Zorvo
