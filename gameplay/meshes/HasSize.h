#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace Zorvo {

/// Gives its object a size in world units, placed by `pivot`, and reports it as a
/// rectangle of the UI canvas.
class HasSize : public ZorvoBehaviour {
 public:
  /// The point of the rectangle at the object's position, as a fraction of `size`.
  engine::Vector2 pivot{0.5f, 0.5f};
  /// World units.
  engine::Vector2 size{0, 0};

  /// The object's rectangle in UI canvas coordinates (UIUtils::WorldToCanvasPosition of
  /// its corners); DeadReferenceError without a main camera.
  engine::Rect GetUIRect() const;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
