// One frame of play with many skeletal animations and sound sources running: the
// animation states moving on, posing and firing their notices, and the sources advancing.
#include <benchmark/benchmark.h>

#include "bench/support/SteadyFrames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// Times whole world frames with one looping skeleton per object. All set-up, including the first
// frame, comes before SteadyFrames is made, so the allocations it reports are those of the timed
// frames alone.
void BM_FrameWithSkeletons(benchmark::State& state) {
  engine::World::Options options;
  options.clock = std::make_unique<engine::ManualClock>(60);
  engine::World world(std::move(options));
  auto data = world.resources().LoadAsset<engine::SkeletonData>("Skeletons/Blob");
  int completions = 0;
  std::vector<engine::Subscription> listeners;
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto object = world.CreateObject("Monster");
    // The object stays inactive until the asset, animation name and loop flag are set, so
    // activation finds them in place. state() is read only after that.
    object->SetActive(false);
    auto& skeleton = object->AddComponent<engine::SkeletonAnimation>();
    skeleton.skeletonDataAsset = data;
    skeleton.animationName = "walk";
    skeleton.loop = true;
    object->SetActive(true);
    // The subscriptions are kept in a vector that outlives the loop. The handler holds a reference
    // to completions, which is declared before listeners and so is destroyed after them.
    listeners.push_back(skeleton.state()->AnimationComplete.Subscribe([&](engine::TrackEntry&) { ++completions; }));
  }
  world.Frame();  // runs the start pass
  const bench_support::SteadyFrames frames;
  for (auto _ : state) world.Frame();
  frames.Finish(state);
  benchmark::DoNotOptimize(completions);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameWithSoundSources(benchmark::State& state) {
  engine::World::Options options;
  options.clock = std::make_unique<engine::ManualClock>(60);
  engine::World world(std::move(options));
  auto clip = engine::AudioClip::Create("Loop", 2.0);
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto& source = world.CreateObject("Channel")->AddComponent<engine::AudioSource>();
    // The clip lasts two seconds, 120 frames at 60 a second; looping keeps the sources busy
    // however many iterations are timed.
    source.loop = true;
    source.SetClip(clip);
    source.Play();
  }
  world.Frame();
  const bench_support::SteadyFrames frames;
  for (auto _ : state) world.Frame();
  frames.Finish(state);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FrameWithSkeletons)->Arg(100);
BENCHMARK(BM_FrameWithSoundSources)->Arg(100);
