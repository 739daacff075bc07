#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "base/maths/MathsUtils.h"
#include "engine/core/PerWorld.h"
#include "engine/data/Fields.h"
#include "engine/math/Random.h"

namespace Zorvo {

/// The framework's random toolbox over the engine's one global generator (it has none
/// of its own): a temporary reseed with restore, a biased coin, draws from the range
/// types, normal draws, in-place shuffles and uniform and weighted choice. Main thread
/// only: the generator and the saved state are process-wide.
///
/// The array forms (std::span, std::array, plain arrays) and the list forms
/// (std::vector) differ only in the message of an empty collection.
class RandomUtils {
 public:
  /// One weighted entry: `chance` is a weight, not a probability.
  template <class T>
  struct ValueWithChance {
    T value{};
    float chance = 0;
    void Fields(engine::FieldVisitor& v) {
      v("value", value);
      v("chance", chance);
    }
  };

  /// Saves the generator's state unless one is saved already, then reseeds it with
  /// `seed`; returns the saved state. Pair it with ResumeSeed on every path (SeedScope).
  static engine::Random::State OverrideSeed(int32_t seed);
  /// Restores and forgets the saved state; nothing when none is saved.
  static void ResumeSeed();

  /// OverrideSeed for the scope's life: ResumeSeed runs when it ends, exceptions included.
  class SeedScope {
   public:
    explicit SeedScope(int32_t seed) { OverrideSeed(seed); }
    ~SeedScope() { ResumeSeed(); }
    SeedScope(const SeedScope&) = delete;
    SeedScope& operator=(const SeedScope&) = delete;
  };

  /// True when `trueChance` ≥ a uniform draw in [0, 1].
  static bool RandBool(float trueChance);
  /// A uniform unsigned int in [minInclusive, maxExclusive); ArgumentError for a bound
  /// of 2^31 or more.
  static uint32_t Range(uint32_t minInclusive, uint32_t maxExclusive);
  /// A uniform int in [min, max): the maximum is excluded here.
  static int Range(MathsUtils::IntRange range);
  /// A uniform float in [min, max], both ends possible.
  static float Range(MathsUtils::FloatRange range);
  /// x drawn first in [min.x, max.x], then y in [min.y, max.y].
  static engine::Vector2 Range(MathsUtils::Vector2Range range);
  /// A standard normal value (Marsaglia's polar method); never NaN.
  static float RandomGaussian();
  /// mean + RandomGaussian() × sigma.
  static float RandomGaussian(float mean, float sigma);
  /// A normal value kept inside [minValue, maxValue] by redrawing, around `mean` (the
  /// middle of the range when mean < minValue). ArgumentError when minValue > maxValue
  /// or a value is NaN; a range of one value gives that value.
  static float GaussianRange(float minValue, float maxValue, float mean);

  /// Fisher-Yates from the end: count - 1 draws.
  template <class T>
  static void Shuffle(std::span<T> array) {
    for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) {
      int j = engine::Random::Range(0, i + 1);
      std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Shuffle(std::span<T>(list));
  }
  template <class T, std::size_t N>
  static void Shuffle(std::array<T, N>& array) {
    Shuffle(std::span<T>(array));
  }

