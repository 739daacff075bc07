/*
 * Stretches an object across the top of a camera follow's bounds, reading the two bound transforms
 * afresh on each physics step.
 */
#include "gameplay/camera/CameraBoundsTransformMatcher.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void CameraBoundsTransformMatcher::MatchNow() {
  BoundedSmoothCameraFollow* bounds = cameraBounds.Get();
  if (!bounds || !bounds->upperLeftBound || !bounds->lowerRightBound) return;
  const engine::Vector3 upperLeft = bounds->upperLeftBound->position();
  // Positive while the right bound lies right of the left one: -8 and 12 give a scale of 20.
  const float width = bounds->lowerRightBound->position().x - upperLeft.x;
  // The centre is the value last stored by CalculateBounds, unlike the top edge and width, which
  // are read live.
  transform().SetPosition(engine::Vector3(bounds->center.x, upperLeft.y, 0) + offset);
  transform().SetLocalScale({width, width, width});
}

void CameraBoundsTransformMatcher::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("cameraBounds", cameraBounds);
  v("offset", offset);
}

ENGINE_REGISTER_TYPE(CameraBoundsTransformMatcher, "Zorvo.CameraBoundsTransformMatcher");

}  // namespace Zorvo
