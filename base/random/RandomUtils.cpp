/*
 * Draws random values from the engine's global generator and can swap its state for a seeded one
 * and back. The saved state and its flag work as a pair: the state is meaningful only while the
 * flag is set. The normal draws build on one another, with the bounded form redrawing until a
 * value fits.
 */
#include "base/random/RandomUtils.h"

#include <cmath>

namespace Zorvo {

engine::PerWorld<bool> RandomUtils::keptState{false};
engine::PerWorld<engine::Random::State> RandomUtils::originalState;

engine::Random::State RandomUtils::OverrideSeed(int32_t seed) {
  // Only the first override saves: a second one reseeds but keeps the state from before the first,
  // so a single ResumeSeed undoes both.
  if (!keptState) {
    originalState = engine::Random::GetState();
    keptState = true;
  }
  engine::Random::InitState(seed);
  return *originalState;
}

void RandomUtils::ResumeSeed() {
  if (!keptState) return;
  engine::Random::SetState(*originalState);
  keptState = false;
}

// The draw can be exactly 0, so even a chance of 0 can come out true; a chance of 1 is true for
// every draw.
bool RandomUtils::RandBool(float trueChance) { return trueChance >= engine::Random::value(); }

uint32_t RandomUtils::Range(uint32_t minInclusive, uint32_t maxExclusive) {
  constexpr uint32_t kLimit = 1u << 31;
  // Larger bounds would turn negative in the casts to int32_t below.
  if (minInclusive >= kLimit || maxExclusive >= kLimit)
    throw ArgumentError("RandomUtils.Range needs bounds below 2^31, not " + std::to_string(minInclusive) + " and " +
                        std::to_string(maxExclusive));
  return static_cast<uint32_t>(
      engine::Random::Range(static_cast<int32_t>(minInclusive), static_cast<int32_t>(maxExclusive)));
}

int RandomUtils::Range(MathsUtils::IntRange range) { return engine::Random::Range(range.min, range.max); }

float RandomUtils::Range(MathsUtils::FloatRange range) { return engine::Random::Range(range.min, range.max); }

engine::Vector2 RandomUtils::Range(MathsUtils::Vector2Range range) {
  // Separate statements fix the order of the draws, so a seed reproduces the same pair.
  float x = engine::Random::Range(range.min.x, range.max.x);
  float y = engine::Random::Range(range.min.y, range.max.y);
  return {x, y};
}

// Takes two draws per attempt, so the generator advances by a varying amount. With u = v = 0.5, s
// is 0.5 and the result about 0.83.
float RandomUtils::RandomGaussian() {
  float u, v, s;
  do {
    u = 2 * engine::Random::value() - 1;
    v = 2 * engine::Random::value() - 1;
    s = u * u + v * v;
    // s = 0 would divide by zero (a NaN result): it is redrawn like s ≥ 1.
  } while (s >= 1 || s == 0);
  return u * std::sqrt(-2 * std::log(s) / s);
}

float RandomUtils::RandomGaussian(float mean, float sigma) { return mean + RandomGaussian() * sigma; }

float RandomUtils::GaussianRange(float minValue, float maxValue, float mean) {
  if (std::isnan(minValue) || std::isnan(maxValue) || std::isnan(mean))
    throw ArgumentError("GaussianRange got a NaN bound or mean");
  if (minValue > maxValue)
    throw ArgumentError("GaussianRange got a minimum " + std::to_string(minValue) + " above its maximum " +
                        std::to_string(maxValue));
  if (minValue == maxValue) {
    // Only one value lies in the range; redrawing would never land on it from a mean
    // above it. The draw is still taken, so the generator moves on as for any range.
    RandomGaussian();
    return minValue;
  }
  float result;
  do {
    float spread;
    // Runs again on each redraw, but a mean moved to the middle stays there and gives the same
    // spread.
    if (mean < minValue) {
      mean = (minValue + maxValue) / 2;
      spread = maxValue - mean;
    } else {
      spread = std::max(mean - minValue, maxValue - mean);
    }
    // Puts the farther bound three sigmas from the mean: for 0 to 10 around 4, spread is 6 and
    // sigma 2. A mean of 12 is kept, with sigma 4, and draws above 10 are redrawn.
    float sigma = spread / 3;
    result = mean + sigma * RandomGaussian();
  } while (!(minValue <= result && result <= maxValue));
  return result;
}

}  // namespace Zorvo
