/*
 * Checks noise, damped motion and sorting layers through properties such as range, smoothness and
 * limits, with exact values where they are known. The noise and damping tests call plain functions
 * and need no world. The layer test writes its data file first, because the world is given that
 * folder when it is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Noise.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

TEST(Noise, PerlinIsSmoothRepeatableAndWithinRange) {
  float previous = engine::Noise::Perlin(0.3f, 0);
  for (int i = 1; i < 1000; ++i) {
    float x = 0.3f + static_cast<float>(i) * 0.01f;
    float value = engine::Noise::Perlin(x, 1.7f);
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    EXPECT_EQ(value, engine::Noise::Perlin(x, 1.7f));
    // The first sample has no fair neighbour, since the starting value was taken at y = 0 and not
    // 1.7.
    if (i > 1) {
      EXPECT_LT(std::fabs(value - previous), 0.1f) << x;
    }
    previous = value;
  }
  EXPECT_NE(engine::Noise::Perlin(0.5f, 0.5f), engine::Noise::Perlin(3.5f, 0.5f));
}

TEST(SmoothDamp, ApproachesWithoutOvershootAndRespectsTheSpeedLimit) {
  float position = 0, velocity = 0;
  for (int i = 0; i < 120; ++i) {
    // The velocity is carried from call to call, so each step continues the motion of the last.
    float next = engine::SmoothDamp(position, 10, velocity, 0.3f, std::numeric_limits<float>::infinity(), 1.0f / 60);
    ASSERT_LE(next, 10.0f);
    ASSERT_GE(next, position);
    position = next;
  }
  EXPECT_NEAR(position, 10, 0.01);
  float limited = 0, v = 0;
  limited = engine::SmoothDamp(limited, 100, v, 0.1f, 5, 0.5f);
  // At a speed limit of 5, half a second allows a move of at most 2.5.
  EXPECT_LE(limited, 2.5f + 1e-4f);
  // With no time passed, the position stays where it was.
  EXPECT_EQ(engine::SmoothDamp(3, 7, v, 0.1f, 5, 0), 3);
}

TEST(SortingLayer, LayersComeFromDataWithDefaultAlwaysThere) {
  testing_support::TempFolder files;
  files.Write("SortingLayers.json", R"({"layers": ["Background", "Default", "Entities"]})");
  testing_support::TestWorld t(60, files.path());
  EXPECT_EQ(engine::SortingLayer::NameToID("Default"), 0);
  int entities = engine::SortingLayer::NameToID("Entities");
  EXPECT_GT(entities, 0);
  EXPECT_EQ(engine::SortingLayer::IDToName(entities), "Entities");
  // The value is the place in the file's list, so Entities gives 2, while Default has the id 0
  // though it is listed second.
  EXPECT_EQ(engine::SortingLayer::GetLayerValueFromID(entities), 2);
  EXPECT_EQ(engine::SortingLayer::GetLayerValueFromID(engine::SortingLayer::NameToID("Background")), 0);
  EXPECT_EQ(engine::SortingLayer::NameToID("Nope"), -1);
  auto& sprite = t.Make("Sprite")->AddComponent<engine::SpriteRenderer>();
  sprite.SetSortingLayerName("Entities");
  EXPECT_EQ(sprite.sortingLayerName(), "Entities");
  EXPECT_THROW(sprite.SetSortingLayerName("Nope"), std::invalid_argument);
}
