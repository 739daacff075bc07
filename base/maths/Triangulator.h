#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace Zorvo {

/// Splits a simple 2D polygon (its points in order around the outline) into triangles by
/// ear clipping. Works on a copy of the points taken by the constructor.
class Triangulator {
 public:
  /// Copies the polygon's points.
  explicit Triangulator(std::vector<engine::Vector2> points) : m_points(std::move(points)) {}

  /// Point indices, three per triangle: every ear found counter-clockwise, then the whole
  /// list reversed. Fewer than 3 points give none; a polygon that is not simple (a
  /// repeated point, a self-crossing) stops when no ear is left and gives the triangles
  /// found so far, in the order found.
  std::vector<int> Triangulate() const;
  /// The signed area: positive for a counter-clockwise polygon (x right, y up).
  float Area() const;

 private:
  bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
  static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 P);

  std::vector<engine::Vector2> m_points;
};

}  // namespace Zorvo
