/*
 * Checks values interpolated over time by moving a test clock and comparing what Update returns
 * with fractions worked out by hand. Advancing t.clock() drives lerps that follow real time, while
 * t.Step runs whole frames and also moves the scaled game clock. The last test needs no clock,
 * since it calls a static slerp directly.
 */
#include <gtest/gtest.h>

#include "base/maths/TimeLerp.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using engine::Vector2;
using Zorvo::Lerp;
using Zorvo::TimeLerp;
using Zorvo::Vector2Lerp;

namespace {

class TimeLerpTest : public ::testing::Test {
 protected:
  // Ten frames per second, so one Step is worth 0.1 s.
  testing_support::TestWorld t{10};
};

}  // namespace

TEST_F(TimeLerpTest, AFreshTimeLerpHasReachedItsTarget) {
  TimeLerp lerp;
  EXPECT_TRUE(lerp.hasReachedTarget());
  EXPECT_EQ(lerp.Update(), 1);
  Lerp value;
  EXPECT_TRUE(value.hasReachedTarget());
  EXPECT_EQ(value.Update(), 0);
}

TEST_F(TimeLerpTest, ALerpFollowsRealTimeAndSticksAtItsTarget) {
  Lerp lerp(0, 10, 2, true);
  EXPECT_FALSE(lerp.hasReachedTarget());
  t.clock().Advance(1);
  EXPECT_FLOAT_EQ(lerp.Update(), 5);
  t.clock().Advance(2);
  EXPECT_EQ(lerp.Update(), 10);
  EXPECT_TRUE(lerp.hasReachedTarget());
  lerp.Stop();
  EXPECT_EQ(lerp.Update(), 10);

  // A duration of 0 counts as reached at once, so the end value 4 comes back with no time passed.
  lerp.Reset(3, 4, 0, true);
  EXPECT_TRUE(lerp.hasReachedTarget());
  EXPECT_EQ(lerp.Update(), 4);
}

TEST_F(TimeLerpTest, TheScaledClockStandsStillAtTimeScaleZero) {
  t.Step();
  TimeLerp scaled(1, false);
  TimeLerp unscaled(1, true);
  engine::Time::SetTimeScale(0);
  // Five frames are 0.5 s of real time but no game time, so the two lerps part here.
  t.Step(5);
  EXPECT_EQ(scaled.Update(), 0);
  EXPECT_NEAR(unscaled.Update(), 0.5f, 1e-4f);
  engine::Time::SetTimeScale(1);
  t.Step(2);
  EXPECT_NEAR(scaled.Update(), 0.2f, 1e-4f);
  // The total of 1.2 s overshoots the duration, and the exact comparison shows progress held at 1.
  t.Step(10);
  EXPECT_EQ(scaled.Update(), 1);
  EXPECT_TRUE(scaled.hasReachedTarget());
}

TEST_F(TimeLerpTest, SetProgressJumpsWithoutChangingTheDuration) {
  TimeLerp lerp(4, true);
  lerp.SetProgress(0.5f);
  EXPECT_FLOAT_EQ(lerp.Update(), 0.5f);
  // One second of a duration of 4 adds 0.25 to the progress set by hand.
  t.clock().Advance(1);
  EXPECT_FLOAT_EQ(lerp.Update(), 0.75f);
  lerp.SetProgress(-0.5f);
  EXPECT_FLOAT_EQ(lerp.Update(), -0.5f);  // below 0 is not clamped
  EXPECT_EQ(lerp.duration, 4);
  lerp.Stop();
  EXPECT_EQ(lerp.Update(), 1);
}

TEST_F(TimeLerpTest, TheClockIsTheOneChosenAtReset) {
  TimeLerp lerp(1, true);
  lerp.unscaled = false;  // without a Reset the clock stays the real one
  t.clock().Advance(0.5);
  EXPECT_NEAR(lerp.Update(), 0.5f, 1e-4f);
  TimeLerp copy = lerp;  // a copy keeps its own clock and state
  t.clock().Advance(0.25);
  EXPECT_NEAR(copy.Update(), 0.75f, 1e-4f);
}

TEST_F(TimeLerpTest, AVectorLerpMovesEachAxis) {
  Vector2Lerp lerp({0, 10}, {10, 0}, 1, true);
  t.clock().Advance(0.25);
  Vector2 at = lerp.Update();
  EXPECT_FLOAT_EQ(at.x, 2.5f);
  EXPECT_FLOAT_EQ(at.y, 7.5f);
  lerp.Stop();
  EXPECT_EQ(lerp.Update(), Vector2(10, 0));
}

TEST(Vector2Lerp, SlerpTurnsTheDirectionAndInterpolatesTheLength) {
  // The lengths 1 and 2 average 1.5 and the right angle is halved to 45 degrees, whose sine and
  // cosine are both 0.7071.
  Vector2 half = Vector2Lerp::SlerpUnclamped({1, 0}, {0, 2}, 0.5f);
  EXPECT_NEAR(half.x, 1.5f * 0.70710678f, 1e-5f);
  EXPECT_NEAR(half.y, 1.5f * 0.70710678f, 1e-5f);
  // A factor of 2 extrapolates: 90 degrees become 180.
  Vector2 beyond = Vector2Lerp::SlerpUnclamped({1, 0}, {0, 1}, 2);
  EXPECT_NEAR(beyond.x, -1, 1e-5f);
  EXPECT_NEAR(beyond.y, 0, 1e-5f);
  Vector2 clockwise = Vector2Lerp::SlerpUnclamped({1, 0}, {0, -1}, 0.5f);
  EXPECT_NEAR(clockwise.y, -0.70710678f, 1e-5f);
  // A zero vector has no direction to turn from; the expected result is the plain midpoint.
  EXPECT_EQ(Vector2Lerp::SlerpUnclamped({0, 0}, {2, 2}, 0.5f), Vector2(1, 1));
  EXPECT_EQ(Vector2Lerp::SlerpUnclamped({1, 0}, {3, 0}, 0.5f), Vector2(2, 0));
  Vector2 opposite = Vector2Lerp::SlerpUnclamped({1, 0}, {-1, 0}, 1);
  EXPECT_NEAR(opposite.x, -1, 1e-5f);
  EXPECT_NEAR(opposite.y, 0, 1e-5f);
}
