// Process-wide state that each new world puts back: values, events and handles that
// register their own reset, also when first met inside a reset, in registration order.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PerWorld.h"
#include "engine/core/StaticReset.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// ---- values ----

int g_made = 0;

engine::PerWorld<std::vector<int>> g_defaulted;
engine::PerWorld<int> g_initial{7};
engine::PerWorld<std::string> g_made_by([] { return "made " + std::to_string(++g_made); });
engine::PerWorld<std::atomic<int>> g_atomic([] { return std::atomic<int>(3); });
engine::PerWorld<std::unique_ptr<int>> g_owned;

TEST(PerWorld, ANewWorldPutsBackTheValueAsItWasFirstMade) {
  int madeBefore = 0;
  {
    TestWorld first;
    g_defaulted->push_back(1);
    g_initial = 42;
    *g_made_by = "changed";
    g_atomic->store(9);
    g_owned = std::make_unique<int>(5);
    madeBefore = g_made;
  }
  TestWorld second;
  EXPECT_TRUE(g_defaulted->empty());
  EXPECT_EQ(*g_initial, 7);
  EXPECT_EQ(g_made, madeBefore + 1);  // the factory runs once for each world
  EXPECT_EQ(*g_made_by, "made " + std::to_string(g_made));
  EXPECT_EQ(g_atomic->load(), 3);
  EXPECT_FALSE(g_owned.Get());
}

TEST(PerWorld, TheHeldValueKeepsItsAddressAcrossWorlds) {
  std::vector<int>* before = &g_defaulted.Get();
  std::atomic<int>* atomicBefore = &*g_atomic;
  TestWorld world;
  EXPECT_EQ(&g_defaulted.Get(), before);
  EXPECT_EQ(&*g_atomic, atomicBefore);
}

TEST(PerWorld, TestingTheWrapperTestsTheHeldValue) {
  engine::PerWorld<bool> flag{false};
  EXPECT_FALSE(flag);
  flag = true;
  EXPECT_TRUE(flag);
  TestWorld world;
  EXPECT_FALSE(flag);
}

// ---- events and handles ----

engine::PerWorldEvent<int> g_event;

engine::Event<int>& Event() { return g_event; }

TEST(PerWorldEvent, ANewWorldRemovesEveryHandlerAndTheEventStaysUsable) {
  std::vector<int> seen;
  engine::Subscription kept = Event().Subscribe([&](int v) { seen.push_back(v); });
  engine::Subscription other = Event().Subscribe([&](int v) { seen.push_back(-v); });
  Event().Invoke(1);
  ASSERT_EQ(seen, (std::vector<int>{1, -1}));

  TestWorld world;
  EXPECT_EQ(Event().HandlerCount(), 0u);
  Event().Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, -1}));  // the old handlers are gone, though their subscriptions live

  engine::Subscription fresh = Event().Subscribe([&](int v) { seen.push_back(v * 10); });
  Event().Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{1, -1, 30}));
}

class Marker : public engine::Component {};

engine::PerWorldRef<Marker> g_marker;

TEST(PerWorldRef, ANewWorldUnsetsTheHandle) {
  {
    TestWorld first;
    g_marker = &first.Make("marked")->AddComponent<Marker>();
    ASSERT_TRUE(g_marker);
    engine::Ref<Marker> copy = g_marker;  // copies are plain handles
    EXPECT_EQ(copy, g_marker);
  }
  TestWorld second;
  EXPECT_FALSE(g_marker.IsSet());
  g_marker = &second.Make("again")->AddComponent<Marker>();
  EXPECT_TRUE(g_marker);
}

// ---- registration ----

bool g_armed = false;

// First used inside the reset of g_trigger below, once a test arms it.
std::vector<std::string>& MetDuringAReset() {
  static engine::PerWorld<std::vector<std::string>> met;
  return *met;
}

engine::PerWorld<int> g_trigger([] {
  if (g_armed) MetDuringAReset().push_back("touched by a reset");
  return 0;
});

TEST(StaticReset, AStaticFirstUsedDuringAResetIsRegisteredAndResetFromThenOn) {
  g_armed = true;
  {
    TestWorld first;  // g_trigger's reset makes MetDuringAReset register while the resets run
  }
  g_armed = false;
  // Registered after g_trigger, so in that same pass it was put back after being touched.
  EXPECT_TRUE(MetDuringAReset().empty());
  MetDuringAReset().push_back("left over");
  TestWorld second;
  EXPECT_TRUE(MetDuringAReset().empty());
}

TEST(StaticReset, ResetsRunInRegistrationOrderAndADestroyedValueLeavesTheList) {
  std::vector<std::string> order;
  auto maker = [&order](std::string name) {
    return [&order, name] {
      order.push_back(name);
      return name;
    };
  };
  engine::PerWorld<std::string> a(maker("a"));
  auto b = std::make_unique<engine::PerWorld<std::string>>(maker("b"));
  engine::PerWorld<std::string> c(maker("c"));
  ASSERT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

  order.clear();
  { TestWorld world; }
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

  b.reset();
  engine::PerWorld<std::string> d(maker("d"));
  order.clear();
  { TestWorld world; }
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(StaticReset, AResetDestroyingALaterValueSkipsItAndRunsTheRest) {
  std::vector<std::string> order;
  std::unique_ptr<engine::PerWorld<int>> victim;
  // Registered first, so it runs before the victim's reset and destroys the victim.
  const uint64_t killer = engine::StaticReset::Register([&] {
    order.push_back("killer");
    victim.reset();
  });
  victim = std::make_unique<engine::PerWorld<int>>([&order] {
    order.push_back("victim");
    return 1;
  });
  engine::PerWorld<int> after([&order] {
    order.push_back("after");
    return 2;
  });
  order.clear();
  { TestWorld world; }
  engine::StaticReset::Unregister(killer);
  EXPECT_EQ(order, (std::vector<std::string>{"killer", "after"}));
  EXPECT_FALSE(victim);

  order.clear();
  { TestWorld world; }
  EXPECT_EQ(order, (std::vector<std::string>{"after"}));  // unregistered by id
}

}  // namespace
