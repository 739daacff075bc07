#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips the graphics below it to its own rectangle, for drawing and for the pointer.
/// Clipping is by the axis-aligned bounds of the rectangle as drawn.
class RectMask2D : public Component {
 public:
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
