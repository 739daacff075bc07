#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// Sinks and tilts its object along a curved horizon as the target moves away along x:
/// each frame, with dx the target's x less its own world x, its local y becomes
/// `yAtZero` + dx² × `slope` and its rotation dx × `rotationSlope` (remainder of 360,
/// signed like dx). Without a target it stays as it is.
class HorizonSnapper : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Transform> target;
  float yAtZero = 0;
  float slope = 0;
  float rotationSlope = 0;

  /// Raises `yAtZero` by the object's world y less its local y.
  void OnCreate() override;
  /// The snap.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// HorizonSnapper for a UI element: with `offset` the target's anchored x less the x of
/// its own anchored positions summed up to the canvas, its anchored y becomes `yAtZero`
/// + offset² × `slope` and its rotation offset × `rotationSlope` (remainder of 360).
class UIHorizonSnapper : public ZorvoUIBehaviour {
 public:
  engine::Ref<engine::RectTransform> target;
  float yAtZero = 0;
  float slope = 0;
  float rotationSlope = 0;
  /// Computed each frame.
  float offset = 0;

  /// The snap.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
