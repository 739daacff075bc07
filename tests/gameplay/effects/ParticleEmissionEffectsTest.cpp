// Effects that switch particle emission or set its rates and bursts, for one system or a
// group, and switch the systems' objects later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "gameplay/effects/ParticleEmissionEffects.h"
#include "tests/gameplay/effects/EffectsScene.h"

using engine::ParticleSystem;
using engine::Ref;
using engine::SceneObject;
using testing_support::EffectsScene;
using namespace Zorvo;

namespace {

// Checks how effects write emission settings into particle systems at once, then switch objects
// off after a delay. Each test fills an effect's settings, plays it, reads the emission values
// straight away and steps the scene to see the delayed part. Frames last 0.1 s, so Step(10) is one
// game second. Reports of an effect's end arrive through OnEffectOver and add up in one counter,
// which tells a missing report from a repeated one.
class ParticleEmissionTest : public ::testing::Test {
 protected:
  /// A particle system that waits to be played, under `parent` (the root when unset).
  ParticleSystem& System(const std::string& name, Ref<SceneObject> parent = {}) {
    auto o = parent ? s.Child(parent, name) : s.t.Make(name, false);
    auto& system = o->AddComponent<ParticleSystem>();
    // Set before the object is activated, so a root system, made inactive, does not start by
    // itself; a test that needs particles calls Play on the system.
    system.main.playOnAwake = false;
    o->SetActive(true);
    return system;
  }
  /// An effect of type E on its own object, its ends counted.
  template <class E>
  E& Effect() {
    auto& effect = s.t.Make(std::string("Effect") + std::to_string(++made))->AddComponent<E>();
    subscriptions.push_back(effect.OnEffectOver.Subscribe([this](NotifyingEffect&) { ++ended; }));
    return effect;
  }

  EffectsScene s{10};
  // Declared after the scene, so the handles are destroyed before the objects they were taken
  // from.
  std::vector<engine::Subscription> subscriptions;
  // Sums the ends of all effects made through Effect(), and is not reset between the plays of a
  // test.
  int ended = 0;
  int made = 0;
};

}  // namespace

TEST_F(ParticleEmissionTest, AnEnablerWithoutActiveStateControlSwitchesEmissionAndNeverReports) {
  auto& system = System("Smoke");
  auto& enabler = Effect<ParticleEmissionEnablerEffect>();
  enabler.systemEmissionSettings._particleSystem = Ref<ParticleSystem>(&system);
  // Nothing has set enableEmission yet, so this play applies its default, false, and turns
  // emission off.
  enabler.Play();
  EXPECT_FALSE(system.emission.enabled);
  enabler.systemEmissionSettings.enableEmission = true;
  enabler.Play();
  EXPECT_TRUE(system.emission.enabled);
  // Three game seconds, long enough for a delayed switch or a late report to show up.
  s.t.Step(30);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(system.sceneObject().activeSelf());
}

TEST_F(ParticleEmissionTest, ASetterGivesTheRatesAndABurstOfItsCountThenHidesTheSystemAndReports) {
  auto& system = System("Sparks");
  auto& setter = Effect<ParticleEmissionSetterEffect>();
  auto& settings = setter.singleSystemEmissionSettings;
  // The default delay of one second is what the frame counts at the end of this test rest on.
  EXPECT_EQ(settings.activeStateSetDelay, 1);
  settings._particleSystem = Ref<ParticleSystem>(&system);
  settings.emissionOverDistanceAmount = 3;
  // One burst of 12 particles, 0.25 s into the cycle, which falls between the second and third
  // frame.
  settings.burstSettings = {{0.25f, 12}};
  settings.controlActiveState = true;
  setter.Play();
  EXPECT_EQ(system.emission.rateOverTime, 0);
  EXPECT_EQ(system.emission.rateOverDistance, 3);
  ASSERT_EQ(system.emission.bursts.size(), 1u);
  EXPECT_EQ(system.emission.bursts[0].count, 12);

  // The system starts in the same frame as the setter's play, so the burst time and the switch
  // delay are counted from the same moment.
  system.Play();
  s.t.Step(2);  // 0.2 s into the cycle
  EXPECT_EQ(system.particleCount(), 0);
  s.t.Step();
  // At 0.3 s the burst has fired. The system does not move, so the distance rate of 3 adds nothing
  // and the count is exactly 12.
  EXPECT_EQ(system.particleCount(), 12);
  // Nine frames, 0.9 s since the play: still short of the one second delay.
  s.t.Step(6);
  EXPECT_TRUE(system.sceneObject().activeSelf());
  EXPECT_EQ(ended, 0);
  // Eleven frames in all; the extra one keeps the check clear of rounding at exactly 1 s.
  s.t.Step(2);  // one game second after the play
  EXPECT_FALSE(system.sceneObject().activeSelf());
  EXPECT_EQ(ended, 1);
}

