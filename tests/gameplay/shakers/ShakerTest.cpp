/*
 * Checks two ways of shaking objects. The layered shaker keeps timed layers, each with a strength
 * and an end in real time, and applies the strongest one still alive. Its fixture steps frames of
 * 0.1 s and turns the layers into seconds remaining, so the tests can compare plain numbers. The
 * plain shaker adds a bounded offset to its objects every frame and takes it off again, so other
 * movement of those objects is kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "gameplay/shakers/LayeredShaker.h"
#include "gameplay/shakers/Shaker.h"
#include "gameplay/shakers/ShakerAnimationHelper.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::Time;
using engine::Vector3;
using testing_support::TestWorld;
using Zorvo::LayeredShaker;
using Zorvo::Shaker;

namespace {

/// Moves its object right by a fixed step every frame, as a camera follow would.
struct Drifter : engine::Component {
  float step = 0.1f;
  // The step is added to the position as found, so a shake offset still in it would be carried
  // along and build up from frame to frame.
  void OnUpdate() override {
    Vector3 p = transform().position();
    transform().SetPosition({p.x + step, p.y, p.z});
  }
};

class LayeredShakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Building the object inactive and switching the shaker off before activation means that only
    // a call to Shake can turn it on.
    camera = t.Make("Camera", false);
    shaker = Ref<LayeredShaker>(&camera->AddComponent<LayeredShaker>());
    shaker->SetEnabled(false);
    camera->SetActive(true);
  }
  /// The strength of every frame over `seconds` of real time, 0 for a frame switched off.
  std::vector<float> Strengths(double seconds) {
    std::vector<float> out;
    double until = Time::realtimeSinceStartup() + seconds;
    // The small margin absorbs rounding in the clock, so that 2.5 s gives exactly 25 frames and
    // not one more.
    while (Time::realtimeSinceStartup() < until - 1e-9) {
      t.Step();
      out.push_back(shaker->enabled() ? shaker->shakeAmount : 0.0f);
    }
    return out;
  }
  /// The layers as key → seconds from now.
  std::map<int, double> Layers() const {
    std::map<int, double> out;
    // Layers store the moment they end, so the current real time is subtracted to get what is
    // left.
    for (const auto& [key, end] : shaker->shakeLayers) out[key] = end - Time::realtimeSinceStartup();
    return out;
  }

  TestWorld t{10};
  Ref<engine::SceneObject> camera;
  Ref<LayeredShaker> shaker;
};

}  // namespace

TEST_F(LayeredShakerTest, OnlyLayersThatMatterAreKept) {
  struct Case {
    std::vector<std::pair<float, float>> shakes;
    std::map<int, double> expected;
  };
  // The key is the strength times 1000, rounded: 0.3004 becomes 300 and 0.3006 becomes 301. A
  // layer stays only while no layer at least as strong lasts as long or longer, since otherwise it
  // could never set the strength.
  const Case cases[] = {
      {{{0.3f, 1}, {0.2f, 0.5f}}, {{300, 1}}},            // weaker and shorter: nothing added
      {{{0.2f, 2}, {0.3f, 1}}, {{200, 2}, {300, 1}}},     // stronger and shorter: both kept
      {{{0.2f, 1}, {0.3f, 2}}, {{300, 2}}},               // the weaker one is outlasted
      {{{0.3f, 2}, {0.3f, 1}}, {{300, 2}}},               // same strength, shorter: unchanged
      {{{0.3f, 1}, {0.3f, 2}}, {{300, 2}}},               // same strength, longer: extended
      {{{0.3f, 1}, {0.3004f, 2}}, {{300, 2}}},            // one key for both
      {{{0.3f, 2}, {0.3006f, 1}}, {{300, 2}, {301, 1}}},  // two keys
      {{{0.1f, 3}, {0.2f, 2}, {0.5f, 3}}, {{500, 3}}},    // both weaker ones go at once
      {{{0.1f, 3}, {0.2f, 1}, {0.5f, 2}}, {{100, 3}, {500, 2}}},
  };
  for (const Case& c : cases) {
    // The cases share one shaker, so layers left from the previous case must go first.
    shaker->shakeLayers.clear();
    for (const auto& [amount, duration] : c.shakes) shaker->Shake(amount, duration);
    std::map<int, double> layers = Layers();
    ASSERT_EQ(layers.size(), c.expected.size()) << c.shakes.size();
    for (const auto& [key, remaining] : c.expected) EXPECT_NEAR(layers[key], remaining, 1e-6) << key;
    EXPECT_TRUE(shaker->clearKeys.empty());
  }
}

TEST_F(LayeredShakerTest, TheStrongestLiveLayerSetsTheStrengthUntilNoneIsLeft) {
  shaker->Shake(0.2f, 2);
  shaker->Shake(0.3f, 1);
  EXPECT_TRUE(shaker->enabled());
  std::vector<float> strengths = Strengths(2.5);
  ASSERT_EQ(strengths.size(), 25u);
  for (std::size_t i = 0; i < strengths.size(); ++i) {
    // A layer is over on the frame that ends exactly at its end time. The 0.3 layer of 1 s
    // therefore sets nine frames, and the tenth, ending at 1.0 s, already shows 0.2.
    const float expected = i < 9 ? 0.3f : i < 19 ? 0.2f : 0.0f;  // frames end at 0.1 s, 0.2 s, ...
    EXPECT_FLOAT_EQ(strengths[i], expected) << i;
  }
  EXPECT_TRUE(shaker->shakeLayers.empty());
}

TEST_F(LayeredShakerTest, StoppingTheStrongestLayerHandsOverInTheSameFrame) {
  shaker->Shake(0.2f, 5);
  shaker->Shake(0.6f, 3);
  t.Step();
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.6f);
  auto& helper = t.Make("Presets")->AddComponent<Zorvo::ShakerAnimationHelper>();
  helper.shaker = shaker;
  helper.shakes = {{0.6f, 3}, {0.9f, 0.5f}};
  // Stopping a preset removes the layer of its strength, 0.6, long before its 3 s are up, and the
  // next frame falls back to the 0.2 layer beneath.
  helper.StopShakeAtIndex(0);
  t.Step();
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.2f);
  helper.PlayShakeAtIndex(1);
  t.Step();
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.9f);
  EXPECT_THROW(helper.PlayShakeAtIndex(2), Zorvo::IndexOutOfRangeError);
  EXPECT_THROW(helper.StopShakeAtIndex(-1), Zorvo::IndexOutOfRangeError);
}

TEST_F(LayeredShakerTest, ShakesRunOnRealTimeWhileTheGameIsFrozen) {
  Time::SetTimeScale(0);
  shaker->Shake(0.4f, 1);
  std::vector<float> strengths = Strengths(1.5);
  EXPECT_FLOAT_EQ(strengths.front(), 0.4f);
  EXPECT_EQ(strengths.back(), 0.0f);
  EXPECT_FALSE(shaker->enabled());
  // Game time stayed at 0 throughout, so the shake can only have run out on real time.
  EXPECT_EQ(Time::time(), 0);
}

TEST(Shaker, TheOffsetStaysWithinHalfTheAmountAlongTheFactorsAndComesOffWhenSwitchedOff) {
  TestWorld t(30);
  // A fixed seed makes the noise, and so the whole test, repeatable.
  engine::Random::InitState(3);
  auto rig = t.Make("Rig", false);
  auto camera = t.Make("Camera");
  auto fixedX = t.Make("FixedX");
  camera->transform().SetPosition({1, 2, -10});
  camera->AddComponent<Drifter>();
  fixedX->transform().SetPosition({5, 5, 0});
  auto& shaker = rig->AddComponent<Shaker>();
  // The rig is still inactive, so the list is complete before the shaker is enabled. The second
  // object's factors of (0, 1) let it move only vertically.
  shaker.shakedObjects = {Shaker::ShakedObject{Ref<engine::Transform>(&camera->transform())},
                          Shaker::ShakedObject{Ref<engine::Transform>(&fixedX->transform()), {0, 1}}};
  rig->SetActive(true);
  EXPECT_LE(std::hypot(shaker.noiseSample.x, shaker.noiseSample.y), 5.0f);

  bool movedVertically = false;
  for (int frame = 1; frame <= 90; ++frame) {
    t.Step();
    EXPECT_LE(std::fabs(shaker.offset.x), 0.5f);
    EXPECT_LE(std::fabs(shaker.offset.y), 0.5f);
    EXPECT_EQ(shaker.offset.z, 0);
    const Vector3 c = camera->transform().position();
    // The position must be the start, plus the drift so far, plus exactly one offset. An offset
    // not taken off before the next one would add up and break this.
    EXPECT_NEAR(c.x, 1 + 0.1f * frame + shaker.offset.x, 1e-4) << frame;
    EXPECT_NEAR(c.y, 2 + shaker.offset.y, 1e-4) << frame;
    EXPECT_EQ(c.z, -10);
    EXPECT_FLOAT_EQ(fixedX->transform().position().x, 5);
    movedVertically |= std::fabs(fixedX->transform().position().y - 5) > 1e-3f;
  }
  // An offset stuck at 0 would pass the range checks above, so the test also demands that some
  // movement was seen.
  EXPECT_TRUE(movedVertically);
  shaker.SetEnabled(false);
  // Once switched off, only the drift is left: 1 + 0.1 × 90 = 10.
  EXPECT_NEAR(camera->transform().position().x, 1 + 0.1f * 90, 1e-4);
  EXPECT_NEAR(camera->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(fixedX->transform().position().y, 5, 1e-5);

  // Without objects of its own a shaker moves its own object; one destroyed meanwhile is skipped.
  auto lone = t.Make("Lone");
  auto& own = lone->AddComponent<Shaker>();
  ASSERT_EQ(own.shakedObjects.size(), 1u);
  EXPECT_EQ(own.shakedObjects[0].transform.Get(), &lone->transform());
  shaker.SetEnabled(true);
  // The destroyed object stays in the shaker's list, so the frames that follow must skip its dead
  // reference without logging an exception.
  t.world().DestroyImmediate(*fixedX);
  t.Step(3);
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
}
