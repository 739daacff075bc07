#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

/// A 2D affine map with a z offset and z scale, in double precision: world = M * local.
struct Affine2D {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

  /// This map after `o` (this * o).
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, sz * o.sz,         sz * o.tz + tz};
  }
  /// Maps a point.
  Vector3 Apply(Vector3 p) const {
    return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty),
            static_cast<float>(sz * p.z + tz)};
  }
  /// Maps a direction (no translation).
  Vector3 ApplyVector(Vector3 v) const {
    return {static_cast<float>(a * v.x + c * v.y), static_cast<float>(b * v.x + d * v.y), static_cast<float>(sz * v.z)};
  }
  /// Maps a point back; a map that collapses the space (a zero scale) leaves it as it is.
  Vector3 Invert(Vector3 p) const {
    double det = a * d - b * c;
    if (std::abs(det) < 1e-12 || std::abs(sz) < 1e-12) return p;
    double x = p.x - tx, y = p.y - ty;
    return {static_cast<float>((d * x - c * y) / det), static_cast<float>((-b * x + a * y) / det),
            static_cast<float>((p.z - tz) / sz)};
  }
};

}  // namespace engine
