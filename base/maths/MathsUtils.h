#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace Zorvo {

/// How a value is brought to a whole number.
enum class RoundingMethod { Ceil = 0, Round = 1, Floor = 2 };
namespace detail {
inline constexpr engine::EnumMember<RoundingMethod> kRoundingMethodMembers[] = {
    {"Ceil", RoundingMethod::Ceil}, {"Round", RoundingMethod::Round}, {"Floor", RoundingMethod::Floor}};
}  // namespace detail
constexpr std::span<const engine::EnumMember<RoundingMethod>> EnumMembers(RoundingMethod) {
  return detail::kRoundingMethodMembers;
}

/// How a value compares with a threshold, for settings that choose a test.
enum class Comparison { LessThan = 0, LessThanOrEqual = 1, Equal = 2, GreaterThan = 3, GreaterThanOrEqual = 4 };
namespace detail {
inline constexpr engine::EnumMember<Comparison> kComparisonMembers[] = {
    {"LessThan", Comparison::LessThan},
    {"LessThanOrEqual", Comparison::LessThanOrEqual},
    {"Equal", Comparison::Equal},
    {"GreaterThan", Comparison::GreaterThan},
    {"GreaterThanOrEqual", Comparison::GreaterThanOrEqual}};
}  // namespace detail
constexpr std::span<const engine::EnumMember<Comparison>> EnumMembers(Comparison) { return detail::kComparisonMembers; }

/// A float range with both bounds inclusive, drawn from by RandomUtils (volume, pitch, pan).
struct RangedFloat {
  float minValue = 0;
  float maxValue = 0;

  /// Both bounds 0.
  RangedFloat() = default;
  /// Both bounds set to `value`.
  explicit RangedFloat(float value) : minValue(value), maxValue(value) {}
  /// The bounds given, both inclusive.
  RangedFloat(float minValue, float maxValue) : minValue(minValue), maxValue(maxValue) {}

  /// A uniform random float in [minValue, maxValue] from the engine's generator.
  float Random() const;

  void Fields(engine::FieldVisitor& v) {
    v("minValue", minValue);
    v("maxValue", maxValue);
  }
};

/// The framework's maths toolbox: 2D angles (degrees unless said otherwise), rotations
/// and slopes, channel-wise vector arithmetic, transform setters, rounding (halves to
/// even), tolerance compares, hexadecimal colours and a keyed binary search; the range
/// value types and the one-variable formulas. Pure functions, except the transform
/// setters (main thread).
class MathsUtils {
 public:
  /// Degrees per radian and radians per degree, in single precision.
  static constexpr float RAD_TO_DEG = 57.29578f;
  static constexpr float DEG_TO_RAD = 0.017453292f;

  /// An inclusive float range.
  struct FloatRange {
    float min = 0;
    float max = 0;
    /// min + (max - min)·t with t clamped to [0, 1].
    float Lerp(float t) const;
    /// The value clamped to [min, max] (below min gives min, else above max gives max).
    float Clamp(float value) const;
    bool IsInRange(float value) const { return min <= value && value <= max; }
    void Fields(engine::FieldVisitor& v) {
      v("min", min);
      v("max", max);
    }
  };

  /// An inclusive int range (RandomUtils draws from it with the maximum excluded).
  struct IntRange {
    int min = 0;
    int max = 0;
    /// min + (max - min)·t with t clamped to [0, 1], as a float.
    float Lerp(float t) const;
    int Clamp(int value) const { return value < min ? min : (value > max ? max : value); }
    bool IsInRange(int value) const { return min <= value && value <= max; }
    void Fields(engine::FieldVisitor& v) {
      v("min", min);
      v("max", max);
    }
  };

  /// A range per axis.
  struct Vector2Range {
    engine::Vector2 min;
    engine::Vector2 max;
    engine::Vector2 Clamp(engine::Vector2 value) const;
    engine::Vector2 Lerp(float t) const;
    void Fields(engine::FieldVisitor& v) {
      v("min", min);
      v("max", max);
    }
  };

  /// A one-variable formula whose result is rounded by `rounding`.
  class Formula {
   public:
    enum class RoundingMethod { None = 0, Round = 1, RoundDown = 2, RoundUp = 3 };

    virtual ~Formula() = default;
    /// The formula's value, unrounded.
    virtual float _GetValue(float x) const = 0;
    /// _GetValue(x) rounded by `rounding`.
    float GetValue(float x) const;

