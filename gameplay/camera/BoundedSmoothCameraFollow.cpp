/*
 * Works out where the camera should stand so that it follows a target without showing more than a
 * margin beyond a rectangle. The inherited late update asks HasTarget, then GetTarget, which
 * measures the target from the bounds' centre and bends that offset through MapAxis on both axes.
 * Centre and half size come from OnStart, while the screen size is read again on each call unless
 * fixedCameraSize is set.
 */
#include "gameplay/camera/BoundedSmoothCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void BoundedSmoothCameraFollow::OnStart() {
  // Doubled because it is later multiplied by half the screen width: a margin of 0.1 with a half
  // width of 5 gives 1 unit, a tenth of the whole width. A later change to marginFromScreenEdge
  // has no effect until this runs again.
  doubleMarginFromScreenEdge = marginFromScreenEdge * 2;
  ReadScreen();
  if (upperLeftBound && lowerRightBound) CalculateBounds();
}

void BoundedSmoothCameraFollow::ReadScreen() {
  if (engine::Camera* camera = cameraComponent.Get())
    screenHalfSize = {camera->aspect() * camera->orthographicSize, camera->orthographicSize};
}

// Needs both bounds. Moving them afterwards changes nothing here until this is called again. The
// half sizes are positive only while upperLeftBound lies left of and above lowerRightBound.
void BoundedSmoothCameraFollow::CalculateBounds() {
  const engine::Vector2 upperLeft = upperLeftBound->position().xy();
  const engine::Vector2 lowerRight = lowerRightBound->position().xy();
  center = (upperLeft + lowerRight) * 0.5f;
  boundsHalfSize = {center.x - upperLeft.x, upperLeft.y - center.y};
}

bool BoundedSmoothCameraFollow::HasTarget() {
  return target && target->sceneObject().activeInHierarchy() && upperLeftBound && lowerRightBound;
}

// HasTarget must hold, since target is used unchecked. The centre has z 0 and so has the mapped
// offset, which leaves offset.z as the camera's depth.
engine::Vector3 BoundedSmoothCameraFollow::GetTarget() {
  const engine::Vector2 p = target->position().xy() - center;
  return offset + engine::Vector3(center.x, center.y, 0) + GetCameraRelativePosition(p);
}

float BoundedSmoothCameraFollow::MapAxis(float p, float halfSize, float screenHalf, float axisMargin, float& abs,
                                         float& atBounds, float& max) {
  abs = std::fabs(p);
  // The camera offset at which the screen edge lies exactly one margin past the bound.
  atBounds = std::max(0.0f, halfSize + axisMargin - screenHalf);
  float mapped;
  if (atBounds <= 0) {
    max = 0;  // the screen covers the bounds and the margin on this axis
    mapped = 0;
  } else if (halfSize - atBounds <= 0) {
    // The margin reaches the screen half: no finite saturation; the limit of the mapping
    // for an unbounded maximum is the offset itself.
    if (!reportedMargin_) {
      engine::Log::Error("BoundedSmoothCameraFollow on \"" + sceneObject().Path() +
                         "\": the margin is as wide as the screen half or wider, so the bounds do not hold");
      reportedMargin_ = true;
    }
    // Set apart from the formula below, where an infinite maximum would give infinity over
    // infinity, which is not a number.
    max = INFINITY;
    mapped = abs;
  } else {
    // Chosen so that a target on the bound maps to atBounds. With halfSize 10, screenHalf 5 and
    // margin 1, atBounds is 6 and max is 10 * 6 / 4 = 15; a target at 10 gives 15 * 10 / 25 = 6,
    // and the screen edge shows 6 + 5 = 11.
    max = halfSize * atBounds / (halfSize - atBounds);
    mapped = max + abs > 0 ? max * abs / (max + abs) : 0;
  }
  return p < 0 ? -mapped : mapped;
}

engine::Vector3 BoundedSmoothCameraFollow::GetCameraRelativePosition(engine::Vector2 p) {
  if (!fixedCameraSize) ReadScreen();
  margin = doubleMarginFromScreenEdge * screenHalfSize.x;
  const float x =
      MapAxis(p.x, boundsHalfSize.x, screenHalfSize.x, margin.x, absPosition.x, positionAtBounds.x, hardMax.x);
  const float y =
      MapAxis(p.y, boundsHalfSize.y, screenHalfSize.y, margin.y, absPosition.y, positionAtBounds.y, hardMax.y);
  cameraPosition = {x, y, 0};
  return cameraPosition;
}

void BoundedSmoothCameraFollow::Fields(engine::FieldVisitor& v) {
  SmoothCameraFollowBase::Fields(v);
  v("target", target);
  v("upperLeftBound", upperLeftBound);
  v("lowerRightBound", lowerRightBound);
  v("marginFromScreenEdge", marginFromScreenEdge);
  v("fixedCameraSize", fixedCameraSize);
}

ENGINE_REGISTER_TYPE(BoundedSmoothCameraFollow, "Zorvo.BoundedSmoothCameraFollow");

}  // namespace Zorvo
