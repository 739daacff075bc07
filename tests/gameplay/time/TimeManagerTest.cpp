/*
 * Checks how the time managers move the engine's time scale, one fraction of the remaining
 * difference per physics step, and keep the physics step in proportion to it. The plain manager
 * has one target and switches itself off once it is reached. The layered one follows its highest
 * live layer, falls back to lower ones as they end, and finally returns to a base scale. Tests
 * record the scale after each physics step and compare the sequence. Time scale and manager
 * instances are static, so each test works through one live manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/time/Time.h"
#include "gameplay/time/LayeredTimeManager.h"
#include "gameplay/time/TimeManager.h"
#include "services/scene/Utilities.h"
#include "tests/support/TestWorld.h"

using engine::Time;
using testing_support::TestWorld;
using Zorvo::LayeredTimeManager;
using Zorvo::TimeManager;

namespace {

// Narrowed to float, so it can be compared exactly with the managers' float targets.
float Scale() { return static_cast<float>(Time::timeScale()); }

/// What each physics step left behind: the scale, and the layer the manager followed.
struct Step {
  float scale;
  // Empty while the base scale is followed.
  std::optional<std::size_t> layer;
};

class TimeManagerTest : public ::testing::Test {
 protected:
  TimeManager& MakeManager(float lerpAmount) {
    auto& manager = t.Make("Time")->AddComponent<TimeManager>();
    manager.timeScaleLerpAmount = lerpAmount;
    return manager;
  }
  /// Records the scale after every physics step.
  engine::Subscription RecordScales(std::vector<float>& out) {
    // Recording lasts as long as the returned subscription, so the caller must keep it. The list
    // is captured by reference and has to outlive it.
    return t.world().OnPhysicsStepDone([&out] { out.push_back(Scale()); });
  }

  // 50 frames a second: at any time scale one physics step falls due per frame.
  TestWorld t{50};
};

}  // namespace

TEST_F(TimeManagerTest, SettingTheScaleRescalesThePhysicsStepAboveZeroOnly) {
  auto& manager = MakeManager(0.5f);
  EXPECT_EQ(TimeManager::instance.Get(), &manager);
  EXPECT_FLOAT_EQ(TimeManager::defaultFixedDeltaTime, 0.02f);
  manager.SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
  // The default step times the scale: 0.02 * 0.5 = 0.01.
  EXPECT_FLOAT_EQ(static_cast<float>(Time::fixedDeltaTime()), 0.01f);
  EXPECT_FLOAT_EQ(manager.desiredTimeScale, 0.5f);
  EXPECT_FALSE(manager.enabled());

  // Zero stops time but must leave the physics step alone, since 0.02 * 0 would make it a step of
  // no length.
  manager.SetTimeScale(0);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(Time::fixedDeltaTime()), 0.01f);  // kept from the last scale
  EXPECT_FALSE(manager.enabled());
}

TEST_F(TimeManagerTest, ATransitionCoversAFractionOfTheDifferenceEachStepAndSnaps) {
  auto& manager = MakeManager(0.5f);
  std::vector<float> scales;
  auto recording = RecordScales(scales);
  manager.SetTargetTimeScale(0.5f);
  EXPECT_TRUE(manager.enabled());
  t.Step(20);
  // Guards the fixed indexes below, which go up to 8.
  ASSERT_GE(scales.size(), 10u);
  // 0.5 + 0.5^(n+1) after n steps, until the difference is at most 0.001 (the ninth).
  for (std::size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(scales[i], 0.5f + std::pow(0.5f, static_cast<float>(i + 2))) << i;
  // The ninth step would land on 0.5 + 0.5^10, about 0.50098. That is within 0.001 of the target,
  // so the scale is set to exactly 0.5 and the manager switches off.
  EXPECT_EQ(scales[8], 0.5f);
  EXPECT_EQ(scales.back(), 0.5f);
  EXPECT_FALSE(manager.enabled());
  EXPECT_FLOAT_EQ(static_cast<float>(Time::fixedDeltaTime()), 0.01f);
}

TEST_F(TimeManagerTest, TheLerpAmountDecidesWhetherATransitionEverEnds) {
  // An amount of 1 covers the whole difference, so a single step ends the transition.
  auto& manager = MakeManager(1);
  std::vector<float> scales;
  auto recording = RecordScales(scales);
  manager.SetTargetTimeScale(0.3f);
  t.Step(1);
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_FLOAT_EQ(scales[0], 0.3f);
  EXPECT_FALSE(manager.enabled());

  // An amount of 0 covers none of it: after 30 frames the scale is still 0.3 and the manager is
  // still enabled, waiting for a target it cannot reach.
  manager.timeScaleLerpAmount = 0;
  manager.SetTargetTimeScale(1);
  t.Step(30);
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  EXPECT_TRUE(manager.enabled());
}

TEST_F(TimeManagerTest, NothingChangesWithoutALiveManager) {
  TimeManager loose;  // never created in a scene: no instance
  loose.SetTimeScale(0.5f);
  loose.SetTargetTimeScale(0.5f);
  EXPECT_EQ(Time::timeScale(), 1);
  // The call is ignored as a whole: not even the wish is stored for later.
  EXPECT_FLOAT_EQ(loose.desiredTimeScale, 1);

  auto& manager = MakeManager(0.5f);
  Zorvo::Utilities::Destroy(manager.sceneObject());  // dead at once for the framework
  manager.SetTimeScale(0.5f);
  manager.SetTargetTimeScale(0.5f);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(manager.desiredTimeScale, 1);
}

namespace {

class LayeredTimeManagerTest : public TimeManagerTest {
 protected:
  LayeredTimeManager& MakeLayered(int layerCount) {
    auto& manager = t.Make("LayeredTime")->AddComponent<LayeredTimeManager>();
    manager.timeScaleLerpAmount = 0.5f;
    // The layers must exist before any is addressed, because an index outside them throws.
    manager.layers.resize(static_cast<std::size_t>(layerCount));
    return manager;
  }
  // Notes the followed layer together with the scale, so a test can tell which layer caused each
  // value.
  engine::Subscription RecordSteps(const LayeredTimeManager& manager, std::vector<Step>& out) {
    return t.world().OnPhysicsStepDone([&manager, &out] { out.push_back({Scale(), manager.activeLayer}); });
  }
};

}  // namespace

TEST_F(LayeredTimeManagerTest, TheHighestLiveLayerWinsThenLowerOnesAndFinallyTheBase) {
  auto& manager = MakeLayered(2);
  EXPECT_EQ(LayeredTimeManager::instance.Get(), &manager);
  EXPECT_EQ(TimeManager::instance.Get(), &manager);
  std::vector<Step> steps;
  auto recording = RecordSteps(manager, steps);
  // The arguments are scale, duration and layer. Layer 0 asks for 0.5 during two unscaled seconds;
  // layer 1 asks for 0.2 with -1, which means until it is reached.
  manager.SetTargetTimeScale(0.5f, 2, 0);
  manager.SetTargetTimeScale(0.2f, -1, 1);
  t.StepSeconds(3);

  // Phase 1: layer 1 pulls down to 0.2 and drops out once there.
  std::size_t i = 0;
  // An exact comparison works because a transition snaps onto its target. The step that reaches
  // 0.2 ends the loop and is passed over afterwards, its layer unchecked.
  while (i < steps.size() && steps[i].scale != 0.2f) {
    EXPECT_EQ(steps[i].layer, std::optional<std::size_t>(1)) << i;
    ++i;
  }
  ASSERT_LT(i, steps.size());
  EXPECT_FALSE(manager.layers[1].activeUntilDesiredValue);
  // Phase 2: layer 0 holds 0.5 until its two real seconds are over.
  ++i;
  float previous = 0.2f;
  for (; i < steps.size() && steps[i].layer == std::optional<std::size_t>(0); ++i) {
    // Going back from 0.2 to 0.5 must climb steadily without overshooting.
    EXPECT_GE(steps[i].scale, previous);
    EXPECT_LE(steps[i].scale, 0.5f);
    previous = steps[i].scale;
  }
  EXPECT_EQ(previous, 0.5f);
  // Phase 3: the base scale, reached, with nothing left to do.
  ASSERT_LT(i, steps.size());
  for (; i < steps.size(); ++i) EXPECT_FALSE(steps[i].layer.has_value()) << i;
  EXPECT_EQ(Scale(), 1.0f);
  // With no layer left and the base reached, the manager deactivates its own object.
  EXPECT_FALSE(manager.sceneObject().activeSelf());
}

TEST_F(LayeredTimeManagerTest, SettingALayerAtOnceDropsEveryHigherLayer) {
  auto& manager = MakeLayered(3);
  manager.SetTargetTimeScale(0.1f, 10, 2);
  manager.SetTargetTimeScale(0.2f, -1, 1);
  // Applied at once, unlike the two targets before it. Layers 1 and 2 lose both their time and
  // their until-reached mark, or they would go on outranking layer 0.
  manager.SetTimeScale(0.3f, 5, 0);
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  // 0.02 * 0.3 = 0.006.
  EXPECT_FLOAT_EQ(static_cast<float>(Time::fixedDeltaTime()), 0.006f);
  for (std::size_t layer : {1u, 2u}) {
    EXPECT_EQ(manager.layers[layer].expirationTime, 0) << layer;
    EXPECT_FALSE(manager.layers[layer].activeUntilDesiredValue) << layer;
  }
  // Stored as a moment on the unscaled clock, so slow motion does not stretch the five seconds.
  EXPECT_FLOAT_EQ(manager.layers[0].expirationTime, static_cast<float>(Time::unscaledTime()) + 5);
  // 4.5 s is inside the five seconds and the layer holds. The next 1.5 s bring the total to 6,
  // past the end, and the scale starts back towards the base.
  t.StepSeconds(4.5);
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  EXPECT_EQ(manager.ActiveLayer(), &manager.layers[0]);
  t.StepSeconds(1.5);
  EXPECT_EQ(manager.ActiveLayer(), nullptr);
  EXPECT_GT(Scale(), 0.3f);
}

TEST_F(LayeredTimeManagerTest, DurationsNearMinusOneMeanUntilReached) {
  auto& manager = MakeLayered(1);
  // The duration is compared with -1 within a small tolerance, so a rounding error still means
  // until reached. -1.01 is too far off and does not set the mark.
  manager.SetTargetTimeScale(0.4f, -1.0000001f, 0);
  EXPECT_TRUE(manager.layers[0].activeUntilDesiredValue);
  EXPECT_EQ(manager.layers[0].expirationTime, 0);
  manager.SetTargetTimeScale(0.4f, -1.01f, 0);
  EXPECT_FALSE(manager.layers[0].activeUntilDesiredValue);
}

TEST_F(LayeredTimeManagerTest, SettingTheScaleStopsEveryLayerAndPutsTheManagerAway) {
  auto& manager = MakeLayered(2);
  manager.SetTargetTimeScale(0.5f, 3, 1);
  // This layer is still live when the call without a layer arrives; that call ends it and makes
  // 0.8 the new base.
  manager.SetTimeScale(0.8f);
  EXPECT_FLOAT_EQ(Scale(), 0.8f);
  EXPECT_FLOAT_EQ(manager.baseTimeScale, 0.8f);
  EXPECT_EQ(manager.layers[1].expirationTime, 0);
  EXPECT_FALSE(manager.sceneObject().activeSelf());
  // A new target wakes the deactivated object again, since a transition needs its physics steps.
  manager.SetTargetTimeScale(1);
  EXPECT_TRUE(manager.sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(manager.baseTimeScale, 1);
}

TEST_F(LayeredTimeManagerTest, ALayerIndexOutsideTheLayersIsAClearError) {
  auto& manager = MakeLayered(2);
  // Two layers allow indexes 0 and 1, so 2 is the first one past the end. Both calls must refuse
  // before touching the scale.
  for (int bad : {-1, 2, 7}) {
    EXPECT_THROW(manager.SetTargetTimeScale(0.5f, 1, bad), Zorvo::IndexOutOfRangeError) << bad;
    EXPECT_THROW(manager.SetTimeScale(0.5f, 1, bad), Zorvo::IndexOutOfRangeError) << bad;
  }
  EXPECT_EQ(Time::timeScale(), 1);  // nothing changed on the way
  try {
    manager.SetTargetTimeScale(0.5f, 1, 2);
  } catch (const Zorvo::IndexOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "time-scale layer 2 is outside the 2 layers of \"LayeredTime\"");
  }
}
