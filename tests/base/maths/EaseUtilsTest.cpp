/*
 * Checks the easing curves and their inverses, both picked by type. Each curve maps a progress
 * from 0 to 1 to an eased value, and an inverse finds the progress for a given value, in the
 * general case by bisection. The shared table of types drives the loops over ends and round trips,
 * while single values pin down the shape of particular curves. Counting the evaluations shows when
 * the bisection stops.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/maths/EaseUtils.h"

using Zorvo::EaseUtils;
using Type = EaseUtils::EaseType;

namespace {
// The loops below test only what is listed here, so a new easing needs an entry to be covered.
constexpr Type kAllTypes[] = {Type::Linear,        Type::Reverse,       Type::EaseIn,
                              Type::SimpleEaseIn,  Type::EaseOut,       Type::EasyInOut,
                              Type::SoftEasyInOut, Type::StrongEaseOut, Type::EaseOutOvershoot};
}  // namespace

TEST(EaseUtils, EveryEasingRunsFromItsStartToItsEnd) {
  for (Type type : kAllTypes) {
    auto ease = EaseUtils::GetEaseFunction(type);
    // Reverse runs from 1 down to 0, so the end is written as 1 minus the start for all types.
    float start = type == Type::Reverse ? 1 : 0;
    EXPECT_NEAR(ease(0), start, 1e-6f) << engine::EnumName(type);
    EXPECT_NEAR(ease(1), 1 - start, 1e-6f) << engine::EnumName(type);
  }
  // 0.875 is 1 - 0.5 cubed, which tells this curve from a quadratic one, where the value would be
  // 0.75.
  EXPECT_FLOAT_EQ(EaseUtils::GetEaseFunction(Type::StrongEaseOut)(0.5f), 0.875f);
  EXPECT_FLOAT_EQ(EaseUtils::GetEaseFunction(Type::EaseOutOvershoot)(0.5f), 1);
  // The curve is already at 1 halfway and goes above it here before it comes back to 1 at the end.
  EXPECT_NEAR(EaseUtils::GetEaseFunction(Type::EaseOutOvershoot)(2.0f / 3), 1.037f, 0.001f);
  EXPECT_FLOAT_EQ(EaseUtils::GetEaseFunction(Type::EasyInOut)(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(EaseUtils::GetEaseFunction(Type::SoftEasyInOut)(0.5f), 0.5f);
  // A value outside the enum falls back to the linear curve and gives its input back; the inverse
  // does the same.
  EXPECT_FLOAT_EQ(EaseUtils::GetEaseFunction(static_cast<Type>(42))(0.3f), 0.3f);
}

TEST(EaseUtils, InversesGiveBackTheProgressAtTheEndsAndBetween) {
  for (Type type : kAllTypes) {
    if (type == Type::EaseOutOvershoot) continue;  // not one-to-one: it rises above 1 first
    auto ease = EaseUtils::GetEaseFunction(type);
    auto inverse = EaseUtils::GetInverseEaseFunction(type);
    for (float p : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
      float found = inverse(ease(p));
      // The bisection stops once the eased value is near-equal, so on the flat ends of a
      // curve the progress it finds lies a little further from the end.
      EXPECT_NEAR(ease(found), ease(p), 1e-5f) << engine::EnumName(type) << " at " << p;
      // At 0 and 1 the allowed error is 1e-2, five times the 2e-3 used between them.
      EXPECT_NEAR(found, p, p == 0 || p == 1 ? 1e-2f : 2e-3f) << engine::EnumName(type) << " at " << p;
    }
  }
  EXPECT_FLOAT_EQ(EaseUtils::GetInverseEaseFunction(static_cast<Type>(42))(0.3f), 0.3f);
  float overshoot = EaseUtils::GetInverseEaseFunction(Type::EaseOutOvershoot)(0.5f);
  // Several progresses can share one value on this curve, so the result is checked by easing it
  // again and not against a fixed progress.
  EXPECT_NEAR(EaseUtils::EaseOutOvershoot1(overshoot), 0.5f, 1e-5f);
}

TEST(EaseUtils, TheBisectionStopsAtTheFirstNearEqualValue) {
  int evaluations = 0;
  EaseUtils::InverseFunction countedEasyInOut([&](float p) {
    ++evaluations;
    return EaseUtils::EasyInOut(p);
  });
  EXPECT_EQ(countedEasyInOut(0.5f), 0.5f);
  // The search tries the middle first, and this curve gives 0.5 there, so one evaluation is
  // enough.
  EXPECT_EQ(evaluations, 1);

  evaluations = 0;
  EaseUtils::InverseFunction countedEaseOut([&](float p) {
    ++evaluations;
    return EaseUtils::EaseOut(p);
  });
  float progress = countedEaseOut(1);
  // The tries are 0.5, 0.75, 0.875 and so on, each halving the distance to 1. The eleventh is 1 -
  // 1/2048, about 0.9995, where the eased value is near enough to 1. The result therefore stays
  // just below 1.
  EXPECT_EQ(evaluations, 11);
  EXPECT_NEAR(progress, 0.9995f, 0.0001f);
  EXPECT_LT(progress, 1);
  EXPECT_EQ(EaseUtils::InverseEaseOut(1), progress);

  evaluations = 0;
  EaseUtils::InverseFunction never([&](float) {
    ++evaluations;
    return 0.0f;
  });
  // The function gives 0 everywhere, so each try is too low and the search moves up until it ends
  // at 1. The limit on evaluations guards against a loop that waits for a match that cannot come.
  EXPECT_EQ(never(0.5f), 1.0f);  // a value out of reach converges to an end
  EXPECT_LE(evaluations, 1000);
}

TEST(EaseUtils, ExtraShapes) {
  EXPECT_FLOAT_EQ(EaseUtils::EaseIn(0.5f, 3), 0.125f);
  for (float p : {0.0f, 0.3f, 0.7f, 1.0f})
    EXPECT_FLOAT_EQ(EaseUtils::EaseOutOvershoot(p, 1), EaseUtils::EaseOutOvershoot1(p));
  // With no overshoot the curve gives the same 0.875 at the middle as StrongEaseOut.
  EXPECT_FLOAT_EQ(EaseUtils::EaseOutOvershoot(0.5f, 0), 0.875f);
  EXPECT_FLOAT_EQ(EaseUtils::InverseSimpleEaseIn(0.25f), 0.5f);
  EXPECT_EQ(engine::EnumName(Type::EasyInOut), "EasyInOut");
}
