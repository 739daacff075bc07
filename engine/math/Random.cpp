#include "engine/math/Random.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/PerWorld.h"

namespace engine {
namespace {

Random::State& GlobalState() {
  // Each world starts the sequence a fresh process starts.
  static PerWorld<Random::State> state([] {
    Random::State s{};
    uint32_t x = 0x1234567u;
    for (auto& word : s) {
      word = x;
      x = 1812433253u * x + 1u;
    }
    return s;
  });
  return *state;
}

}  // namespace

void Random::InitState(int32_t seed) {
  // Each word follows from the one before by the Mersenne-Twister seeding recurrence,
  // so neighbouring seeds still give unrelated sequences after a few draws.
  State& s = GlobalState();
  uint32_t x = static_cast<uint32_t>(seed);
  for (auto& word : s) {
    word = x;
    x = 1812433253u * (x ^ (x >> 30)) + 1u;
  }
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[3] = 1;
}

Random::State Random::GetState() { return GlobalState(); }

void Random::SetState(const State& state) {
  if ((state[0] | state[1] | state[2] | state[3]) == 0)
    throw std::invalid_argument("Random::SetState: the state must not be all zero");
  GlobalState() = state;
}

uint32_t Random::NextUInt() {
  State& s = GlobalState();
  uint32_t t = s[0] ^ (s[0] << 11);
  s[0] = s[1];
  s[1] = s[2];
  s[2] = s[3];
  s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
  return s[3];
}

float Random::value() {
  // 23 bits spread over [0, 1] with both ends reachable.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (min == max) return min;
  if (min < max) {
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(static_cast<int64_t>(min) + NextUInt() % span);
  }
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
  return static_cast<int32_t>(static_cast<int64_t>(min) - NextUInt() % span);
}

float Random::Range(float min, float max) {
  float t = value();
  return min + (max - min) * t;
}

Vector2 Random::insideUnitCircle() {
  // Angle and square-rooted radius give a uniform density over the disc.
  float angle = value() * 6.28318530718f;
  float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
