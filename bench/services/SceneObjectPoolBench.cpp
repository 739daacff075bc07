// Lending 1,000 pooled objects in one frame and taking them back, as a stage full of
// spawned entities and hit effects does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "services/pools/PoolableTransform.h"
#include "services/pools/SceneObjectPool.h"

namespace {

constexpr int kLent = 1000;

// Sets up a world with one pool whose size equals the number of objects lent per iteration, so a
// round asks for no more than poolSize copies, provided the previous round's were returned.
struct PoolScene {
  PoolScene() {
    engine::World::Options options;
    options.clock = std::make_unique<engine::ManualClock>(60);
    world = std::make_unique<engine::World>(std::move(options));
    auto templateObject = world->CreateObject("Spark");
    templateObject->AddComponent<Zorvo::PoolableTransform>();
    templateObject->SetActive(false);
    auto poolObject = world->CreateObject("Sparks");
    // Kept inactive until the template and size are set, so activation and the frame after it see
    // a configured pool.
    poolObject->SetActive(false);
    pool = &poolObject->AddComponent<Zorvo::SceneObjectPool>();
    pool->pooledObjectTemplate = templateObject;
    pool->poolSize = kLent;
    poolObject->SetActive(true);
    world->Frame();
  }
  /// Lends every copy with a position and an angle; returns how many came back lent.
  int LendAll() {
    int lent = 0;
    for (int i = 0; i < kLent; ++i) {
      const float f = static_cast<float>(i);
      // Each copy gets its own placement: for i = 3, position (3, -3) and angle 3. An empty result
      // is left out of the count.
      if (pool->Borrow<Zorvo::PoolableTransform>({engine::Vector2{f, -f}, f})) ++lent;
    }
    return lent;
  }

  std::unique_ptr<engine::World> world;
  // Not owned: the component belongs to an object in world, so the pointer is good only while that
  // world lives.
  Zorvo::SceneObjectPool* pool = nullptr;
};

void BM_LendAndReturnSelf(benchmark::State& state) {
  PoolScene scene;
  // A copy of the list, taken once before timing, so returning an object cannot alter the vector
  // being walked.
  std::vector<engine::Ref<engine::SceneObject>> copies = scene.pool->pool;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.LendAll());
    // One frame runs while the copies are out, so its cost is part of each iteration.
    scene.world->Frame();
    // The time includes a component look-up for every copy, which BM_LendAndReturnAll replaces
    // with a single call on the pool.
    for (auto& copy : copies) copy->GetComponent<Zorvo::PoolableTransform>()->ReturnSelf();
  }
  state.SetItemsProcessed(state.iterations() * kLent);
}

void BM_LendAndReturnAll(benchmark::State& state) {
  PoolScene scene;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.LendAll());
    scene.world->Frame();
    scene.pool->ReturnAll();
  }
  state.SetItemsProcessed(state.iterations() * kLent);
}

}  // namespace

BENCHMARK(BM_LendAndReturnSelf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LendAndReturnAll)->Unit(benchmark::kMicrosecond);
