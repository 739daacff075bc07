// Handle casts and component look-ups, which per-frame code makes all the time, beside
// the dynamic_cast they stand for. BM_CastOverDynamicCast times both in the same
// iterations and reports their ratio ("ratio"; below 1 is faster than dynamic_cast).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/World.h"

namespace {

class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void Damage(int amount) = 0;
};

class Body : public engine::Component {};
class Tag : public engine::Component {};
class Health : public engine::Component, public Damageable {
 public:
  int points = 100;
  void Damage(int amount) override { points -= amount; }
};
class Mover final : public Health {};

/// The object has three other components before the one looked up, as an entity does.
void BM_CastOverDynamicCast(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kRounds = 64;
  engine::World::Options options;
  options.clock = std::make_unique<engine::ManualClock>(60);
  engine::World world(std::move(options));
  auto object = world.CreateObject("Entity");
  object->AddComponent<Body>();
  object->AddComponent<Tag>();
  object->AddComponent<Mover>();
  const engine::Ref<engine::Component> handle(object->GetComponent<Mover>());
  std::vector<engine::Component*> components;
  for (const auto& c : object->GetComponents<engine::Component>()) components.push_back(c.Get());
  int64_t found = 0;
  Clock::duration castTime{}, dynamicTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int r = 0; r < kRounds; ++r) {
      found += static_cast<bool>(object->GetComponent<Health>());
      found += static_cast<bool>(handle.As<Damageable>());
    }
    const auto middle = Clock::now();
    for (int r = 0; r < kRounds; ++r) {
      engine::Component* health = nullptr;
      for (engine::Component* c : components) {
        benchmark::DoNotOptimize(c);
        if ((health = dynamic_cast<Health*>(c))) break;
      }
      found += health != nullptr;
      engine::Component* held = handle.Get();
      benchmark::DoNotOptimize(held);
      found += dynamic_cast<Damageable*>(held) != nullptr;
    }
    const auto end = Clock::now();
    castTime += middle - start;
    dynamicTime += end - middle;
  }
  benchmark::DoNotOptimize(found);
  const double calls = static_cast<double>(state.iterations()) * kRounds;
  state.counters["ours_ns"] = std::chrono::duration<double, std::nano>(castTime).count() / calls;
  state.counters["dynamic_cast_ns"] = std::chrono::duration<double, std::nano>(dynamicTime).count() / calls;
  state.counters["ratio"] =
      std::chrono::duration<double>(castTime).count() / std::chrono::duration<double>(dynamicTime).count();
}

}  // namespace

BENCHMARK(BM_CastOverDynamicCast);
