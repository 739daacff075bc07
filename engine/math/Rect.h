#pragma once

#include "engine/math/Vector.h"

namespace engine {

class FieldVisitor;

/// An axis-aligned rectangle in a parent's space.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
  /// Its fields in data: {"x", "y", "width", "height"}.
  void Fields(FieldVisitor& v);
};

}  // namespace engine