    RoundingMethod rounding = RoundingMethod::None;

    /// Defined out of line: the enumeration's name table follows the class.
    virtual void Fields(engine::FieldVisitor& v);
  };

  /// baseValue + slope·x.
  class LinearFormula : public Formula {
   public:
    float baseValue = 0;
    float slope = 0;
    float _GetValue(float x) const override { return baseValue + slope * x; }
    void Fields(engine::FieldVisitor& v) override;
  };

  /// baseValue + x·x·slope (a quadratic in x).
  class ExponentFormula : public Formula {
   public:
    float baseValue = 0;
    float slope = 0;
    float _GetValue(float x) const override { return baseValue + x * x * slope; }
    void Fields(engine::FieldVisitor& v) override;
  };

  /// a / (b + c^(-x)) + d·x.
  class SigmoidFormula : public Formula {
   public:
    float a = 0, b = 0, c = 0, d = 0;
    float _GetValue(float x) const override;
    void Fields(engine::FieldVisitor& v) override;
  };

  // ---- angles and directions ----
  /// atan2(y, x) in degrees, in (-180, 180].
  static float GetAngle(engine::Vector2 direction);
  /// GetAngle(direction) - GetAngle(axis), brought into (-180, 180] by one correction.
  static float GetAngle(engine::Vector2 direction, engine::Vector2 axis);
  /// `v` turned counter-clockwise by `radians`; exactly `v` for an angle of exactly 0.
  static engine::Vector2 Rotate(engine::Vector2 v, float radians);
  static engine::Vector2 RotateInDegrees(engine::Vector2 v, float degrees);
  /// The unit vector (1, 0) turned by the angle in degrees.
  static engine::Vector2 AngleToVector(float degrees);
  /// tan of the angle in degrees; ±infinity when the angle is near-equal to ±90.
  static float AngleToSlope(float angle);
  /// y / x; ±infinity (by the sign of y, +infinity for 0) when x is near-equal to 0.
  static float DirectionToSlope(engine::Vector2 direction);
  static float DirectionToSlope(engine::Vector3 direction);
  /// (y, -x).
  static engine::Vector2 GetPerpendicularCW(engine::Vector2 v);
  /// v.y·point.x - v.x·point.y: positive clockwise of v, negative counter-clockwise.
  static float PointDirection(engine::Vector2 v, engine::Vector2 point);
  /// `v` normalised (a near-zero vector gives zero) times `magnitude`.
  static engine::Vector2 GetWithMagnitude(engine::Vector2 v, float magnitude);
  static engine::Vector3 GetWithMagnitude(engine::Vector3 v, float magnitude);

  // ---- channel-wise vector operations ----
  static engine::Vector3 MultiplyChannels(engine::Vector3 lhs, engine::Vector3 rhs);
  /// x and y multiplied, z of lhs kept.
  static engine::Vector3 MultiplyChannels(engine::Vector3 lhs, engine::Vector2 rhs);
  static engine::Vector2 MultiplyChannels(engine::Vector2 lhs, engine::Vector2 rhs);
  static engine::Vector2 MultiplyChannels(engine::Vector2 lhs, float x, float y);
  static engine::Vector3 MultiplyChannels(engine::Vector3 lhs, float x, float y);
  static engine::Vector3 MultiplyChannels(engine::Vector3 lhs, float x, float y, float z);
  /// Per channel; a zero divisor gives infinity or not-a-number.
  static engine::Vector2 DivideChannels(engine::Vector2 lhs, engine::Vector2 rhs);
  static engine::Vector2 ClampChannels(engine::Vector2 value, engine::Vector2 min, engine::Vector2 max);
  static engine::Vector3 ClampChannels(engine::Vector3 value, engine::Vector3 min, engine::Vector3 max);
  static engine::Vector2 Abs(engine::Vector2 v);

