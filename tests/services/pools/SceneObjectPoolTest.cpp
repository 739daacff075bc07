/*
 * Exercises object pools from filling to destruction, then the components that set up a lent copy.
 * A pool fills itself with inactive copies of its template when its object is activated, so the
 * template and sizes must be set first. Borrowing searches from the lastReturned cursor for a free
 * copy, activates it and passes a parameter list to its component, where each class layer reads
 * its share and returns how many have been used. Copies come back by being deactivated, except
 * that a managed pool also has to be told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "services/pools/PoolCollection.h"
#include "services/pools/PoolableSprite.h"
#include "services/pools/PoolableTransform.h"
#include "services/pools/SceneObjectPool.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using testing_support::TempFolder;
using testing_support::TestWorld;
using Zorvo::ActivateParams;
using Zorvo::ManagedSceneObjectPool;
using Zorvo::PoolableTransform;
using Zorvo::SceneObjectPool;

namespace {

/// A pooled component of two layers over PoolableTransform: a sequence number, then a label.
struct Numbered : PoolableTransform {
  int number = -1;
  int enables = 0, disables = 0, returns = 0;
  // The base layer returns how many parameters it used, which is also the index of this layer's
  // own. Adding one passes the same contract on to the next layer.
  int Activate(ActivateParams p) override {
    int n = PoolableTransform::Activate(p);
    number = p.Get<int>(static_cast<std::size_t>(n));
    return n + 1;
  }
  // Counts the call before handing on to the base, which deactivates the object, so tests can tell
  // a proper return from a bare deactivation.
  void ReturnSelf() override {
    ++returns;
    PoolableTransform::ReturnSelf();
  }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Third layer in the chain, which shows that the offsets add up whether or not the optional angle
// was given.
struct Labelled : Numbered {
  std::string label;
  int used = 0;
  int Activate(ActivateParams p) override {
    int n = Numbered::Activate(p);
    label = p.Get<std::string>(static_cast<std::size_t>(n));
    used = n + 1;
    return used;
  }
};

// A plain component with no Activate, for copies that cannot take parameters.
struct NotPooled : engine::Component {};

// Fixture whose MakePool may be called more than once in a test; templateObject and poolObject
// then refer to the latest pool only.
class PoolTest : public ::testing::Test {
 protected:
  /// A template named `name` carrying T, and a pool of it filled when created.
  template <class T = Numbered, class Pool = SceneObjectPool>
  Pool& MakePool(const std::string& name, int poolSize, int increaseBy) {
    // Template and pool object are both made inactive. The pool fills on activation, so its fields
    // have to be complete before SetActive(true) at the end.
    templateObject = t.Make(name, false);
    templateObject->AddComponent<T>();
    poolObject = t.Make(name + "Pool", false);
    auto& pool = poolObject->AddComponent<Pool>();
    pool.pooledObjectTemplate = templateObject;
    pool.poolSize = poolSize;
    pool.increaseBy = increaseBy;
    poolObject->SetActive(true);
    return pool;
  }
  static std::vector<std::string> Names(const SceneObjectPool& pool) {
    std::vector<std::string> names;
    for (const auto& copy : pool.pool) names.push_back(copy->name());
    return names;
  }
  // Activates the copies directly and not through Borrow, so the cursor stays where it was and no
  // parameters are read.
  static void UseAll(SceneObjectPool& pool) {
    for (auto& copy : pool.pool) copy->SetActive(true);
  }

  TestWorld t;
  Ref<SceneObject> templateObject, poolObject;
};

}  // namespace

TEST_F(PoolTest, ADefaultPoolHoldsTenInactiveCopiesNamedAfterTheTemplate) {
  auto& pool = MakePool("Coin", 10, 0);
  ASSERT_EQ(pool.Count(), 10u);
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) expected.push_back("Coin" + std::to_string(i));
  EXPECT_EQ(Names(pool), expected);
  for (const auto& copy : pool.pool) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), poolObject);
  }
  EXPECT_FALSE(templateObject->activeSelf());
  EXPECT_FALSE(pool.HasActiveObjects());
  // The defaults are read from a separate instance, since MakePool overwrites both fields.
  EXPECT_EQ(SceneObjectPool().poolSize, 10);
  EXPECT_EQ(SceneObjectPool().increaseBy, 0);
}

TEST_F(PoolTest, GrowsByItsIncrementOnlyWhenAboveZero) {
  auto& growing = MakePool("Coin", 10, 5);
  UseAll(growing);
  // All ten copies are in use, so five more are added and the first new one, index 10, is lent.
  // The cursor moves to it.
  Ref<Numbered> lent = growing.Borrow<Numbered>({Vector2{0, 0}, 7});
  ASSERT_TRUE(lent);
  EXPECT_EQ(growing.Count(), 15u);
  EXPECT_EQ(lent->sceneObject().name(), "Coin10");
  EXPECT_EQ(growing[14]->name(), "Coin14");
  EXPECT_EQ(growing.lastReturned, 10);
  EXPECT_EQ(lent->number, 7);

  auto& fixed = MakePool("Gem", 10, 0);
  UseAll(fixed);
  // With an increment of 0 a used-up pool returns an unset reference instead of throwing, so
  // callers have to check the result.
  EXPECT_FALSE(fixed.Borrow<Numbered>({Vector2{0, 0}, 1}));
  EXPECT_FALSE(fixed.BorrowSceneObject());
  EXPECT_FALSE(fixed.BorrowSimple<Numbered>());
  EXPECT_EQ(fixed.Count(), 10u);
  EXPECT_TRUE(fixed.IsFullyUsed());
}

TEST_F(PoolTest, TheSearchStartsAtTheLastFoundCopyAndWrapsAround) {
  auto& pool = MakePool("Coin", 10, 0);
  UseAll(pool);
  pool[1]->SetActive(false);
  // From 3 the search passes 3 to 9, wraps to 0 and finds the free copy at 1.
  pool.lastReturned = 3;
  EXPECT_EQ(pool.GetSceneObject(), pool[1]);
  EXPECT_EQ(pool.lastReturned, 1);
  EXPECT_FALSE(pool[1]->activeSelf());  // found, not activated
  pool[1]->SetActive(true);
  pool[0]->SetActive(false);
  pool[5]->SetActive(false);
  // The cursor stands at 1, which is in use again, so 2 to 5 are tried before 0 and the free copy
  // at 0 is not reached.
  EXPECT_EQ(pool.BorrowSceneObject(), pool[5]);  // from the cursor on before the start
  EXPECT_TRUE(pool[5]->activeSelf());
}

// Copies are children of the pool object, and being in use is judged with the parents counted in.
// Their own active flags are still set here, yet switching off the parent makes them all free.
TEST_F(PoolTest, APoolOnAnInactiveObjectCountsEveryCopyAsFree) {
  auto& pool = MakePool("Coin", 4, 0);
  UseAll(pool);
  pool.lastReturned = 2;
  poolObject->SetActive(false);
  EXPECT_FALSE(pool.HasActiveObjects());
  EXPECT_FALSE(pool.IsFullyUsed());
  EXPECT_EQ(pool.GetSceneObject(), pool[2]);
}

TEST_F(PoolTest, BorrowNextRestartsTheCopyAfterTheCursorEvenWhenInUse) {
  auto& pool = MakePool("Coin", 3, 0);
  Ref<Numbered> first = pool.Borrow<Numbered>({Vector2{1, 1}, 1});
  ASSERT_EQ(first->sceneObject().name(), "Coin0");
  // With the cursor on the last of three copies, the next index wraps round to 0, the copy that is
  // already lent.
  pool.lastReturned = 2;
  const int enables = first->enables, disables = first->disables;
  Ref<Numbered> again = pool.BorrowNext<Numbered>({Vector2{2, 2}, 2});
  EXPECT_EQ(again, first);
  EXPECT_EQ(pool.lastReturned, 0);
  // The copy is switched off and on again so that it starts afresh. Its earlier borrower still
  // holds a reference to the same object.
  EXPECT_EQ(again->disables, disables + 1);
  EXPECT_EQ(again->enables, enables + 1);
  EXPECT_EQ(again->number, 2);
}

TEST_F(PoolTest, BorrowRandomRedrawsWhileTheDrawIsInUse) {
  auto& pool = MakePool("Coin", 8, 0);
  UseAll(pool);
  pool[6]->SetActive(false);
  // A fixed seed makes the draws repeatable. With one free copy in eight, 200 redraws leave ample
  // room to hit it.
  engine::Random::InitState(12);
  Ref<Numbered> found = pool.BorrowRandom<Numbered>(200, {Vector2{}, 3});
  EXPECT_EQ(found->sceneObject().name(), "Coin6");

  // With no second look the first draw is taken, free or not.
  engine::Random::InitState(5);
  const int expected = engine::Random::Range(0, 8);
  // The seed is set again because the draw above used up the first number; the pool now draws that
  // same one.
  engine::Random::InitState(5);
  Ref<Numbered> first = pool.BorrowRandom<Numbered>(0, {Vector2{}, 4});
  EXPECT_EQ(first->sceneObject().name(), "Coin" + std::to_string(expected));
  EXPECT_EQ(first->number, 4);
}

TEST_F(PoolTest, AnEmptyPool) {
  auto& pool = MakePool("Coin", 0, 0);
  // An empty pool counts as fully used and as having nothing active, both at once.
  EXPECT_TRUE(pool.IsFullyUsed());
  EXPECT_FALSE(pool.HasActiveObjects());
  EXPECT_FALSE(pool.GetSceneObject());
  // Unlike the search, which returns an unset reference, these two have to pick some index and
  // throw when there is none.
  EXPECT_THROW(pool.BorrowNext<Numbered>({Vector2{}, 1}), Zorvo::InvalidOperationError);
  EXPECT_THROW(pool.BorrowRandom<Numbered>(1, {Vector2{}, 1}), Zorvo::InvalidOperationError);
  EXPECT_THROW(pool[0], Zorvo::IndexOutOfRangeError);
  pool.increaseBy = 2;
  pool.pooledObjectTemplate.Reset();
  EXPECT_THROW(pool.GetSceneObject(), Zorvo::InvalidOperationError);  // it must grow but has nothing to copy
}

TEST_F(PoolTest, EachLayerConsumesItsParametersFrontToBack) {
  auto& pool = MakePool<Labelled>("Blob", 2, 0);
  // The float in second place is taken as the angle, so the number is read at index 2 and the
  // label at index 3, four in all.
  Ref<Labelled> withAngle = pool.Borrow<Labelled>({Vector2{1, 2}, 30.0f, 5, "left"});
  EXPECT_EQ(withAngle->number, 5);
  EXPECT_EQ(withAngle->label, "left");
  EXPECT_EQ(withAngle->used, 4);
  EXPECT_FLOAT_EQ(withAngle->transform().localRotation(), 30);
  // The second value is an int, so no angle is consumed and every later parameter moves up by one:
  // three used.
  Ref<Labelled> withoutAngle = pool.Borrow<Labelled>({Vector2{1, 2}, 6, "right"});
  EXPECT_EQ(withoutAngle->number, 6);
  EXPECT_EQ(withoutAngle->used, 3);
  EXPECT_FLOAT_EQ(withoutAngle->transform().localRotation(), 0);
  // A parameter of the wrong kind names its position.
  try {
    // Both copies are still lent and the pool cannot grow. Without this return, Borrow would give
    // an unset reference before reading any parameter.
    pool.ReturnAll();
    pool.Borrow<Labelled>({Vector2{}, 1, 2});
    FAIL() << "an int was read as a text";
  } catch (const Zorvo::InvalidCastError& e) {
    EXPECT_STREQ(e.what(), "activation parameter 2: expected text, found int");
  }
}

TEST_F(PoolTest, ReturnAllHandsEveryCopyBackAtOnce) {
  auto& pool = MakePool("Coin", 3, 0);
  std::vector<Ref<Numbered>> lent;
  for (int i = 0; i < 3; ++i) lent.push_back(pool.Borrow<Numbered>({Vector2{}, i}));
  EXPECT_TRUE(pool.IsFullyUsed());
  pool.ReturnAll();
  EXPECT_FALSE(pool.HasActiveObjects());
  // Each lent copy goes back through its own ReturnSelf, exactly once, so overrides get to run.
  for (auto& item : lent) EXPECT_EQ(item->returns, 1);
  // A copy without a pooled component is just deactivated.
  Ref<SceneObject> bare = pool[0];
  bare->RemoveComponent(*bare->GetComponent<Numbered>());
  bare->SetActive(true);
  pool.ReturnAll();
  EXPECT_FALSE(bare->activeSelf());
}

TEST_F(PoolTest, ClearDestroysEveryCopyAtOnce) {
  auto& pool = MakePool("Coin", 4, 0);
  // A copy of the list keeps the references after Clear has emptied the pool's own, so their
  // destruction can be checked.
  std::vector<Ref<SceneObject>> copies = pool.pool;
  pool.Borrow<Numbered>({Vector2{}, 1});
  // An index of 3 would point past the end of the emptied list, so Clear has to reset the cursor
  // too.
  pool.lastReturned = 3;
  pool.Clear();
  EXPECT_EQ(pool.Count(), 0u);
  EXPECT_EQ(pool.lastReturned, 0);
  for (auto& copy : copies) EXPECT_TRUE(copy.IsDestroyed());
  EXPECT_TRUE(templateObject);
}

TEST_F(PoolTest, ACopyWithoutTheAskedComponentIsLeftInactive) {
  auto& pool = MakePool<NotPooled>("Rock", 1, 0);
  EXPECT_THROW(pool.Borrow<Numbered>({Vector2{}, 1}), Zorvo::InvalidOperationError);
  // The failed borrow must not leave the copy active, or it would count as in use with no borrower
  // to return it.
  EXPECT_FALSE(pool[0]->activeSelf());
  // BorrowSimple takes no parameters, so it works with any component type, pooled or not.
  Ref<NotPooled> simple = pool.BorrowSimple<NotPooled>();
  EXPECT_TRUE(simple);
  EXPECT_TRUE(pool[0]->activeSelf());
}

TEST_F(PoolTest, AManagedPoolRemembersWhatItLentUntilHandedBack) {
  auto& pool = MakePool<Numbered, ManagedSceneObjectPool>("Coin", 2, 0);
  Ref<Numbered> a = pool.Borrow<Numbered>({Vector2{}, 1});
  Ref<Numbered> b = pool.Borrow<Numbered>({Vector2{}, 2});
  a->ReturnSelf();
  b->ReturnSelf();
  // Both copies are inactive by now, but a managed pool goes by its record of loans, and
  // ReturnSelf does not update it. Only Return or ReturnAll takes a copy off that record.
  EXPECT_TRUE(pool.HasActiveObjects());
  pool.Return(Ref<SceneObject>(&a->sceneObject()));
  EXPECT_TRUE(pool.HasActiveObjects());
  pool.Return(Ref<SceneObject>(&b->sceneObject()));
  EXPECT_FALSE(pool.HasActiveObjects());
  pool.Borrow<Numbered>({Vector2{}, 3});
  pool.ReturnAll();
  EXPECT_FALSE(pool.HasActiveObjects());
  pool.ValidateUsage();
}

TEST_F(PoolTest, APoolCollectionGathersItsPoolsInHierarchyOrder) {
  auto& first = MakePool("Coin", 1, 0);
  auto collectionObject = t.Make("Pools", false);
  // This pool gets no template, so it stays empty despite its default size.
  auto& own = collectionObject->AddComponent<SceneObjectPool>();
  poolObject->transform().SetParent(&collectionObject->transform());
  auto hidden = SceneObject::Create("Hidden", Ref<engine::Transform>(&collectionObject->transform()));
  // The pool below the inactive child is not gathered, which leaves two of the three.
  hidden->SetActive(false);
  hidden->AddComponent<SceneObjectPool>();
  auto& collection = collectionObject->AddComponent<Zorvo::PoolCollection>();
  // The collection gathers on activation, so the whole hierarchy has to be in place first. Its own
  // object comes before its children, which gives own index 0 and first index 1.
  collectionObject->SetActive(true);

  ASSERT_EQ(collection.pools.size(), 2u);
  EXPECT_EQ(collection.pools[0].Get(), &own);
  EXPECT_EQ(collection.pools[1].Get(), &first);
  Ref<Numbered> lent = collection.Borrow<Numbered>(1, {Vector2{3, 4}, 9});
  EXPECT_EQ(lent->number, 9);
  EXPECT_EQ(lent->transform().position(), (engine::Vector3{3, 4, 0}));
  EXPECT_FALSE(collection.Borrow<Numbered>(0, {Vector2{}, 1}));  // the empty pool gives nothing
  EXPECT_TRUE(collection.HasActiveObjects());
  collection.ReturnAll();
  EXPECT_FALSE(collection.HasActiveObjects());
  EXPECT_THROW(collection.Borrow<Numbered>(2, {Vector2{}, 1}), Zorvo::IndexOutOfRangeError);
}

TEST(PoolableTransform, PlacesRotatesAndMirrorsFromItsLeadingParameters) {
  TestWorld t;
  auto& item = t.Make("Item")->AddComponent<PoolableTransform>();
  item.transform().SetLocalScale({2, 3, 4});
  struct Case {
    std::vector<Zorvo::PoolParameter> params;
    int used;
    float angle;
    float scaleY;
  };
  // An angle steeper than 90 degrees either way turns the Y scale negative, so the picture is not
  // upside down; exactly 90 keeps it positive. The same item runs through all rows, so the step
  // from -91 to no angle also shows that rotation and mirroring are reset.
  const Case cases[] = {
      {{Vector2{1, 2}, 135.0f}, 2, 135, -3},
      {{Vector2{1, 2}, 90.0f}, 2, 90, 3},
      {{Vector2{1, 2}, -90.0f}, 2, -90, 3},
      {{Vector2{1, 2}, -91.0f}, 2, -91, -3},
      {{Vector2{1, 2}, std::string("label")}, 1, 0, 3},
      {{Vector2{1, 2}, 135}, 1, 0, 3},  // an int is no angle
      {{Vector2{1, 2}}, 1, 0, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(item.Activate(c.params), c.used) << c.angle;
    EXPECT_EQ(item.transform().position(), (engine::Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(item.transform().localRotation(), c.angle);
    EXPECT_EQ(item.transform().localScale(), (engine::Vector3{2, c.scaleY, 4})) << c.angle;
  }
  // The position is the one required parameter, and it has to be a Vector2: a Vector3 is rejected,
  // not cut down.
  EXPECT_THROW(item.Activate({}), Zorvo::IndexOutOfRangeError);
  EXPECT_THROW(item.Activate({engine::Vector3{1, 2, 3}}), Zorvo::InvalidCastError);
  item.ReturnSelf();
  EXPECT_FALSE(item.sceneObject().activeSelf());
}

TEST(PoolableSprite, SetsTheSpriteTheControllerAndOptionallyTheSortingFromItsParameters) {
  TempFolder folder;
  folder.Write("Animations/Coin.json", R"({ "format": 1, "type": "Engine.AnimatorController",
      "layers": [ { "name": "Base Layer", "states": [ { "name": "Spin" } ] } ] })");
  TestWorld t(60, folder.path());
  // The layers are registered by name first, because the sorting parameter refers to them by name.
  engine::SortingLayer::SetLayers({"Default", "Effects"});
  auto controller = t.world().resources().LoadAsset<engine::AnimatorController>("Animations/Coin");
  auto item = t.Make("Item");
  auto picture = SceneObject::Create("Picture", Ref<engine::Transform>(&item->transform()));
  // The picture starts with an odd offset and scale so that the reset done by Activate can be
  // seen.
  picture->transform().SetLocalPosition({3, 3, 0});
  picture->transform().SetLocalScale({2, 2, 2});
  auto& sprite = item->AddComponent<Zorvo::PoolableSprite>();
  sprite.image = Ref<engine::SpriteRenderer>(&picture->AddComponent<engine::SpriteRenderer>());
  auto& animator = item->AddComponent<engine::Animator>();
  sprite.image->sortingOrder = 8;

  // Position, sprite and controller make three. With no sorting given, the order of 8 set above
  // stays.
  EXPECT_EQ(sprite.Activate({Vector2{1, 2}, "Coin", controller}), 3);
  EXPECT_EQ(sprite.image->sprite, "Coin");
  EXPECT_EQ(animator.controller(), controller);
  EXPECT_EQ(picture->transform().localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(picture->transform().localScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(sprite.image->sortingOrder, 8);

  EXPECT_EQ(sprite.Activate({Vector2{1, 2}, 45.0f, "Gem", nullptr, "Effects"}), 5);
  EXPECT_EQ(sprite.image->sprite, "Gem");
  EXPECT_FALSE(animator.controller().IsSet());  // null is handed on too
  EXPECT_EQ(sprite.image->sortingLayerName(), "Effects");

  // A null in second place is no angle, so it is read as the sprite and clears it. Controller,
  // layer and order follow, five in all.
  EXPECT_EQ(sprite.Activate({Vector2{1, 2}, nullptr, controller, "Default", 12}), 5);
  EXPECT_EQ(sprite.image->sprite, "");
  EXPECT_EQ(sprite.image->sortingOrder, 12);
  EXPECT_EQ(sprite.Activate({Vector2{1, 2}, 45.0f, "Coin", controller, "Default", -4}), 6);
  EXPECT_EQ(sprite.image->sortingOrder, -4);

  // The controller may be null but not left out.
  EXPECT_THROW(sprite.Activate({Vector2{1, 2}, "Coin"}), Zorvo::IndexOutOfRangeError);
  // An int is not accepted as an angle, so the 3 falls to the sprite, which cannot be read from
  // it.
  EXPECT_THROW(sprite.Activate({Vector2{1, 2}, 3, controller}), Zorvo::InvalidCastError);
  EXPECT_THROW(sprite.Activate({Vector2{1, 2}, "Coin", Ref<engine::SceneObject>(item)}), Zorvo::InvalidCastError);
}
