// A frame of play with a full field, and a whole scripted run on the real game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/support/SteadyFrames.h"
#include "core/analytics/EventsCache.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/io/AppSettings.h"
#include "engine/math/Random.h"
#include "gameplay/entities/EntitiesController.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/glue/AutoPlayer.h"
#include "gameplay/run/GameRunModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/spawning/SpawningController.h"

namespace {

/// The real game on the manual clock, booted to its main menu.
struct Game {
  engine::World world;

  Game() : world(Options()) {
    engine::AppSettings::Load(world.resources().folder(), world.dataFolder());
    engine::Random::InitState(1);
    world.scenes().LoadScene(engine::AppSettings::Get("engine.firstScene"));
    for (int i = 0; i < 600 && !Zorvo::GameController::IsGameLoaded(); ++i) world.Frame();
    for (int i = 0; i < 90; ++i) world.Frame();
  }
  static engine::World::Options Options() {
    engine::World::Options options;
    options.clock = std::make_unique<engine::ManualClock>(60);
    return options;
  }
};

/// A steady frame of play with `state.range(0)` entities on the field (50, 200, 1,000),
/// reported as the frame's time and its time per entity (`us_per_entity`, which should
/// stay flat as the count grows).
void BM_FrameOfPlay(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Game game;
  Zorvo::GameState::Instance().MaxStage = 3;
  Zorvo::GlobalMessagesHub::Instance().Dispatch(Zorvo::RequestStartGameMessage::instance);
  game.world.Frame();
  Zorvo::GlobalMessagesHub::Instance().Dispatch(Zorvo::RequestStopSpawningMessage::instance);
  auto entities = Zorvo::ServiceLocator::Get<Zorvo::EntitiesModel>();
  auto spawning = game.world.FindObjectOfType<Zorvo::SpawningController>();
  auto field = Zorvo::ServiceLocator::Get<Zorvo::EntitiesController>();
  for (const auto& entityTemplate : {entities->normalMonsterTemplate, entities->blobTemplate}) {
    auto kind = Zorvo::EntitiesModel::TypeOf(entityTemplate);
    kind->timeToReachCenter = 1e6f;  // they stay on the field for the whole measurement
    kind->Initialize();
    spawning->PrepareToSpawnEntity(entityTemplate);
  }
  for (int i = 0; i < count; ++i) {
    // Rings of 50 around the centre, one a quarter unit further out than the last.
    const float angle = static_cast<float>(i % 50) * 0.125f;
    const float radius = 4.0f + 0.25f * static_cast<float>(i / 50);
    const engine::Vector2 direction{std::cos(angle), std::sin(angle)};
    auto kind = Zorvo::EntitiesModel::TypeOf(i % 5 == 0 ? entities->blobTemplate : entities->normalMonsterTemplate);
    spawning->SpawnEntity(kind, direction * radius, direction * 0.4f, i, false);
  }
  // Warm: the main menu's move-out, pools, effects, buffers and one-time notices, and
  // long enough in real time for the analytics journal's deferred flush of the boot's
  // records to have run (it falls due FLUSH_SECONDS after them, whatever the frame count).
  const auto warmStart = std::chrono::steady_clock::now();
  const std::chrono::duration<double> settle(1.5 * Zorvo::EventsCache::FLUSH_SECONDS);
  for (int i = 0; i < 180 || std::chrono::steady_clock::now() - warmStart < settle; ++i) game.world.Frame();
  const bench_support::SteadyFrames frames;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) game.world.Frame();
  const double frameMicroseconds =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  // Before the other counters: adding a counter allocates its map entry.
  frames.Finish(state);
  const double onField = static_cast<double>(field->activeEntities.size());
  state.counters["entities"] = onField;
  state.counters["us_per_entity"] = frameMicroseconds / onField;
  if (onField < count) state.SkipWithError("fewer entities on the field than spawned");
}

/// One scripted run on the real game in a fresh data folder, from the world's start to its
/// quit (the save writer waited for), as `brimlow --headless --autoplay --runs 1` plays it
/// without the program's loading. `speed_over_real_time`: the game seconds played over the
/// wall seconds taken (the goal is 3,000).
void BM_WholeScriptedRun(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    double played = 0;
    int64_t frames = 0;
    int stage = -1;
    {
      Game game;
      Zorvo::AutoPlayer player({});
      while (!player.Done() && frames < 200000) {
        game.world.Frame();
        player.Step();
        ++frames;
      }
      played = game.world.clocks().unscaledTime;
      if (!player.results().empty()) stage = player.results()[0].stage;
      game.world.Shutdown();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["stage"] = stage;
    state.counters["game_seconds"] = played;
    state.counters["speed_over_real_time"] = played / wall;
  }
}

}  // namespace

BENCHMARK(BM_FrameOfPlay)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeScriptedRun)->Unit(benchmark::kMillisecond)->Iterations(1);
