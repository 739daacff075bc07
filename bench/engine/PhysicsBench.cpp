// One physics step of 500 dynamic circles in a box, through our layer (PhysicsWorld with
// its bodies, transforms, contact pairs and notices) beside Box2D's own world stepping the
// same bodies: our layer's overhead as a ratio, and the heap allocations of one of our
// steps once warmed up (goals: ratio at most 1.1, no allocation).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kCircles = 500;
constexpr float kStep = 1.0f / 50;
constexpr float kHalfWidth = 12, kHeight = 40;

engine::Vector2 Place(int i) {
  return {-kHalfWidth + 1 + static_cast<float>(i % 20) * 1.1f, 1 + static_cast<float>(i / 20) * 1.1f};
}

/// The same scene straight on Box2D.
struct PlainWorld {
  b2World world{b2Vec2(0, -9.81f)};
  PlainWorld() {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    const b2Vec2 corners[] = {{-kHalfWidth, kHeight}, {-kHalfWidth, 0}, {kHalfWidth, 0}, {kHalfWidth, kHeight}};
    for (int i = 0; i < 3; ++i) {
      b2EdgeShape edge;
      edge.SetTwoSided(corners[i], corners[i + 1]);
      ground->CreateFixture(&edge, 0);
    }
    for (int i = 0; i < kCircles; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {Place(i).x, Place(i).y};
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = 0.5f;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1;
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
      b2MassData md;
      body->GetMassData(&md);
      md.I *= 1 / md.mass;
      md.mass = 1;
      body->SetMassData(&md);
    }
  }
  void Step() { world.Step(kStep, 8, 3); }
};

/// A component that hears every collision, so each step's notices are delivered.
struct Listener : engine::Component {
  int heard = 0;
  void OnCollisionStay(const engine::Collision2D&) override { ++heard; }
};

/// The same scene through our layer.
struct OurWorld {
  engine::World world;
  explicit OurWorld(engine::World::Options options) : world(std::move(options)) {
    auto box = world.CreateObject("Box");
    box->AddComponent<engine::EdgeCollider2D>().SetPoints(
        std::vector<engine::Vector2>{{-kHalfWidth, kHeight}, {-kHalfWidth, 0}, {kHalfWidth, 0}, {kHalfWidth, kHeight}});
    for (int i = 0; i < kCircles; ++i) {
      auto ball = world.CreateObject("Ball");
      ball->transform().SetPosition(Place(i));
      ball->AddComponent<engine::Rigidbody2D>();
      ball->AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
      if (i % 10 == 0) ball->AddComponent<Listener>();
    }
  }
  void Step() { world.physics().Step(kStep); }
};

engine::World::Options ManualOptions() {
  engine::World::Options options;
  options.clock = std::make_unique<engine::ManualClock>(50);
  return options;
}

void BM_PhysicsStepOurLayerBesideBox2D(benchmark::State& state) {
  OurWorld ours(ManualOptions());
  PlainWorld plain;
  for (int i = 0; i < 120; ++i) {  // warm-up: the heap settles, contacts form
    ours.Step();
    plain.Step();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration ourTime{}, plainTime{};
  long long allocations = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    plain.Step();
    const auto b = Clock::now();
    const long long before = testing_support::AllocationCount();
    ours.Step();
    allocations += testing_support::AllocationCount() - before;
    const auto c = Clock::now();
    plainTime += b - a;
    ourTime += c - b;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ourTime).count() / n;
  state.counters["box2d_us"] = std::chrono::duration<double, std::micro>(plainTime).count() / n;
  state.counters["overhead_ratio"] =
      std::chrono::duration<double>(ourTime).count() / std::chrono::duration<double>(plainTime).count();
  state.counters["allocations_per_step"] = static_cast<double>(allocations) / n;
}

}  // namespace

BENCHMARK(BM_PhysicsStepOurLayerBesideBox2D)->Unit(benchmark::kMicrosecond);
