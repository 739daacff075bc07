#pragma once

#include "gameplay/camera/SmoothCameraFollowBase.h"

namespace Zorvo {

/// Follows a transform inside a rectangle of bounds: the camera's offset from the
/// bounds' centre grows with the target's and saturates, so that with the target on a
/// bound the screen edge shows the bound plus a margin, and the camera never goes past
/// `hardMax`. On an axis where the screen already covers the bounds and margin the camera
/// stays on the centre. A margin as wide as the screen half or more leaves nothing to
/// saturate at: the camera then follows the target's offset as it is, and the mistake
/// is logged once.
class BoundedSmoothCameraFollow : public SmoothCameraFollowBase {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> upperLeftBound;
  engine::Ref<engine::Transform> lowerRightBound;
  /// Fractions of the screen's half width kept beyond the bounds (each axis uses the half width).
  engine::Vector2 marginFromScreenEdge;
  /// Keep the screen size taken when started instead of reading the camera each frame.
  bool fixedCameraSize = false;

  // Computed, not stored in scenes.
  engine::Vector2 center;
  engine::Vector2 boundsHalfSize;
  engine::Vector2 doubleMarginFromScreenEdge;
  engine::Vector2 absPosition;
  engine::Vector2 screenHalfSize;
  engine::Vector2 margin;
  engine::Vector2 positionAtBounds;
  engine::Vector2 hardMax;
  engine::Vector3 cameraPosition;

  /// The bounds' centre and half size from the two bound transforms.
  void CalculateBounds();
  /// The camera's offset from the centre for a target offset `p` from the centre.
  engine::Vector3 GetCameraRelativePosition(engine::Vector2 p);
  engine::Vector3 GetTarget() override;
  /// The target and both bounds exist and the target's object is active in the hierarchy.
  bool HasTarget() override;

  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void _SetTarget(engine::Ref<engine::Transform> newTarget) override { target = std::move(newTarget); }

 private:
  /// The saturating mapping on one axis.
  float MapAxis(float p, float halfSize, float screenHalf, float axisMargin, float& abs, float& atBounds, float& max);
  void ReadScreen();
  bool reportedMargin_ = false;
};

}  // namespace Zorvo
