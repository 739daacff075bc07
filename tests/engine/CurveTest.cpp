/*
 * Checks curve evaluation at, between and outside the keys, and for empty, constant, unsorted and
 * stepped curves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Curve.h"

TEST(Curve, EvaluatesBetweenKeysAndHoldsOutside) {
  engine::Curve line = engine::Curve::Linear(0, 1, 10, 3);
  struct Case {
    float time, value;
  };
  for (Case c : {Case{-5, 1}, Case{0, 1}, Case{5, 2}, Case{2.5f, 1.5f}, Case{10, 3}, Case{99, 3}})
    EXPECT_NEAR(line.Evaluate(c.time), c.value, 1e-5) << c.time;
  EXPECT_EQ(engine::Curve().Evaluate(3), 0);
  EXPECT_EQ(engine::Curve::Constant(7).Evaluate(-1), 7);
  engine::Curve flat({{1, 0, 0, 0}, {0, 2, 0, 0}});  // keys given out of order
  EXPECT_EQ(flat.Evaluate(0), 2);
  EXPECT_NEAR(flat.Evaluate(0.5f), 1, 1e-5);  // flat tangents: an ease between the keys
  // Infinite tangents hold the earlier key's value until the next key is reached: 0 at 0.9, then 5
  // at 1.
  engine::Curve step({{0, 0, 0, INFINITY}, {1, 5, INFINITY, 0}});
  EXPECT_EQ(step.Evaluate(0.9f), 0);
  EXPECT_EQ(step.Evaluate(1), 5);
}
