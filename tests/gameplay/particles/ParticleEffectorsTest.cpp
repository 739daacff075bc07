// The particle effectors: pre-simulation and the real-time start of a particle system,
// and the pooled effectors configured from their activation records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "gameplay/particles/ExtendedParticleSystem.h"
#include "gameplay/particles/ParticleEffectors.h"
#include "tests/support/TestWorld.h"

using engine::ParticleSystem;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

// Each test calls Make for an inactive object and then activates it, since the extension does its
// work on being enabled. The time settings must be in place before that moment.
class ExtendedParticleSystemTest : public ::testing::Test {
 protected:
  /// An inactive object with a particle system and the extension; activate it to enable.
  ExtendedParticleSystem& Make(float preSimulateTime, float unscaledTimeAtStart) {
    object = t.Make("Smoke", false);
    system = &object->AddComponent<ParticleSystem>();
    // Without this the particle system could start by itself, and the tests could not tell its own
    // start from the one made by the extension.
    system->main.playOnAwake = false;
    auto& extended = object->AddComponent<ExtendedParticleSystem>();
    extended.preSimulateTime = preSimulateTime;
    extended.unscaledTimeAtStart = unscaledTimeAtStart;
    return extended;
  }

  TestWorld t{10};  // frames of 0.1 s
  Ref<SceneObject> object;
  // The object owns the system, so this pointer is valid only after Make and while that object
  // lives.
  ParticleSystem* system = nullptr;
};

}  // namespace

TEST_F(ExtendedParticleSystemTest, APausedGameStillStartsTheEffectOnRealTimeEasingIntoGameTime) {
  Make(0, 1);
  t.Step();
  // Game time is frozen before the object is activated, so whatever the system advances by comes
  // from real time.
  engine::Time::SetTimeScale(0);
  object->SetActive(true);
  std::vector<float> steps;
  float last = system->time();
  // Activation already simulates a first piece, so the time is not 0 here. It counts as the first
  // entry, ahead of the frames in the loop.
  steps.push_back(last);
  // The loop ends as soon as the system plays by itself. The bound of 12 only stops a system that
  // never starts from looping for ever.
  for (int frame = 0; frame < 12; ++frame) {
    EXPECT_FALSE(system->isPlaying());
    t.Step();
    steps.push_back(system->time() - last);
    last = system->time();
    if (system->isPlaying()) break;
  }
  // Real frames of 0.1 s blended towards the game's 0 over one real second.
  const std::vector<float> expected = {0.1f, 0.09f, 0.08f, 0.07f, 0.06f, 0.05f, 0.04f, 0.03f, 0.02f, 0.01f, 0};
  // Each frame contributes 0.1 × (1 - elapsed) s while game time adds 0: after 0.3 s that is 0.07,
  // after a full second 0. The activation piece and ten frames make 11 entries, and only then is
  // the system handed over to normal play.
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-4f) << i;
  EXPECT_TRUE(system->isPlaying());
  t.Step(5);
  EXPECT_NEAR(system->time(), last, 1e-6f);  // playing, and still at time scale 0
}

TEST_F(ExtendedParticleSystemTest, APreSimulatedEffectShowsAsAlreadyRunningEachTimeItIsEnabled) {
  auto& extended = Make(2, 0);
  // The child gets a system of its own to show that pre-simulation stops at the parent when this
  // flag is off.
  extended.preSimulateChildren = false;
  auto child = SceneObject::Create("Child", Ref<engine::Transform>(&object->transform()));
  auto& childSystem = child->AddComponent<ParticleSystem>();
  childSystem.main.playOnAwake = false;
  object->SetActive(true);
  EXPECT_NEAR(system->time(), 2, 1e-4f);
  EXPECT_GT(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(childSystem.particleCount(), 0);
  // Three frames of 0.1 s take the system on past 2 s, so finding 2 again after re-enabling proves
  // a restart.
  t.Step(3);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_NEAR(system->time(), 2, 1e-4f);  // restarted, not carried on
}

TEST_F(ExtendedParticleSystemTest, WithBothTimesZeroEnablingChangesNothing) {
  // Zero for both times turns the extension off: it neither simulates nor calls play, so with
  // playOnAwake off the system stays stopped at 0.
  Make(0, 0);
  object->SetActive(true);
  t.Step(3);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->time(), 0);
}

namespace {

class EffectorTest : public ::testing::Test {
 protected:
  // Sorting layers must be registered before a renderer can be given one by name; the last test
  // relies on "Nowhere" not being among them.
  EffectorTest() { engine::SortingLayer::SetLayers({"Default", "Effects"}); }
  /// An active pooled object with a particle system, its renderer and an effector E.
  template <class E>
  E& Effector() {
    // The effector joins an object that already has its particle system and renderer, and
    // activation waits until all three are present.
    auto o = t.Make("Effector", false);
    o->AddComponent<ParticleSystem>().main.playOnAwake = false;
    o->AddComponent<engine::ParticleSystemRenderer>();
    auto& effector = o->AddComponent<E>();
    o->SetActive(true);
    return effector;
  }

  TestWorld t{10};
};

}  // namespace