TEST_F(ParticleEmissionTest, BurstsAreBuiltAtTheFirstPlayAndKept) {
  auto& system = System("Sparks");
  auto& setter = Effect<ParticleEmissionSetterEffect>();
  setter.singleSystemEmissionSettings._particleSystem = Ref<ParticleSystem>(&system);
  setter.singleSystemEmissionSettings.burstSettings = {{0, 4}};
  setter.Play();
  setter.singleSystemEmissionSettings.burstSettings = {{0, 40}, {1, 8}};
  // Emptied so that the burst found below must have been written by the second play. It is the
  // first list's single burst of 4, not the two bursts of 40 and 8 set since.
  system.emission.bursts.clear();
  setter.Play();
  ASSERT_EQ(system.emission.bursts.size(), 1u);
  EXPECT_EQ(system.emission.bursts[0].count, 4);
}

TEST_F(ParticleEmissionTest, ALateSwitchOfAGoneSystemStillReportsAndOneOfASwitchedOffEffectDoesNot) {
  auto& gone = System("Gone");
  auto& setter = Effect<ParticleEmissionEnablerEffect>();
  setter.systemEmissionSettings._particleSystem = Ref<ParticleSystem>(&gone);
  setter.systemEmissionSettings.controlActiveState = true;
  setter.systemEmissionSettings.activeStateSetDelay = 0.2f;
  setter.Play();
  // The system goes before its 0.2 s switch is due; the effect must cope with the dead reference
  // and still report, or whoever waits for its end would hang.
  s.t.world().Destroy(gone.sceneObject());
  s.t.Step(4);
  EXPECT_EQ(ended, 1);

  auto& kept = System("Kept");
  setter.systemEmissionSettings._particleSystem = Ref<ParticleSystem>(&kept);
  setter.Play();
  // Here the effect's own object is switched off, which drops its pending step: the system stays
  // active and the count stays at the 1 from the first half.
  setter.sceneObject().SetActive(false);
  s.t.Step(4);
  EXPECT_TRUE(kept.sceneObject().activeSelf());
  EXPECT_EQ(ended, 1);
}

