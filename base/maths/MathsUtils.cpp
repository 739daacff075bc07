/*
 * Implements stateless helpers for ranges, formulas, 2D angles, vectors, transforms, rounding and
 * colour text. A formula passes its derived class's raw value through a shared rounding step,
 * which uses the same half-to-even Round as the other rounding helpers. Angle functions convert to
 * radians only around the trigonometric calls and fold results into one turn. Transform setters
 * read the current vector, replace the named channels and write the whole vector back. Integer and
 * colour conversions check their input and throw rather than return a wrong value.
 */
#include "base/maths/MathsUtils.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/collections/CollectionErrors.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"

namespace Zorvo {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

float RangedFloat::Random() const { return engine::Random::Range(minValue, maxValue); }

// ---- ranges ----

float MathsUtils::FloatRange::Lerp(float t) const { return min + (max - min) * Mathf::Clamp01(t); }

// A NaN fails both comparisons and comes back unchanged.
float MathsUtils::FloatRange::Clamp(float value) const { return value < min ? min : (value > max ? max : value); }

// The result keeps its fraction: from 0 to 3 at t = 0.5 it is 1.5.
float MathsUtils::IntRange::Lerp(float t) const {
  return static_cast<float>(min) + static_cast<float>(max - min) * Mathf::Clamp01(t);
}

Vector2 MathsUtils::Vector2Range::Clamp(Vector2 value) const { return ClampChannels(value, min, max); }

Vector2 MathsUtils::Vector2Range::Lerp(float t) const {
  t = Mathf::Clamp01(t);
  return {min.x + (max.x - min.x) * t, min.y + (max.y - min.y) * t};
}

// ---- formulas ----

float MathsUtils::Formula::GetValue(float x) const {
  // RoundingMethod here is the enum nested in Formula, not the one at namespace level, and their
  // numbers differ. A raw 2.5 becomes 2 with Round (half to even), 2 with RoundDown and 3 with
  // RoundUp.
  float value = _GetValue(x);
  switch (rounding) {
    case RoundingMethod::Round: return MathsUtils::Round(value, 0);
    case RoundingMethod::RoundDown: return std::floor(value);
    case RoundingMethod::RoundUp: return std::ceil(value);
    default: return value;
  }
}

void MathsUtils::Formula::Fields(engine::FieldVisitor& v) { v("rounding", rounding); }

void MathsUtils::LinearFormula::Fields(engine::FieldVisitor& v) {
  // The base goes first, so "rounding" is visited ahead of the formula's own fields.
  Formula::Fields(v);
  v("baseValue", baseValue);
  v("slope", slope);
}

void MathsUtils::ExponentFormula::Fields(engine::FieldVisitor& v) {
  Formula::Fields(v);
  v("baseValue", baseValue);
  v("slope", slope);
}

// With a = 10, b = 1, c = 2 and d = 0, x = 0 gives 10 / (1 + 1) = 5 and x = 3 gives 10 / 1.125,
// about 8.89. A negative c with a fractional x gives NaN.
float MathsUtils::SigmoidFormula::_GetValue(float x) const { return a / (b + std::pow(c, -x)) + d * x; }

void MathsUtils::SigmoidFormula::Fields(engine::FieldVisitor& v) {
  Formula::Fields(v);
  v("a", a);
  v("b", b);
  v("c", c);
  v("d", d);
}

// ---- angles and directions ----

namespace {

// Adds or subtracts one turn at most, so the input must lie within (-540, 540]. The difference of
// two angles in (-180, 180] stays inside ±360 and therefore fits. Exactly -180 becomes 180, which
// leaves one form for a half turn.
float IntoHalfTurn(float angle) {
  if (angle > 180)
    angle -= 360;
  else if (angle <= -180)
    angle += 360;
  return angle;
}

}  // namespace

float MathsUtils::GetAngle(Vector2 direction) {
  // The fold matters when y is negative zero and x is negative: atan2 then gives -180, which
  // becomes 180.
  return IntoHalfTurn(std::atan2(direction.y, direction.x) * RAD_TO_DEG);
}

float MathsUtils::GetAngle(Vector2 direction, Vector2 axis) {
  // For a direction at 170 and an axis at -170 the difference is 340, which folds to -20.
  return IntoHalfTurn(GetAngle(direction) - GetAngle(axis));
}

Vector2 MathsUtils::Rotate(Vector2 v, float radians) {
  if (radians == 0) return v;
  float cos = std::cos(radians), sin = std::sin(radians);
  // Both components need the original x and y, so they are computed together and not assigned back
  // to v one at a time.
  return {cos * v.x - sin * v.y, cos * v.y + sin * v.x};
}

Vector2 MathsUtils::RotateInDegrees(Vector2 v, float degrees) { return Rotate(v, degrees * DEG_TO_RAD); }

Vector2 MathsUtils::AngleToVector(float degrees) { return RotateInDegrees({1, 0}, degrees); }

float MathsUtils::AngleToSlope(float angle) {
  // The radians for 90 degrees are not exact in single precision, so tan would return a large
  // finite number instead of infinity.
  if (Mathf::Approximately(angle, 90)) return std::numeric_limits<float>::infinity();
  if (Mathf::Approximately(angle, -90)) return -std::numeric_limits<float>::infinity();
  return std::tan(angle * DEG_TO_RAD);
}

float MathsUtils::DirectionToSlope(Vector2 direction) {
  if (Mathf::Approximately(direction.x, 0))
    return direction.y >= 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return direction.y / direction.x;
}

float MathsUtils::DirectionToSlope(Vector3 direction) { return DirectionToSlope(direction.xy()); }

Vector2 MathsUtils::GetPerpendicularCW(Vector2 v) { return {v.y, -v.x}; }

// This is the dot product of GetPerpendicularCW(v) with point. For v = (0, 1) and point = (1, 0)
// it is 1, so the point lies clockwise.
float MathsUtils::PointDirection(Vector2 v, Vector2 point) { return v.y * point.x - v.x * point.y; }

Vector2 MathsUtils::GetWithMagnitude(Vector2 v, float magnitude) { return v.Normalized() * magnitude; }

Vector3 MathsUtils::GetWithMagnitude(Vector3 v, float magnitude) {
  // The engine's rule for normalising: a vector shorter than 1e-5 gives zero.
  float length = v.Magnitude();
  // The length test also prevents a division by zero. A negative magnitude reverses the direction.
  return length > 1e-5f ? v / length * magnitude : Vector3{};
}

// ---- channel-wise vector operations ----

Vector3 MathsUtils::MultiplyChannels(Vector3 lhs, Vector3 rhs) { return {lhs.x * rhs.x, lhs.y * rhs.y, lhs.z * rhs.z}; }
Vector3 MathsUtils::MultiplyChannels(Vector3 lhs, Vector2 rhs) { return {lhs.x * rhs.x, lhs.y * rhs.y, lhs.z}; }
Vector2 MathsUtils::MultiplyChannels(Vector2 lhs, Vector2 rhs) { return {lhs.x * rhs.x, lhs.y * rhs.y}; }
Vector2 MathsUtils::MultiplyChannels(Vector2 lhs, float x, float y) { return {lhs.x * x, lhs.y * y}; }
Vector3 MathsUtils::MultiplyChannels(Vector3 lhs, float x, float y) { return {lhs.x * x, lhs.y * y, lhs.z}; }
Vector3 MathsUtils::MultiplyChannels(Vector3 lhs, float x, float y, float z) {
  return {lhs.x * x, lhs.y * y, lhs.z * z};
}
Vector2 MathsUtils::DivideChannels(Vector2 lhs, Vector2 rhs) { return {lhs.x / rhs.x, lhs.y / rhs.y}; }

namespace {
// The minimum is tested first, so it wins for a value below both bounds if they are reversed. A
// NaN passes through.
float ClampOne(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
}  // namespace

Vector2 MathsUtils::ClampChannels(Vector2 value, Vector2 min, Vector2 max) {
  return {ClampOne(value.x, min.x, max.x), ClampOne(value.y, min.y, max.y)};
}
Vector3 MathsUtils::ClampChannels(Vector3 value, Vector3 min, Vector3 max) {
  return {ClampOne(value.x, min.x, max.x), ClampOne(value.y, min.y, max.y), ClampOne(value.z, min.z, max.z)};
}
Vector2 MathsUtils::Abs(Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

// ---- transform setters ----

namespace {

/// The vector with one channel (0 x, 1 y, 2 z) replaced.
Vector3 WithChannel(Vector3 v, int channel, float value) {
  (channel == 0 ? v.x : channel == 1 ? v.y : v.z) = value;
  // The parameter is a copy, so the caller's vector is untouched and the setters must write the
  // returned one back.
  return v;
}

}  // namespace

// Writes x and y in a single SetPosition call, where SetX followed by SetY would move the
// transform twice.
void MathsUtils::Set(engine::Transform& t, Vector2 value) { t.SetPosition({value.x, value.y, t.position().z}); }
void MathsUtils::SetX(engine::Transform& t, float x) { t.SetPosition(WithChannel(t.position(), 0, x)); }
void MathsUtils::SetY(engine::Transform& t, float y) { t.SetPosition(WithChannel(t.position(), 1, y)); }
void MathsUtils::SetZ(engine::Transform& t, float z) { t.SetPosition(WithChannel(t.position(), 2, z)); }
void MathsUtils::SetLocal(engine::Transform& t, Vector2 value) {
  t.SetLocalPosition({value.x, value.y, t.localPosition().z});
}
void MathsUtils::SetLocalX(engine::Transform& t, float x) { t.SetLocalPosition(WithChannel(t.localPosition(), 0, x)); }
void MathsUtils::SetLocalY(engine::Transform& t, float y) { t.SetLocalPosition(WithChannel(t.localPosition(), 1, y)); }
void MathsUtils::SetLocalZ(engine::Transform& t, float z) { t.SetLocalPosition(WithChannel(t.localPosition(), 2, z)); }
void MathsUtils::SetAnchoredX(engine::RectTransform& rect, float x) {
  rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}
void MathsUtils::SetAnchoredY(engine::RectTransform& rect, float y) {
  rect.SetAnchoredPosition({rect.anchoredPosition().x, y});
}
void MathsUtils::SetScale(engine::Transform& t, float value) { t.SetLocalScale({value, value, value}); }
void MathsUtils::SetScaleX(engine::Transform& t, float x) { t.SetLocalScale(WithChannel(t.localScale(), 0, x)); }
void MathsUtils::SetScaleY(engine::Transform& t, float y) { t.SetLocalScale(WithChannel(t.localScale(), 1, y)); }
void MathsUtils::SetScaleZ(engine::Transform& t, float z) { t.SetLocalScale(WithChannel(t.localScale(), 2, z)); }
// A 2D transform rotates about z only, so x and y of the rotation have nothing to keep.
void MathsUtils::SetZRotation(engine::Transform& t, float degrees) { t.SetRotation(degrees); }
void MathsUtils::SetLocalZRotation(engine::Transform& t, float degrees) { t.SetLocalRotation(degrees); }
// These are local values, so under a parent the object takes the parent's frame, not the world
// origin.
void MathsUtils::ResetTransform(engine::Transform& t) {
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(0);
  t.SetLocalScale({1, 1, 1});
}

// ---- numbers ----

float MathsUtils::Round(float value, int digits) {
  // Scales the wanted digit into the units place, rounds there and scales back. Negative digits
  // round to tens and above: 25 at -1 digits becomes 2.5, then 2, then 20.
  float factor = std::pow(10.0f, static_cast<float>(digits));
  float v = value * factor;
  double whole = 0;
  // Widening to double is exact, so the tests for one half below are exact too. The fraction
  // carries the sign of v, hence -0.5 in the negative branch.
  double fraction = std::modf(static_cast<double>(v), &whole);
  float result;
  if (v >= 0) {
    // On a tie the whole part stays if even and otherwise moves away from zero: 12.5 gives 12,
    // 13.5 gives 14. Adding 0.5 and flooring would send both up.
    if (fraction == 0.5)
      result = static_cast<float>(std::fmod(whole, 2.0) == 0 ? whole : whole + 1);
    else
      result = std::floor(v + 0.5f);
  } else {
    // Mirrors the positive case: -2.5 gives -2 and -3.5 gives -4. A NaN also lands in this branch
    // and comes out as NaN.
    if (fraction == -0.5)
      result = static_cast<float>(std::fmod(whole, 2.0) == 0 ? whole : whole - 1);
    else
      result = std::ceil(v - 0.5f);
  }
  return result / factor;
}

// For -2.5, Ceil gives -2, Floor gives -3 and Round gives -2.
float MathsUtils::Round(float value, RoundingMethod roundingMethod) {
  switch (roundingMethod) {
    case RoundingMethod::Ceil: return std::ceil(value);
    case RoundingMethod::Floor: return std::floor(value);
    default: return Round(value, 0);
  }
}

namespace {

/// multiple × whole, which must be a finite whole number, as an int.
int TimesMultiple(double whole, int multiple, const char* name) {
  // The product is formed in double so that a result beyond int can be detected instead of
  // overflowing.
  double result = whole * multiple;
  // This must precede the cast, because converting an out-of-range double to int is undefined. NaN
  // would slip past both range comparisons, so isfinite catches it.
  if (!std::isfinite(result) || result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
    throw ArgumentError(std::string(name) + ": the result lies outside the int range");
  return static_cast<int>(result);
}

void CheckMultiple(int multiple, const char* name) {
  // Checked before dividing, since a zero multiple would otherwise surface as infinity or NaN with
  // a misleading range message.
  if (multiple == 0) throw ArgumentError(std::string(name) + " needs a multiple other than 0");
}

}  // namespace

int MathsUtils::CeilToMultiple(float value, int multiple) {
  CheckMultiple(multiple, "CeilToMultiple");
  // 7 with multiple 5 goes 1.4, 2, 10, and -7 goes -1.4, -1, -5. A negative multiple flips the
  // direction: 7 with -5 goes -1.4, -1, 5.
  return TimesMultiple(std::ceil(value / static_cast<float>(multiple)), multiple, "CeilToMultiple");
}

int MathsUtils::FloorToMultiple(float value, int multiple) {
  CheckMultiple(multiple, "FloorToMultiple");
  // -7 with multiple 5 goes -1.4, -2, -10, so negatives move away from zero.
  return TimesMultiple(std::floor(value / static_cast<float>(multiple)), multiple, "FloorToMultiple");
}

bool MathsUtils::Approximately(float lhs, float rhs, float precision) { return std::fabs(lhs - rhs) <= precision; }

bool MathsUtils::Approximately(Vector2 lhs, Vector2 rhs, float precision) {
  // Comparing squares avoids a square root, but callers must square their tolerance: 0.01 accepts
  // points up to 0.1 apart.
  return (lhs - rhs).SqrMagnitude() <= precision;
}

bool MathsUtils::Approximately3(Vector3 lhs, Vector3 rhs, float precision) {
  return (lhs - rhs).SqrMagnitude() <= precision;
}

int MathsUtils::Mod(int x, int m) {
  if (m == 0) throw ArgumentError("Mod needs a modulus other than 0");
  if (m == -1) return 0;  // x % -1 is 0, and INT_MIN % -1 would overflow
  // The remainder takes the sign of x, so -1 with m = 5 gives -1, which the next line lifts to 4.
  int remainder = x % m;
  return remainder < 0 ? remainder + m : remainder;
}

namespace {

// The hex argument is the caller's full text and serves only the error message.
int HexDigit(char c, std::string_view hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("HexToColor: \"" + std::string(hex) + "\" is not hexadecimal colour text");
}

// Reads two characters starting at `at`, so the caller must have checked the length. "80" gives
// 128 / 255, about 0.502.
float HexByte(std::string_view text, std::size_t at, std::string_view hex) {
  return static_cast<float>(HexDigit(text[at], hex) * 16 + HexDigit(text[at + 1], hex)) / 255.0f;
}

}  // namespace

engine::Color MathsUtils::HexToColor(std::string_view hex) {
  std::string_view text = hex;
  if (text.starts_with("Ox"))
    text.remove_prefix(2);
  else if (text.starts_with("#"))
    text.remove_prefix(1);
  // Measured after the prefix is removed, so "#FFF" counts as 3 and throws. The byte reads below
  // depend on this check.
  if (text.size() < 6)
    throw std::invalid_argument("HexToColor: \"" + std::string(hex) + "\" has fewer than 6 hexadecimal digits");
  // Alpha is read only when exactly 8 characters remain; at other lengths it is 1 and characters
  // past the sixth are not read.
  float alpha = text.size() == 8 ? HexByte(text, 6, hex) : 1.0f;
  return {HexByte(text, 0, hex), HexByte(text, 2, hex), HexByte(text, 4, hex), alpha};
}

std::string MathsUtils::ToHex(engine::Color color) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (float channel : {color.r, color.g, color.b, color.a}) {
    // Nearest integer with halves to even: the default rounding mode. A NaN channel is 0.
    float scaled = std::isnan(channel) ? 0.0f : Mathf::Clamp01(channel) * 255.0f;
    // Clamping keeps this within 0 to 255, so both halves index the 16 digits. A channel of 0.5
    // scales to 127.5, rounds to 128 and prints as "80".
    auto byte = static_cast<unsigned>(std::nearbyint(scaled));
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  return out;
}

}  // namespace Zorvo
