/*
 * Checks how sprite sorting orders follow an object's position. A group setter remembers the
 * authored order of each sprite and, for a new base order, writes base plus authored order, so the
 * sprites keep their order within the group. The global setters compute that base from a settings
 * model found through the service locator, which the fixture therefore registers before any
 * character exists, while the local auto setter uses its own factor and origin. Characters are
 * built inactive, given their sprites and then activated, since the authored orders are not
 * recorded before activation. YSorted works on a single renderer instead and replaces its order
 * outright.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/lifecycle/ServiceLocator.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "gameplay/sorting/GlobalSortingOrderSettingsModel.h"
#include "gameplay/sorting/GlobalSortingOrderYSetter.h"
#include "gameplay/sorting/SortingOrderSetter.h"
#include "gameplay/sorting/SortingOrderYAutoSetter.h"
#include "gameplay/sorting/YSorted.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SpriteRenderer;
using testing_support::TestWorld;
using Zorvo::SortingOrderSetter;

namespace {

class SortingTest : public ::testing::Test {
 protected:
  // The locator is created and initialised before the settings are registered with it. The plain
  // pointer is kept so that tests can edit the settings or compare against them.
  void SetUp() override {
    auto& locator = t.world().resources().CreateAsset<Zorvo::ServiceLocator>();
    locator.Init();
    settings = &t.world().resources().CreateAsset<Zorvo::GlobalSortingOrderSettingsModel>();
    Zorvo::ServiceLocator::Register<Zorvo::GlobalSortingOrderSettingsModel>(Ref<engine::Object>(settings));
  }
  /// A character of three sprites with the authored orders 2, 0 and 5, not yet created.
  template <class Setter>
  Setter& MakeCharacter(float y) {
    // Inactive, so the setter's sprite list is complete before it wakes. Each call also replaces
    // the fixture's character with the new one.
    character = t.Make("Character", false);
    character->transform().SetPosition({0, y, 0});
    auto& setter = character->AddComponent<Setter>();
    // The lowest order sits in the middle, so a setter that relied on the first or last sprite
    // would give wrong results.
    for (int order : {2, 0, 5}) {
      auto part = engine::SceneObject::Create("Part", Ref<engine::Transform>(&character->transform()));
      auto& renderer = part->AddComponent<SpriteRenderer>();
      renderer.sortingOrder = order;
      setter.graphics.emplace_back(&renderer);
    }
    return setter;
  }
  // Keeps the order of the sprite list, so results line up with the authored 2, 0, 5.
  std::vector<int> Orders(const SortingOrderSetter& setter) const {
    std::vector<int> orders;
    for (const auto& r : setter.graphics) orders.push_back(r->sortingOrder);
    return orders;
  }

  TestWorld t;
  Zorvo::GlobalSortingOrderSettingsModel* settings = nullptr;
  Ref<engine::SceneObject> character;
};

}  // namespace

TEST_F(SortingTest, AGroupMovesToABaseOrderKeepingItsAuthoredDifferences) {
  auto& setter = MakeCharacter<SortingOrderSetter>(0);
  // Ignored because no authored orders are recorded yet; both the sprites and the current base
  // stay as they were.
  setter.SetOrder(100);  // before creation: nothing at all
  EXPECT_EQ(Orders(setter), (std::vector<int>{2, 0, 5}));
  EXPECT_EQ(setter.CurrentBaseOrder(), 0);
  EXPECT_FALSE(setter.baseOrders.has_value());

  character->SetActive(true);
  EXPECT_EQ(setter.MaxBaseOrder(), 5);
  setter.SetOrder(100);
  EXPECT_EQ(Orders(setter), (std::vector<int>{102, 100, 105}));
  EXPECT_EQ(setter.CurrentBaseOrder(), 100);
  // Applied to the authored orders and not to the current ones: the first sprite becomes -3 + 2 =
  // -1, not 102 - 3.
  setter.SetOrder(-3);
  EXPECT_EQ(Orders(setter), (std::vector<int>{-1, -3, 2}));
  Zorvo::ISortingOrderSetter& asInterface = setter;
  EXPECT_EQ(asInterface.CurrentBaseOrder(), -3);

  auto& empty = t.Make("Empty")->AddComponent<SortingOrderSetter>();
  // Without sprites there is no largest order, and 0 is returned.
  EXPECT_EQ(empty.MaxBaseOrder(), 0);
}

TEST_F(SortingTest, TheGlobalSetterDerivesTheBaseOrderFromThePosition) {
  struct Case {
    float y;
    int base;
  };
  // The default factor is 10 and the result is floored: 12.5 gives 12, -0.1 gives -1 and -12.5
  // gives -13. Truncation would give 0 and -12 for the last two.
  for (const Case& c : {Case{1.25f, 12}, Case{-0.01f, -1}, Case{0.5f, 5}, Case{-1.25f, -13}}) {
    auto& setter = MakeCharacter<Zorvo::GlobalSortingOrderYSetter>(c.y);
    character->SetActive(true);
    // The setter has found the registered settings by itself; nothing here assigned them.
    EXPECT_EQ(setter.sortingSettings.Get(), settings);
    setter.UpdateOrder();
    EXPECT_EQ(setter.CurrentBaseOrder(), c.base) << c.y;
    EXPECT_EQ(Orders(setter), (std::vector<int>{c.base + 2, c.base, c.base + 5})) << c.y;
    t.world().DestroyImmediate(*character);
  }
}

TEST_F(SortingTest, AnEntityAtTheOriginKeepsItsAuthoredOrders) {
  auto& setter = MakeCharacter<Zorvo::GlobalSortingOrderYSetter>(0);
  character->SetActive(true);
  // The derived order 0 equals the base the group starts with, and the surviving 40 shows that
  // nothing is written in that case.
  setter.graphics[1]->sortingOrder = 40;  // a change SetOrder would overwrite
  setter.UpdateOrder();
  EXPECT_EQ(Orders(setter), (std::vector<int>{2, 40, 5}));
}

TEST_F(SortingTest, FactorsAndOriginOfTheSettingsModel) {
  settings->PositionToOrderFactor = {2, -10};
  settings->OrderAtOrigin = 3.5f;
  // Both axes count: 1 * 2 + 1 * -10 + 3.5 = -4.5, which floors to -5.
  EXPECT_EQ(settings->OrderAt({1, 1, 0}), -5);  // floor(2 - 10 + 3.5)
  // With an x factor of 0, only the height matters by default.
  EXPECT_EQ(Zorvo::GlobalSortingOrderSettingsModel().PositionToOrderFactor, (engine::Vector2{0, 10}));
}

TEST_F(SortingTest, AutoSettersFollowTheObjectEveryFrameOrOnEnable) {
  auto& everyFrame = MakeCharacter<Zorvo::GlobalSortingOrderYAutoSetter>(1);
  auto moving = character;
  character->SetActive(true);
  // The order changes through the frame alone, with no call to UpdateOrder.
  t.Step();
  EXPECT_EQ(everyFrame.CurrentBaseOrder(), 10);
  moving->transform().SetPosition({0, -2, 0});
  t.Step();
  EXPECT_EQ(everyFrame.CurrentBaseOrder(), -20);

  auto& onEnable = MakeCharacter<Zorvo::GlobalSortingOrderYSetterOnEnable>(0.3f);
  character->SetActive(true);
  EXPECT_EQ(onEnable.CurrentBaseOrder(), 3);
  character->transform().SetPosition({0, 0.7f, 0});
  // A frame passes at the new height of 0.7, yet the order stays at 3 until the object is enabled
  // again.
  t.Step();
  EXPECT_EQ(onEnable.CurrentBaseOrder(), 3);
  character->SetActive(false);
  character->SetActive(true);
  EXPECT_EQ(onEnable.CurrentBaseOrder(), 7);

  auto& local = MakeCharacter<Zorvo::SortingOrderYAutoSetter>(0.5f);
  // The setter's own values must win: the shared settings would turn 0.5 into 5.
  local.yToOrderFactor = -4;
  local.orderAtZeroY = 1;
  character->SetActive(true);
  t.Step();
  EXPECT_EQ(local.CurrentBaseOrder(), -1);  // floor(1 - 2)
  EXPECT_EQ(Orders(local), (std::vector<int>{1, -1, 4}));
}

TEST_F(SortingTest, YSortedPutsLowerObjectsInFront) {
  // The layers are set up before activation, when the sprite is moved to the named one.
  engine::SortingLayer::SetLayers({"Background", "Default", "Characters"});
  struct Case {
    float y;
    int order;
  };
  auto object = t.Make("Sorted", false);
  auto& renderer = object->AddComponent<SpriteRenderer>();
  // An authored order that must not survive or be added in, unlike in the group setters.
  renderer.sortingOrder = 77;
  auto& sorted = object->AddComponent<Zorvo::YSorted>();
  sorted.sortingLayerName = "Characters";
  object->transform().SetPosition({0, 0.257f, 0});
  object->SetActive(true);
  EXPECT_EQ(renderer.sortingLayerName(), "Characters");
  // 0.257 * -100 = -25.7 is cut towards zero to -25, where flooring would give -26. The mirrored
  // height below gives 25.
  EXPECT_EQ(renderer.sortingOrder, -25);  // sorted once when created
  for (const Case& c : {Case{-0.257f, 25}, Case{1, -100}, Case{0, 0}}) {
    object->transform().SetPosition({0, c.y, 0});
    t.Step();
    EXPECT_EQ(renderer.sortingOrder, c.order) << c.y;
  }
  sorted.yOffset = 1;
  sorted.accuracy = 10;
  object->transform().SetPosition({0, 0.55f, 0});
  t.Step();
  // The offset is subtracted from the height before scaling: (0.55 - 1) * -10 = 4.5, cut to 4.
  EXPECT_EQ(renderer.sortingOrder, 4);
  EXPECT_EQ(Zorvo::YSorted().sortingLayerName, "Default");
}
