#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips the graphics below it to its own rectangle, for drawing and for the pointer.
/// Clipping is by the axis-aligned bounds of the rectangle as drawn.
class RectMask2D : public Component {
 public:
  /// Turning on or off (with its object) reaches the canvas render list.
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
