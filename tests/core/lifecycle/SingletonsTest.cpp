/*
 * Checks how component singletons, asset singletons and the ServiceLocator find, create and hand
 * out their instances. The local types are registered under names because the locator's entries
 * refer to types by name, and a temporary singleton's object is named after its type. Instances
 * are reached through static functions, so a test builds its own TestWorld, and those that count
 * Init calls set the counter back to zero first.
 */
#include <gtest/gtest.h>

#include "core/lifecycle/AssetSingleton.h"
#include "core/lifecycle/ComponentSingleton.h"
#include "core/lifecycle/ServiceLocator.h"
#include "engine/data/Resources.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace Zorvo {
class CounterSingleton : public ComponentSingleton<CounterSingleton> {
 public:
  static int inits;

 protected:
  void Init() override { ++inits; }
};
int CounterSingleton::inits = 0;

class SomeService : public AssetSingleton<SomeService> {};
class OtherService : public ZorvoAsset {};
// Derives from SomeService, so it can be handed out in its place; OtherService is related to
// neither, which makes a cast to MockService fail.
class MockService : public SomeService {};
}  // namespace Zorvo

ENGINE_REGISTER_TYPE(Zorvo::CounterSingleton, "Zorvo.CounterSingleton");
ENGINE_REGISTER_TYPE(Zorvo::SomeService, "Zorvo.SomeService");
ENGINE_REGISTER_TYPE(Zorvo::OtherService, "Zorvo.OtherService");
ENGINE_REGISTER_TYPE(Zorvo::MockService, "Zorvo.MockService");

using Zorvo::CounterSingleton;

TEST(ComponentSingleton, MakesATemporaryInstanceOnceAndNothingAfterQuit) {
  TestWorld t;
  CounterSingleton::inits = 0;
  auto instance = CounterSingleton::Instance();
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->sceneObject().name(), "Temp Zorvo.CounterSingleton");
  EXPECT_TRUE(CounterSingleton::IsTemporaryInstance());
  EXPECT_EQ(CounterSingleton::inits, 1);
  EXPECT_TRUE(instance->sceneObject().survivesSceneLoads());
  EXPECT_EQ(CounterSingleton::Instance().Get(), instance.Get());
  EXPECT_EQ(CounterSingleton::inits, 1);

  auto& second = t.Make("Second")->AddComponent<CounterSingleton>();
  (void)second;
  // The reference second names a component that is already gone, so the object is searched anew
  // instead.
  EXPECT_FALSE(t.world().FindRoot("Second")->GetComponent<CounterSingleton>());  // removed itself
  EXPECT_EQ(CounterSingleton::inits, 1);

  t.world().NotifyPause(false);
  t.world().Shutdown();
  EXPECT_FALSE(CounterSingleton::Instance());
}

// Init runs once per world, not once per instance: the replacement counts as initialised although
// its own Init did not run.
TEST(ComponentSingleton, AReplacementAfterDestructionIsNotInitialisedAgain) {
  TestWorld t;
  CounterSingleton::inits = 0;
  auto first = t.Make("First");
  first->AddComponent<CounterSingleton>();
  EXPECT_EQ(CounterSingleton::inits, 1);
  EXPECT_FALSE(CounterSingleton::IsTemporaryInstance());
  t.world().DestroyImmediate(*first);
  auto replacement = CounterSingleton::Instance();
  ASSERT_TRUE(replacement);
  EXPECT_EQ(CounterSingleton::inits, 1);
  EXPECT_TRUE(CounterSingleton::IsInitialized());
}

// The first world is shut down, after which it would give no instance; a new world lifts that and
// allows Init again, hence the count of 2.
TEST(ComponentSingleton, StartsFreshInEveryWorld) {
  CounterSingleton::inits = 0;
  {
    TestWorld t;
    CounterSingleton::Instance();
    t.world().Shutdown();
  }
  TestWorld t;
  EXPECT_TRUE(CounterSingleton::Instance());
  EXPECT_EQ(CounterSingleton::inits, 2);
}

// Unlike a component singleton, this one is not created on request: Instance() stays empty until
// the asset's OnGameAwake, called by hand here, records it.
TEST(AssetSingleton, IsUnsetUntilItsAwake) {
  TestWorld t;
  auto& service = t.world().resources().CreateAsset<Zorvo::SomeService>();
  EXPECT_FALSE(Zorvo::SomeService::Instance());
  service.OnGameAwake();
  EXPECT_EQ(Zorvo::SomeService::Instance().Get(), &service);
  EXPECT_TRUE(Zorvo::SomeService::IsInitialized());
}