TEST_F(EffectorTest, ABurstLikeEffectDerivesItsSystemFromLifetimeRadiusAndDensity) {
  struct Case {
    float lifetime, radius, density;
    float speed;
    int maxParticles;
  };
  // Speed is radius over lifetime, so particles just reach the radius as they die: 0.55 / 0.5 =
  // 1.1. The particle counts match radius × density × 10 brought to a whole number: 16.5 gives 17,
  // and 0.1 still gives 1.
  const std::vector<Case> cases = {
      {0.1f, 0.5f, 2, 5, 10},  // the defaults
      {0.5f, 0.55f, 3, 1.1f, 17},
      {2, 1, 0.01f, 0.5f, 1},
  };
  // One effector serves all cases, as a pooled one would, so each activation has to overwrite what
  // the one before it left behind.
  auto& effector = Effector<ParticleEffector>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    ParticleEffector::EffectConfig config;
    config.lifetime = c.lifetime;
    config.radius = c.radius;
    config.density = c.density;
    config.gravity = 0.5f;
    config.size = 0.25f;
    config.delay = 0.1f;
    config.shapeAngle = 30;
    config.shapeRadius = 0.2f;
    config.color = {1, 0, 0};
    config.material = engine::Material{"Additive", engine::Color::white()};
    config.sortingLayer = "Effects";
    config.orderInLayer = 4;
    // The result is the number of record entries used: 2 for position and config, and 3 when a
    // rotation stands between them.
    EXPECT_EQ(effector.Activate({Vector2{1, 1}, config}), 2);
    const auto& main = effector.particleSystemComponent->main;
    EXPECT_FLOAT_EQ(main.startSpeed, c.speed);
    EXPECT_EQ(main.maxParticles, c.maxParticles);
    EXPECT_EQ(main.startLifetime, c.lifetime);
    EXPECT_EQ(main.gravityModifier, 0.5f);
    EXPECT_EQ(main.startSize, 0.25f);
    EXPECT_EQ(main.startDelay, 0.1f);
    EXPECT_EQ(main.startColor, engine::Color(1, 0, 0));
    EXPECT_EQ(effector.particleSystemComponent->shape.angle, 30);
    EXPECT_EQ(effector.particleSystemComponent->shape.radius, 0.2f);
    EXPECT_EQ(effector.particleSystemRenderer->material->name, "Additive");
    EXPECT_EQ(effector.particleSystemRenderer->sortingLayerName(), "Effects");
    EXPECT_EQ(effector.particleSystemRenderer->sortingOrder, 4);
  }
  EXPECT_EQ(effector.transform().position(), Vector3(1, 1, 0));
}

TEST_F(EffectorTest, TheRecordFollowsThePlacementParameters) {
  auto& effector = Effector<ParticleEffector>();
  EXPECT_EQ(effector.Activate({Vector2{0, 2}, 45.0f, ParticleEffector::EffectConfig{}}), 3);
  EXPECT_EQ(effector.transform().localRotation(), 45);
  EXPECT_EQ(effector.particleSystemRenderer->sortingLayerName(), "Default");
  // The config is required, so a record that ends after the position throws. The other effector's
  // config type is refused too, not converted.
  EXPECT_THROW(effector.Activate({Vector2{0, 2}}), IndexOutOfRangeError);
  EXPECT_THROW(effector.Activate({Vector2{0, 2}, DirectParticleEffector::EffectConfig{}}), InvalidCastError);
  ParticleEffector::EffectConfig still;
  // The start speed divides by the lifetime, so a lifetime of 0 is rejected as an argument error.
  still.lifetime = 0;
  EXPECT_THROW(effector.Activate({Vector2{0, 2}, still}), ArgumentError);
}

TEST_F(EffectorTest, ADirectEffectorCopiesItsRecordOneToOne) {
  auto& effector = Effector<DirectParticleEffector>();
  DirectParticleEffector::EffectConfig config;
  config.startLifetime = 2;
  config.startSpeed = 3;
  config.startRotation = 1.5f;
  config.gravity = -1;
  config.startSize = 0.5f;
  config.maxParticles = 7;
  config.loop = true;
  config.simulationSpace = engine::ParticleSimulationSpace::World;
  config.color = {0, 1, 0, 0.5f};
  config.delay = 0.25f;
  config.sortingLayer = "Effects";
  config.orderInLayer = -2;
  EXPECT_EQ(effector.Activate({Vector2{3, 0}, config}), 2);
  const auto& main = effector.particleSystemComponent->main;
  EXPECT_EQ(main.startLifetime, 2);
  EXPECT_EQ(main.startSpeed, 3);
  // Unlike the burst effect, nothing is derived here: speed, rotation and particle count arrive
  // exactly as given.
  EXPECT_EQ(main.startRotation, 1.5f);
  EXPECT_EQ(main.gravityModifier, -1);
  EXPECT_EQ(main.startSize, 0.5f);
  EXPECT_EQ(main.maxParticles, 7);
  EXPECT_TRUE(main.loop);
  EXPECT_EQ(main.simulationSpace, engine::ParticleSimulationSpace::World);
  EXPECT_EQ(main.startColor, engine::Color(0, 1, 0, 0.5f));
  EXPECT_EQ(main.startDelay, 0.25f);
  // The config was given no material, and the renderer ends up with none.
  EXPECT_FALSE(effector.particleSystemRenderer->material.has_value());
  EXPECT_EQ(effector.particleSystemRenderer->sortingOrder, -2);
  EXPECT_EQ(effector.particleSystemRenderer->sortingLayerName(), "Effects");

  config.sortingLayer = "Nowhere";
  EXPECT_THROW(effector.Activate({Vector2{3, 0}, config}), std::invalid_argument);
}
