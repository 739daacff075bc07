/*
 * Turns elapsed clock time into a progress and interpolates floats and 2D vectors with it. A reset
 * records the start reading and picks one of two update functions through a member pointer. An
 * update then divides the time since the start by the duration, until a latch holds the result at
 * 1. The spherical interpolation stands apart: it takes its own t and reads no clock.
 */
#include "base/maths/TimeLerp.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Zorvo {

using engine::Vector2;
using engine::Vector3;

void TimeLerp::Reset(float duration_, bool unscaled_) {
  duration = duration_;
  unscaled = unscaled_;
  // Must be set before Now() is called below, since Now() picks its clock from this pointer.
  update_ = unscaled ? &TimeLerp::UpdateUnscaled : &TimeLerp::UpdateScaled;
  startTime = Now();
  // A duration near 0 counts as reached, so the updates skip UpdateWithTime and its division.
  reached_ = engine::Mathf::Approximately(duration, 0);
}

float TimeLerp::Now() const {
  return static_cast<float>(update_ == &TimeLerp::UpdateUnscaled ? engine::Time::realtimeSinceStartup()
                                                                 : engine::Time::timeSinceLevelLoad());
}

// Shifts the start instead of storing a progress: at clock 10 with duration 4, progress 0.25 gives
// startTime 9, so an update at clock 11 yields 0.5. The latch is left alone.
void TimeLerp::SetProgress(float progress) { startTime = Now() - duration * progress; }

float TimeLerp::UpdateUnscaled() {
  return reached_ ? 1.0f : UpdateWithTime(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

float TimeLerp::UpdateScaled() {
  return reached_ ? 1.0f : UpdateWithTime(static_cast<float>(engine::Time::timeSinceLevelLoad()));
}

float TimeLerp::UpdateWithTime(float currentTime) {
  float progress = (currentTime - startTime) / duration;
  if (progress >= 1) {
    reached_ = true;
    return 1;
  }
  // Just under 1, this call still returns the raw value; the next one gives exactly 1.
  reached_ = engine::Mathf::Approximately(progress, 1);
  return progress;
}

void Lerp::Reset(float from_, float to_, float duration, bool unscaled) {
  from = from_;
  to = to_;
  timeLerp.Reset(duration, unscaled);
}

void Vector2Lerp::Reset(Vector2 from_, Vector2 to_, float duration, bool unscaled) {
  from = from_;
  to = to_;
  timeLerp.Reset(duration, unscaled);
}

namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

/// `v` turned by `angle` radians about the unit `axis` (Rodrigues' rotation).
Vector3 RotateAbout(Vector3 v, Vector3 axis, float angle) {
  float cos = std::cos(angle), sin = std::sin(angle);
  float dot = axis.x * v.x + axis.y * v.y + axis.z * v.z;
  return v * cos + Cross(axis, v) * sin + axis * (dot * (1 - cos));
}

}  // namespace

Vector2 Vector2Lerp::SlerpUnclamped(Vector2 from, Vector2 to, float t) {
  constexpr float kEpsilon = 1e-6f;
  Vector3 a(from.x, from.y, 0), b(to.x, to.y, 0);
  float lengthA = a.Magnitude(), lengthB = b.Magnitude();
  Vector3 linear = a + (b - a) * t;
  if (lengthA < kEpsilon || lengthB < kEpsilon) return linear.xy();
  float length = lengthA + (lengthB - lengthA) * t;
  Vector3 unitA = a / lengthA;
  float cosAngle = (a.x * b.x + a.y * b.y) / (lengthA * lengthB);
  // Nearly parallel vectors have a cross product near zero, which could not be normalised below.
  if (cosAngle > 1 - kEpsilon) return linear.xy();
  Vector3 axis;
  float angle;
  if (cosAngle < -1 + kEpsilon) {
    // Opposite directions: turn half a turn about an axis at right angles to `from`.
    axis = Vector3(-unitA.y, unitA.x, 0);
    angle = 3.1415927f * t;
  } else {
    // Both inputs have z = 0, so the normal lies along z and its sign picks the shorter turn: (1,
    // 0) to (0, 2) at t = 0.5 turns 45 degrees at length 1.5.
    Vector3 normal = Cross(a, b);
    axis = normal / normal.Magnitude();
    angle = std::acos(cosAngle) * t;
  }
  return (RotateAbout(unitA, axis, angle) * length).xy();
}

}  // namespace Zorvo