  /// The element at a uniform index in [fromIndex, length); "ChooseRandom got empty
  /// array" when empty. Transient reference.
  template <class T>
  static const T& ChooseRandom(std::span<const T> array, int fromIndex) {
    return ChooseRandom(array, fromIndex, static_cast<int>(array.size()));
  }
  /// The element at a uniform index in [fromIndex, toIndex); IndexOutOfRangeError when
  /// the drawn index lies outside the array.
  template <class T>
  static const T& ChooseRandom(std::span<const T> array, int fromIndex, int toIndex) {
    if (array.empty()) throw InvalidOperationError("ChooseRandom got empty array");
    return Pick(array, fromIndex, toIndex);
  }
  template <class T, std::size_t N>
  static const T& ChooseRandom(const std::array<T, N>& array, int fromIndex) {
    return ChooseRandom(std::span<const T>(array), fromIndex);
  }
  template <class T, std::size_t N>
  static const T& ChooseRandom(const std::array<T, N>& array, int fromIndex, int toIndex) {
    return ChooseRandom(std::span<const T>(array), fromIndex, toIndex);
  }
  /// The list forms; "ChooseRandom got empty List" when empty.
  template <class T>
  static const T& ChooseRandom(const std::vector<T>& list, int fromIndex) {
    return ChooseRandom(list, fromIndex, static_cast<int>(list.size()));
  }
  template <class T>
  static const T& ChooseRandom(const std::vector<T>& list, int fromIndex, int toIndex) {
    if (list.empty()) throw InvalidOperationError("ChooseRandom got empty List");
    return Pick(std::span<const T>(list), fromIndex, toIndex);
  }
  /// The key at a uniform position in [fromIndex, count) of a dictionary's keys, in the
  /// dictionary's order.
  template <class Map>
    requires requires {
      typename Map::key_type;
      typename Map::mapped_type;
    }
  static const typename Map::key_type& ChooseRandom(const Map& keys, int fromIndex) {
    if (keys.empty()) throw InvalidOperationError("ChooseRandom got empty List");
    int index = engine::Random::Range(fromIndex, static_cast<int>(keys.size()));
    int position = 0;
    for (const auto& entry : keys)
      if (position++ == index) return entry.first;
    throw InvalidOperationError("ChooseRandom from key collection didn't choose anything");
  }

  /// An element of `array` chosen with the weight at the same index of `chances`, which
  /// must be as long. A weight of 0 is never chosen except as the last element, which a
  /// draw of exactly 1 (or all weights 0) gives.
  template <class T>
  static const T& ChooseRandom(std::span<const T> array, std::span<const float> chances) {
    if (array.empty()) throw InvalidOperationError("ChooseRandom with chances got empty array");
    if (chances.size() != array.size())
      throw ArgumentError("ChooseRandom with chances got " + std::to_string(chances.size()) + " chances for " +
                          std::to_string(array.size()) + " elements");
    return array[WeightedIndex(chances.size(), [&](std::size_t i) { return chances[i]; })];
  }
  template <class T>
  static const T& ChooseRandom(const std::vector<T>& array, const std::vector<float>& chances) {
    return ChooseRandom(std::span<const T>(array), std::span<const float>(chances));
  }
  /// The value of an entry chosen by its weight, by the same rule.
  template <class T>
  static const T& ChooseRandomWithChances(std::span<const ValueWithChance<T>> entries) {
    if (entries.empty()) throw InvalidOperationError("ChooseRandom with chances got empty array");
    return entries[WeightedIndex(entries.size(), [&](std::size_t i) { return entries[i].chance; })].value;
  }
  template <class T>
  static const T& ChooseRandomWithChances(const std::vector<ValueWithChance<T>>& entries) {
    return ChooseRandomWithChances(std::span<const ValueWithChance<T>>(entries));
  }

 private:
  template <class T>
  static const T& Pick(std::span<const T> items, int fromIndex, int toIndex) {
    int index = engine::Random::Range(fromIndex, toIndex);
    if (index < 0 || index >= static_cast<int>(items.size()))
      throw IndexOutOfRangeError("ChooseRandom drew index " + std::to_string(index) + " of " +
                                 std::to_string(items.size()) + " elements");
    return items[static_cast<std::size_t>(index)];
  }
  /// The first index at which the running remainder of sum × draw falls below 0; the last
  /// index when none does.
  template <class Weight>
  static std::size_t WeightedIndex(std::size_t count, Weight weight) {
    float sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += weight(i);
    float remainder = sum * engine::Random::value();
    for (std::size_t i = 0; i < count; ++i) {
      remainder -= weight(i);
      if (remainder < 0) return i;
    }
    return count - 1;
  }

  // The state OverrideSeed put aside, for ResumeSeed; a new world has none.
  static engine::PerWorld<bool> keptState;
  static engine::PerWorld<engine::Random::State> originalState;
};

}  // namespace Zorvo
