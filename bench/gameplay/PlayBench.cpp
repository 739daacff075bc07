// A frame of play with a full field, and a whole scripted run on the real game.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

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

// Every allocation of the program is counted, so a frame's allocations can be reported.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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

void BM_FrameOfPlayWithFiftyEntities(benchmark::State& state) {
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
  for (int i = 0; i < 50; ++i) {
    const float angle = static_cast<float>(i) * 0.125f;
    const engine::Vector2 direction{std::cos(angle), std::sin(angle)};
    auto kind = Zorvo::EntitiesModel::TypeOf(i % 5 == 0 ? entities->blobTemplate : entities->normalMonsterTemplate);
    spawning->SpawnEntity(kind, direction * 4.0f, direction * 0.4f, i, false);
  }
  // Warm: the main menu's move-out, pools, effects, buffers and one-time notices.
  for (int i = 0; i < 180; ++i) game.world.Frame();
  const long long before = g_allocations.load();
  for (auto _ : state) game.world.Frame();
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["entities"] = static_cast<double>(field->activeEntities.size());
}

void BM_WholeScriptedRun(benchmark::State& state) {
  for (auto _ : state) {
    Game game;
    Zorvo::AutoPlayer player({});
    int64_t frames = 0;
    while (!player.Done() && frames < 200000) {
      game.world.Frame();
      player.Step();
      ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["stage"] = player.results().empty() ? -1.0 : player.results()[0].stage;
  }
}

}  // namespace

BENCHMARK(BM_FrameOfPlayWithFiftyEntities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeScriptedRun)->Unit(benchmark::kMillisecond)->Iterations(1);
