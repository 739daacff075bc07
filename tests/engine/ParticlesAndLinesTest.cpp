/*
 * Checks particle emission, line points and trail points by stepping a test world at ten frames a
 * second and reading the counts after each run of steps. The particle tests get their system from
 * one helper, which sets it up before it starts to play. Expected counts follow from elapsed game
 * time, so the tick rate, the number of steps and the emission settings must be changed together.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using engine::ParticleSystem;
using testing_support::TestWorld;

namespace {

// The object is made inactive so that the loop, rate and bursts are in place before activation
// starts play. The lifetime of 10 outlasts these short runs, so counts simply add up unless a test
// shortens it.
ParticleSystem& MakeSystem(TestWorld& t, float rate, std::vector<engine::ParticleBurst> bursts, bool loop) {
  auto object = t.Make("Particles", false);
  auto& system = object->AddComponent<ParticleSystem>();
  system.main.loop = loop;
  system.main.duration = 1;
  system.main.startLifetime = 10;
  system.emission.rateOverTime = rate;
  system.emission.bursts = std::move(bursts);
  object->SetActive(true);  // plays on awake
  return system;
}

}  // namespace

TEST(ParticleSystem, BurstsEmitTheirCountOncePerCycle) {
  TestWorld t(10);
  auto& system = MakeSystem(t, 0, {{0.0f, 12}, {0.5f, 3}}, true);
  EXPECT_TRUE(system.isPlaying());
  t.Step(1);
  EXPECT_EQ(system.particleCount(), 12);
  // Six steps make 0.6 s, past the burst at 0.5 s: 12 + 3 = 15.
  t.Step(5);
  EXPECT_EQ(system.particleCount(), 15);
  t.Step(5);  // the next cycle starts with its first burst again
  EXPECT_EQ(system.particleCount(), 27);
}

TEST(ParticleSystem, RatesEmitOverGameTimeAndStopWithTheTimeScale) {
  TestWorld t(10);
  auto& system = MakeSystem(t, 20, {}, true);
  t.Step(5);  // half a second
  EXPECT_EQ(system.particleCount(), 10);
  engine::Time::SetTimeScale(0);
  t.Step(5);
  EXPECT_EQ(system.particleCount(), 10);
}

TEST(ParticleSystem, ANonLoopingSystemStopsOnceItsParticlesDie) {
  TestWorld t(10);
  auto& system = MakeSystem(t, 0, {{0.0f, 5}}, false);
  system.main.startLifetime = 0.3f;
  t.Step(2);
  EXPECT_EQ(system.particleCount(), 5);
  t.Step(3);
  EXPECT_EQ(system.particleCount(), 0);
  // Eleven steps make 1.1 s, past the duration of 1, and no particles are left, so the system may
  // stop.
  t.Step(6);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.isStopped());
}

TEST(ParticleSystem, SimulateFastForwardsAndStopClears) {
  TestWorld t(10);
  auto& system = MakeSystem(t, 10, {}, true);
  // Two seconds at 10 per second give 20 particles, and the system is left paused until Play.
  system.Simulate(2.0f);
  EXPECT_EQ(system.particleCount(), 20);
  EXPECT_TRUE(system.isPaused());
  system.Play();
  EXPECT_TRUE(system.isPlaying());
  system.Stop(true, true);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
  system.main.maxParticles = 4;
  system.Emit(10);
  EXPECT_EQ(system.particleCount(), 4);
}

TEST(LineAndTrail, LinesCheckTheirIndicesAndTrailsForgetOldPoints) {
  TestWorld t(10);
  auto object = t.Make("Line");
  auto& line = object->AddComponent<engine::LineRenderer>();
  // Index 1 is valid without any setup, while 2 is already out of range.
  line.SetPosition(1, {3, 4, 0});
  EXPECT_EQ(line.GetPosition(1), (engine::Vector3{3, 4, 0}));
  EXPECT_THROW(line.SetPosition(2, {}), std::out_of_range);

  auto& trail = t.Make("Trail")->AddComponent<engine::TrailRenderer>();
  trail.time = 0.25f;
  for (int i = 0; i < 5; ++i) {
    trail.transform().SetPosition({static_cast<float>(i), 0, 0});
    t.Step();
  }
  // Five points were laid 0.1 s apart; those aged about 0, 0.1 and 0.2 s remain, those of 0.3 and
  // 0.4 s do not.
  EXPECT_EQ(trail.positionCount(), 3);  // points older than 0.25 s are gone
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
}
