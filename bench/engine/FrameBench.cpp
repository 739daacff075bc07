// One frame of the loop with many live components.
#include <benchmark/benchmark.h>

#include "bench/support/SteadyFrames.h"
#include "engine/core/World.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void OnUpdate() override { angle += 1.0f; }
};

struct Quiet : engine::Component {};

void BM_FrameWithActiveComponents(benchmark::State& state) {
  engine::World::Options options;
  options.clock = std::make_unique<engine::ManualClock>(60);
  engine::World world(std::move(options));
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto object = world.CreateObject("Spinner");
    object->AddComponent<Spinner>();
    object->AddComponent<Quiet>();  // has no per-frame hooks: never visited
  }
  world.Frame();  // runs the start pass
  const bench_support::SteadyFrames frames;
  for (auto _ : state) world.Frame();
  frames.Finish(state);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000);
