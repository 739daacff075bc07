/*
 * Computes easing curves and their inverses, and hands either out as a callable chosen by
 * EaseType. Linear, Reverse and SimpleEaseIn have direct inverses; the other six are wrapped in a
 * bisection that keeps calling the forward curve. Four of those wrappers are static objects copied
 * out on request, and two are built anew on each request.
 */
#include "base/maths/EaseUtils.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Zorvo {
namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

float EaseUtils::EaseIn(float p) { return 1 - std::cos(p * kPi * 0.5f); }
float EaseUtils::EaseOut(float p) { return std::sin(p * kPi * 0.5f); }

float EaseUtils::SimpleEaseOut(float p) {
  float q = p - 1;
  return 1 + q * q * q;
}

float EaseUtils::EaseOutOvershoot1(float p) {
  float q = p - 1;
  return 1 + q * q * (2 * q + 1);
}

float EaseUtils::EaseIn(float p, float strength) { return std::pow(p, strength); }

// An amount of 0 reduces this to SimpleEaseOut, and 1 gives EaseOutOvershoot1.
float EaseUtils::EaseOutOvershoot(float p, float overshootAmount) {
  float q = p - 1;
  return 1 + q * q * (overshootAmount + q * (overshootAmount + 1));
}

float EaseUtils::InverseSimpleEaseIn(float value) { return std::sqrt(value); }

float EaseUtils::InverseFunction::operator()(float value) const {
  float lower = 0, upper = 1, mid = 0.5f;
  // Inverting EasyInOut for 0.15625: mid 0.5 eases to 0.5, too high, so upper becomes 0.5; mid
  // 0.25 then eases to 0.15625 and is returned.
  for (int i = 0; i < 1000; ++i) {
    mid = (lower + upper) * 0.5f;
    float eased = eased_(mid);
    if (engine::Mathf::Approximately(eased, value)) return mid;
    // Discarding a half this way relies on the curve rising with progress.
    if (eased > value)
      upper = mid;
    else
      lower = mid;
  }
  return mid;
}

EaseUtils::EaseFunc EaseUtils::BinarySearch(EaseFunc function) { return InverseFunction(std::move(function)); }

// Made once, in this order, before any caller can ask for them.
const EaseUtils::EaseFunc EaseUtils::InverseEaseIn = BinarySearch(static_cast<float (*)(float)>(&EaseUtils::EaseIn));
const EaseUtils::EaseFunc EaseUtils::InverseEaseOut = BinarySearch(&EaseUtils::EaseOut);
const EaseUtils::EaseFunc EaseUtils::InverseEasyInOut = BinarySearch(&EaseUtils::EasyInOut);
const EaseUtils::EaseFunc EaseUtils::InverseSoftEasyInOut = BinarySearch(&EaseUtils::SoftEasyInOut);

EaseUtils::EaseFunc EaseUtils::GetEaseFunction(EaseType ease) {
  switch (ease) {
    case EaseType::Reverse: return &Reverse;
    // EaseIn is overloaded, so the cast picks the one-argument form.
    case EaseType::EaseIn: return static_cast<float (*)(float)>(&EaseIn);
    case EaseType::SimpleEaseIn: return &SimpleEaseIn;
    case EaseType::EaseOut: return &EaseOut;
    case EaseType::EasyInOut: return &EasyInOut;
    case EaseType::SoftEasyInOut: return &SoftEasyInOut;
    case EaseType::StrongEaseOut: return &SimpleEaseOut;
    case EaseType::EaseOutOvershoot: return &EaseOutOvershoot1;
    default: return &Linear;
  }
}

EaseUtils::EaseFunc EaseUtils::GetInverseEaseFunction(EaseType ease) {
  switch (ease) {
    // Reverse is its own inverse: 1 - (1 - p) is p.
    case EaseType::Reverse: return &Reverse;
    case EaseType::EaseIn: return InverseEaseIn;
    case EaseType::SimpleEaseIn: return &InverseSimpleEaseIn;
    case EaseType::EaseOut: return InverseEaseOut;
    case EaseType::EasyInOut: return InverseEasyInOut;
    case EaseType::SoftEasyInOut: return InverseSoftEasyInOut;
    case EaseType::StrongEaseOut: return BinarySearch(&SimpleEaseOut);
    // A wanted value of 1 gives 0.5, not 1, because the first midpoint already eases to 1 on its
    // way to the overshoot.
    case EaseType::EaseOutOvershoot: return BinarySearch(&EaseOutOvershoot1);
    default: return &Linear;
  }
}

}  // namespace Zorvo
