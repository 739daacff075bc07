#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// Scales a list entry by its distance from the canvas's centre along x, each frame: 1 at
/// the centre, falling along a half cosine to `scaleOffZero` at `sqrScalingDistance` (a
/// plain distance despite its name) and beyond; optionally it also shifts the entry by a
/// share of that distance.
class MagnifyAtCenter : public ZorvoUIBehaviour {
 public:
  float scaleOffZero = 0;
  float sqrScalingDistance = 0;
  bool shouldOffsetByDistance = true;
  float distanceOffsetFactor = 0;
  float maxDistanceOffset = 0;
  /// Measures the parent's position instead of its own.
  bool useParentPosition = true;

  /// The scale at distance `distance` from the centre.
  float ScaleAt(float distance) const;
  /// Takes the parent and applies the offset once.
  void OnCreate() override;
  /// Scales (and offsets) the element.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// The combined anchored x of the measured element.
  float MeasuredX();
  void ApplyOffset(float x);

  engine::Ref<engine::RectTransform> parentTransform;
};

}  // namespace Zorvo
