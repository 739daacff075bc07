#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Zorvo {

/// A parallax layer: it follows the target's movement since its creation scaled per axis
/// by `parallaxFactor` (0 keeps it still, 1 moves it with the target), after every
/// per-frame step. Without a target it stays where it is.
class Parallaxer : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 parallaxFactor{0, 0, 0};
  /// Scale the children's world positions by (1 − factor) when created.
  bool scaleChildrenPositionsOnStart = true;
  /// Computed when created: the start position less the target's position, and the start position.
  engine::Vector3 offset;
  engine::Vector3 startPosition;

  /// Notes the start position and the offset to the target; scales the children when asked.
  void OnCreate() override;
  /// The position update.
  void OnLateUpdate() override;
  /// Sets the position from the target's now.
  void UpdateNow();
  /// Multiplies every direct child's world position per axis by (1 − parallaxFactor).
  void ScaleChildrenPositions();
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
