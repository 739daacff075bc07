#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

/// The engine's one global pseudo-random generator (xorshift128). Every random draw of
/// the game goes through it, so seeding it makes a run repeatable. Main thread only.
class Random {
 public:
  /// The generator's whole state: four 32-bit words, never all zero.
  using State = std::array<uint32_t, 4>;

  /// Reseeds the generator from an int; the same seed always gives the same sequence.
  static void InitState(int32_t seed);
  static State GetState();
  /// Replaces the state; an all-zero state (which would only ever yield zeros) is rejected.
  static void SetState(const State& state);

  /// Uniform float in [0, 1], both ends included.
  static float value();
  /// Uniform int in [min, max): the maximum is excluded and min is returned when min == max.
  /// With min > max the result lies in (max, min].
  static int32_t Range(int32_t min, int32_t max);
  /// Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  /// A uniform point inside the unit disc.
  static Vector2 insideUnitCircle();
  /// The next raw 32-bit draw.
  static uint32_t NextUInt();
};

}  // namespace engine