  // ---- transform setters (each replaces the named channels and keeps the rest) ----
  /// World position x and y.
  static void Set(engine::Transform& transform, engine::Vector2 value);
  static void SetX(engine::Transform& transform, float x);
  static void SetY(engine::Transform& transform, float y);
  static void SetZ(engine::Transform& transform, float z);
  /// Local position x and y.
  static void SetLocal(engine::Transform& transform, engine::Vector2 value);
  static void SetLocalX(engine::Transform& transform, float x);
  static void SetLocalY(engine::Transform& transform, float y);
  static void SetLocalZ(engine::Transform& transform, float z);
  /// The x or the y of a UI rect's anchored position.
  static void SetAnchoredX(engine::RectTransform& rect, float x);
  static void SetAnchoredY(engine::RectTransform& rect, float y);
  /// Local scale (value, value, value).
  static void SetScale(engine::Transform& transform, float value);
  static void SetScaleX(engine::Transform& transform, float x);
  static void SetScaleY(engine::Transform& transform, float y);
  static void SetScaleZ(engine::Transform& transform, float z);
  /// The world rotation about z, in degrees.
  static void SetZRotation(engine::Transform& transform, float degrees);
  /// The local rotation about z, in degrees.
  static void SetLocalZRotation(engine::Transform& transform, float degrees);
  /// Local position (0, 0, 0), no rotation, scale (1, 1, 1).
  static void ResetTransform(engine::Transform& transform);

  // ---- numbers ----
  /// Rounded to `digits` decimals, halves to even, in single precision (1.25 to 1 digit is 1.2).
  static float Round(float value, int digits);
  /// Ceil: ceiling; Floor: floor; Round and any other value: nearest, halves to even.
  static float Round(float value, RoundingMethod roundingMethod);
  /// multiple × ceiling(value / multiple); ArgumentError for a multiple of 0 or a result
  /// beyond the int range.
  static int CeilToMultiple(float value, int multiple);
  /// multiple × floor(value / multiple); errors as CeilToMultiple.
  static int FloorToMultiple(float value, int multiple);
  /// |lhs - rhs| ≤ precision.
  static bool Approximately(float lhs, float rhs, float precision);
  /// The squared distance ≤ precision (the precision itself, not its square).
  static bool Approximately(engine::Vector2 lhs, engine::Vector2 rhs, float precision);
  static bool Approximately3(engine::Vector3 lhs, engine::Vector3 rhs, float precision);
  /// The remainder truncated towards zero, plus m when negative: in [0, m) for m > 0.
  /// ArgumentError for m = 0.
  static int Mod(int x, int m);
  /// rhs when lhs < rhs, else lhs (a NaN lhs is returned as is); Min the other way round.
  static uint32_t Max(uint32_t lhs, uint32_t rhs) { return lhs < rhs ? rhs : lhs; }
  static double Max(double lhs, double rhs) { return lhs < rhs ? rhs : lhs; }
  static uint32_t Min(uint32_t lhs, uint32_t rhs) { return lhs > rhs ? rhs : lhs; }
  static double Min(double lhs, double rhs) { return lhs > rhs ? rhs : lhs; }
  /// A colour from "RRGGBB" or "RRGGBBAA", after a leading "Ox" (capital O) or "#";
  /// std::invalid_argument for text shorter than 6 characters or not hexadecimal.
  static engine::Color HexToColor(std::string_view hex);
  /// 8 upper-case hexadecimal digits RRGGBBAA of the colour's 8-bit channels.
  static std::string ToHex(engine::Color color);

  /// The index of an element whose key equals `value` in items sorted ascending by key,
  /// or -1. With duplicate keys, whichever equal element the halving meets first.
  template <class T, class K, class GetKey>
  static int BinarySearch(std::span<const T> items, const K& value, GetKey GetValue) {
    int lo = 0, hi = static_cast<int>(items.size()) - 1;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      const auto& key = GetValue(items[static_cast<std::size_t>(mid)]);
      if (value == key) return mid;
      if (value < key)
        hi = mid - 1;
      else
        lo = mid + 1;
    }
    return -1;
  }
  template <class T, class K, class GetKey>
  static int BinarySearch(const std::vector<T>& items, const K& value, GetKey GetValue) {
    return BinarySearch(std::span<const T>(items), value, GetValue);
  }
};

namespace detail {
using FormulaRounding = MathsUtils::Formula::RoundingMethod;
inline constexpr engine::EnumMember<FormulaRounding> kFormulaRoundingMembers[] = {
    {"None", FormulaRounding::None},
    {"Round", FormulaRounding::Round},
    {"RoundDown", FormulaRounding::RoundDown},
    {"RoundUp", FormulaRounding::RoundUp}};
}  // namespace detail
/// Found through the enumeration's enclosing namespace.
constexpr std::span<const engine::EnumMember<MathsUtils::Formula::RoundingMethod>> EnumMembers(
    MathsUtils::Formula::RoundingMethod) {
  return detail::kFormulaRoundingMembers;
}

}  // namespace Zorvo