TEST(ServiceLocator, RegistersEntriesByTypeNameWithTheMockAndDuplicateRules) {
  TestWorld t;
  auto& resources = t.world().resources();
  auto& locator = resources.CreateAsset<Zorvo::ServiceLocator>();
  auto& real = resources.CreateAsset<Zorvo::SomeService>();
  auto& mock = resources.CreateAsset<Zorvo::MockService>();
  auto& other = resources.CreateAsset<Zorvo::OtherService>();
  auto& later = resources.CreateAsset<Zorvo::OtherService>();
  // An entry holds the real asset, its mock, whether to use the mock, and the type name it is
  // registered under. Here SomeService gives mock, OtherService gives later, and MockService names
  // an asset of the wrong class.
  locator.services = {
      {engine::Ref<Zorvo::ZorvoAsset>(&real), engine::Ref<Zorvo::ZorvoAsset>(&mock), true, "Zorvo.SomeService"},
      {engine::Ref<Zorvo::ZorvoAsset>(&other), {}, true, "Zorvo.OtherService"},   // no mock: the reference
      {engine::Ref<Zorvo::ZorvoAsset>(&later), {}, false, "Zorvo.OtherService"},  // the later entry wins
      {engine::Ref<Zorvo::ZorvoAsset>(&other), {}, false, "Zorvo.MockService"},   // not a MockService
  };
  EXPECT_THROW(Zorvo::ServiceLocator::Get<Zorvo::SomeService>(), std::logic_error);  // before Init
  locator.Init();
  locator.Init();  // acts once
  EXPECT_EQ(Zorvo::ServiceLocator::Get<Zorvo::SomeService>().Get(), &mock);
  EXPECT_EQ(Zorvo::ServiceLocator::Get<Zorvo::OtherService>().Get(), &later);
  // Registered but of the wrong class gives an empty reference; a type with no registration, as on
  // the next line, throws.
  EXPECT_FALSE(Zorvo::ServiceLocator::Get<Zorvo::MockService>());
  EXPECT_THROW(Zorvo::ServiceLocator::Get<Zorvo::ServiceLocator>(), std::out_of_range);
  Zorvo::ServiceLocator::Register<Zorvo::ServiceLocator>(engine::Ref<engine::Object>(&locator));
  EXPECT_EQ(Zorvo::ServiceLocator::Get<Zorvo::ServiceLocator>().Get(), &locator);
}

TEST(ServiceLocator, AnUnknownTypeNameIsAClearError) {
  TestWorld t;
  auto& locator = t.world().resources().CreateAsset<Zorvo::ServiceLocator>();
  locator.services = {{{}, {}, false, "Zorvo.Nowhere"}};
  try {
    // The bad name is reported by Init itself, not by a later look-up.
    locator.Init();
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("storedType \"Zorvo.Nowhere\" names no type"), std::string::npos);
  }
}

TEST(ServiceLocator, ALookUpAfterTheFirstAllocatesNothingAndAMissingTypeIsNamed) {
  TestWorld t;
  auto& resources = t.world().resources();
  auto& locator = resources.CreateAsset<Zorvo::ServiceLocator>();
  auto& real = resources.CreateAsset<Zorvo::SomeService>();
  auto& other = resources.CreateAsset<Zorvo::OtherService>();
  locator.services = {
      {engine::Ref<Zorvo::ZorvoAsset>(&real), {}, false, "Zorvo.SomeService"},
      {engine::Ref<Zorvo::ZorvoAsset>(&other), {}, false, "Zorvo.MockService"},  // not a MockService
  };
  locator.Init();
  // The first look-ups learn each type's name and cast once.
  ASSERT_EQ(Zorvo::ServiceLocator::Get<Zorvo::SomeService>().Get(), &real);
  ASSERT_FALSE(Zorvo::ServiceLocator::Get<Zorvo::MockService>());
  // Read after the first look-ups, so what they learn is not counted. The difference also covers
  // the EXPECT lines of the loop, so whatever is added there must not allocate either.
  const int64_t allocations = testing_support::AllocationCount();
  const int64_t searches = engine::detail::HierarchySearches();
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Zorvo::ServiceLocator::Get<Zorvo::SomeService>().Get(), &real);
    EXPECT_FALSE(Zorvo::ServiceLocator::Get<Zorvo::MockService>());
  }
  EXPECT_EQ(testing_support::AllocationCount() - allocations, 0);
  EXPECT_EQ(engine::detail::HierarchySearches() - searches, 0);
  try {
    // An OtherService asset is registered, but under the name Zorvo.MockService: the look-up goes
    // by the registered name, not by the asset's own class.
    Zorvo::ServiceLocator::Get<Zorvo::OtherService>();
    FAIL() << "OtherService was never registered";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "ServiceLocator: no service is registered as Zorvo.OtherService");
  }
}
