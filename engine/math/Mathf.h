#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

/// Float helpers of the engine.
struct Mathf {
  /// Near-equality of floats: the difference is below the larger of 0.000001 times the
  /// larger magnitude and 8 times the smallest positive float.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
  }
  static float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
  static float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
};

}  // namespace engine
