#pragma once

#include <functional>
#include <span>

#include "engine/core/Enum.h"

namespace Zorvo {

/// Easings: maps of a progress in [0, 1] to an eased value, selected by EaseType, and
/// their inverses (the progress for a wanted eased value), by bisection where there is
/// no closed form. Pure functions; the inverses are made once per process.
class EaseUtils {
 public:
  enum class EaseType {
    Linear = 0,
    Reverse = 1,
    EaseIn = 2,
    SimpleEaseIn = 3,
    EaseOut = 4,
    EasyInOut = 5,
    SoftEasyInOut = 6,
    StrongEaseOut = 7,
    EaseOutOvershoot = 8,
  };
  using EaseFunc = std::function<float(float)>;

  /// The bisection inverse of a rising easing on [0, 1]: at most 1000 halvings, ending
  /// as soon as the eased value is near-equal to the wanted one. It holds the easing it
  /// inverts. A wanted value outside the easing's range converges to 0 or 1.
  class InverseFunction {
   public:
    explicit InverseFunction(EaseFunc eased) : eased_(std::move(eased)) {}
    float operator()(float value) const;
    const EaseFunc& eased() const { return eased_; }

   private:
    EaseFunc eased_;
  };

  /// The easing that `ease` selects (Linear for a value outside the type). Fetch once and keep.
  static EaseFunc GetEaseFunction(EaseType ease);
  /// The inverse of the easing that `ease` selects (Linear for a value outside the type).
  /// StrongEaseOut is inverted by bisection; EaseOutOvershoot rises above 1 before it
  /// settles, so its bisection inverse gives one of the progresses with that value.
  static EaseFunc GetInverseEaseFunction(EaseType ease);

  /// p.
  static float Linear(float p) { return p; }
  /// 1 - p.
  static float Reverse(float p) { return 1 - p; }
  /// 1 - cos(p·π/2).
  static float EaseIn(float p);
  /// p².
  static float SimpleEaseIn(float p) { return p * p; }
  /// sin(p·π/2).
  static float EaseOut(float p);
  /// p²·(3 - 2p).
  static float EasyInOut(float p) { return p * p * (3 - 2 * p); }
  /// p³·(10 + p·(6p - 15)).
  static float SoftEasyInOut(float p) { return p * p * p * (10 + p * (6 * p - 15)); }
  /// 1 + (p - 1)³.
  static float SimpleEaseOut(float p);
  /// 1 + q²·(2q + 1) with q = p - 1: up to about 1.037 at p = 2/3, then back to 1.
  static float EaseOutOvershoot1(float p);
  /// p raised to `strength`.
  static float EaseIn(float p, float strength);
  /// 1 + q²·(overshootAmount + q·(overshootAmount + 1)) with q = p - 1.
  static float EaseOutOvershoot(float p, float overshootAmount);
  /// The square root of value.
  static float InverseSimpleEaseIn(float value);

  static const EaseFunc InverseEaseIn;
  static const EaseFunc InverseEaseOut;
  static const EaseFunc InverseEasyInOut;
  static const EaseFunc InverseSoftEasyInOut;

 private:
  static EaseFunc BinarySearch(EaseFunc function);
};

namespace detail {
using EaseTypeValue = EaseUtils::EaseType;
inline constexpr engine::EnumMember<EaseTypeValue> kEaseTypeMembers[] = {
    {"Linear", EaseTypeValue::Linear},
    {"Reverse", EaseTypeValue::Reverse},
    {"EaseIn", EaseTypeValue::EaseIn},
    {"SimpleEaseIn", EaseTypeValue::SimpleEaseIn},
    {"EaseOut", EaseTypeValue::EaseOut},
    {"EasyInOut", EaseTypeValue::EasyInOut},
    {"SoftEasyInOut", EaseTypeValue::SoftEasyInOut},
    {"StrongEaseOut", EaseTypeValue::StrongEaseOut},
    {"EaseOutOvershoot", EaseTypeValue::EaseOutOvershoot},
};
}  // namespace detail
constexpr std::span<const engine::EnumMember<EaseUtils::EaseType>> EnumMembers(EaseUtils::EaseType) {
  return detail::kEaseTypeMembers;
}

}  // namespace Zorvo