TEST_F(ParticleEmissionTest, AGroupSwitchesItsSystemsAndTheLastToFinishSwitchesTheClusterInstead) {
  auto cluster = s.t.Make("Cluster");
  std::vector<ParticleSystem*> systems;
  for (std::string name : {"A", "B", "C"}) systems.push_back(&System(name, cluster));
  auto& group = Effect<ParticleGroupEmissionEnableEffect>();
  group.clusterParent = Ref<engine::Transform>(&cluster->transform());
  group.PopulateClusterSettings();
  ASSERT_EQ(group.particleEmissionSettings.size(), 3u);
  // The delays become 0.1, 0.3 and 0.5 s, so checks after 0.2, 0.4 and 0.6 s each fall midway
  // between two switches.
  float delay = 0.1f;
  for (auto& record : group.particleEmissionSettings) {
    record.controlActiveState = true;
    record.activeStateSetDelay = delay;
    delay += 0.2f;
  }
  group.clusterParentActiveStateControl = true;
  group.Play();
  for (auto* system : systems) EXPECT_FALSE(system->emission.enabled);
  s.t.Step(2);
  EXPECT_FALSE(systems[0]->sceneObject().activeSelf());
  EXPECT_TRUE(systems[1]->sceneObject().activeSelf());
  s.t.Step(2);
  EXPECT_FALSE(systems[1]->sceneObject().activeSelf());
  EXPECT_TRUE(cluster->activeSelf());
  EXPECT_EQ(ended, 0);
  s.t.Step(2);
  // C is last to finish, so the cluster is switched off in its place. C keeps its own active flag
  // and is hidden only through its parent, so activating the cluster again would show it.
  EXPECT_TRUE(systems[2]->sceneObject().activeSelf());
  EXPECT_FALSE(cluster->activeSelf());
  EXPECT_EQ(group.particleSystemsDone, 3);
  EXPECT_EQ(ended, 1);
  // Another second passes to show that the end is reported once.
  s.t.Step(10);
  EXPECT_EQ(ended, 1);
}

TEST_F(ParticleEmissionTest, AGroupWithARecordThatDoesNotSwitchNeverReports) {
  auto& group = Effect<ParticleGroupEmissionSetterEffect>();
  group.particleEmissionSettings.resize(2);
  group.particleEmissionSettings[0]._particleSystem = Ref<ParticleSystem>(&System("A"));
  group.particleEmissionSettings[0].controlActiveState = true;
  group.particleEmissionSettings[0].activeStateSetDelay = 0.1f;
  group.particleEmissionSettings[1]._particleSystem = Ref<ParticleSystem>(&System("B"));
  // This record leaves controlActiveState unset: its rate is still applied, but it never counts as
  // done. The count stops at 1 of 2, so the group's end is not reached.
  group.particleEmissionSettings[1].emissionOverTimeAmount = 30;
  group.Play();
  EXPECT_EQ(group.particleEmissionSettings[1]._particleSystem->emission.rateOverTime, 30);
  s.t.Step(10);
  EXPECT_FALSE(group.particleEmissionSettings[0]._particleSystem->sceneObject().activeSelf());
  EXPECT_EQ(group.particleSystemsDone, 1);
  EXPECT_EQ(ended, 0);
}

TEST_F(ParticleEmissionTest, TheClusterListTakesTheActiveSystemsInHierarchyOrder) {
  auto cluster = s.t.Make("Cluster");
  auto& top = cluster->AddComponent<ParticleSystem>();
  auto& a = System("A", cluster);
  auto& hidden = System("Hidden", cluster);
  hidden.sceneObject().SetActive(false);
  auto& aChild = System("AChild", Ref<SceneObject>(&a.sceneObject()));
  auto& group = Effect<ParticleGroupEmissionSetterEffect>();
  // Five blank records make both outcomes visible: the list is untouched without a cluster parent,
  // and replaced rather than extended with one.
  group.particleEmissionSettings.resize(5);
  group.PopulateClusterSettings();  // no cluster parent: the list stays
  EXPECT_EQ(group.particleEmissionSettings.size(), 5u);
  group.clusterParent = Ref<engine::Transform>(&cluster->transform());
  group.PopulateClusterSettings();
  std::vector<Ref<ParticleSystem>> listed;
  for (const auto& record : group.particleEmissionSettings) {
    listed.push_back(record._particleSystem);
    EXPECT_EQ(record.activeStateSetDelay, 1);
    EXPECT_FALSE(record.controlActiveState);
  }
  // The parent's own system comes first, then A and A's child; the switched off one is left out.
  EXPECT_EQ(listed, (std::vector<Ref<ParticleSystem>>{Ref<ParticleSystem>(&top), Ref<ParticleSystem>(&a),
                                                      Ref<ParticleSystem>(&aChild)}));
}
