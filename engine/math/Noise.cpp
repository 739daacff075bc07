/*
 * Provides repeatable 2D gradient noise and a spring-like smoothing step. Perlin hashes the four
 * corners of a grid cell through a fixed table and blends their gradients; SmoothDamp keeps its
 * state in the caller's velocity.
 */
#include "engine/math/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

/// A fixed permutation of 0..255 (made once from a fixed linear-congruential sequence),
/// doubled so lookups need no wrap.
const std::array<int, 512>& Permutation() {
  static const std::array<int, 512> table = [] {
    std::array<int, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = i;
    uint32_t state = 0x2545F491u;
    // Shuffles from the top down, swapping each slot with one at or below it, so p stays a
    // permutation. Changing a constant here changes the noise pattern.
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      std::swap(p[static_cast<std::size_t>(i)], p[(state >> 8) % static_cast<uint32_t>(i + 1)]);
    }
    std::array<int, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i & 255)];
    return doubled;
  }();
  return table;
}

// Eases 0 to 1 with zero slope at both ends, so neighbouring cells join smoothly; 0.5 stays 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float Noise::Perlin(float x, float y) {
  const auto& p = Permutation();
  float fx = std::floor(x), fy = std::floor(y);
  // The mask also wraps negative cells, -1 to 255, so the pattern repeats after 256 units. The
  // largest table index below is 255 + 255 + 1 = 511, the last entry.
  int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  float dx = x - fx, dy = y - fy;
  float u = Fade(dx), v = Fade(dy);
  auto at = [&](int i) { return p[static_cast<std::size_t>(i)]; };
  int aa = at(at(xi) + yi), ab = at(at(xi) + yi + 1), ba = at(at(xi + 1) + yi), bb = at(at(xi + 1) + yi + 1);
  float x1 = Gradient(aa, dx, dy) + u * (Gradient(ba, dx - 1, dy) - Gradient(aa, dx, dy));
  float x2 = Gradient(ab, dx, dy - 1) + u * (Gradient(bb, dx - 1, dy - 1) - Gradient(ab, dx, dy - 1));
  float n = x1 + v * (x2 - x1);  // about -1 to 1
  // At whole coordinates n is 0, which gives 0.5.
  return std::clamp((n + 1) * 0.5f, 0.0f, 1.0f);
}

// Moves current toward target like a critically damped spring. Pass the same velocity variable on
// each call. From 0 to 10 at rest, with smoothTime 1, deltaTime 0.5 and ample maxSpeed, the result
// is about 2.63 and velocity about 7.37.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits the gap the spring sees: maxSpeed 10 and smoothTime 0.5 allow 5 units. The target is
  // moved to match, and originalTarget is kept for the overshoot test.
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never past the target.
  if ((originalTarget - current > 0) == (result > originalTarget)) {
    result = originalTarget;
    velocity = (result - originalTarget) / deltaTime;
  }
  return result;
}

}  // namespace engine
