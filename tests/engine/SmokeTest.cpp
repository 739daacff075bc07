/*
 * Steps a test world three times and checks its frame count.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

TEST(WorldSmoke, RunsFrames) {
  testing_support::TestWorld t;
  t.Step(3);
  EXPECT_EQ(t.world().clocks().frameCount, 3);
}
