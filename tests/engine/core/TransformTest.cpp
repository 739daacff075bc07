// The kept world placement of transforms: what marks a subtree out of date, and that a
// read after a change sees the change everywhere below it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

RectTransform& RectOf(const engine::Ref<engine::SceneObject>& o) { return static_cast<RectTransform&>(o->transform()); }

engine::Ref<engine::SceneObject> Child(const std::string& name, const engine::Ref<engine::SceneObject>& parent) {
  return engine::SceneObject::Create(name, engine::Ref<Transform>(&parent->transform()));
}

/// Root, Middle at (1, 0) under it and Leaf at (0, 2) under Middle.
struct Chain {
  engine::Ref<engine::SceneObject> root, middle, leaf;
};
Chain MakeChain() {
  Chain c;
  c.root = engine::SceneObject::Create("Root", {});
  c.middle = Child("Middle", c.root);
  c.leaf = Child("Leaf", c.middle);
  c.middle->transform().SetLocalPosition({1, 0, 0});
  c.leaf->transform().SetLocalPosition({0, 2, 0});
  return c;
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(Transform, AParentsChangeReachesEveryDescendantsWorldPosition) {
  TestWorld t;
  auto [root, middle, leaf] = MakeChain();
  ExpectNear(leaf->transform().position(), {1, 2, 0});

  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector3 leafWorld;
  };
  const Case cases[] = {
      {"root moved",
       [&] {
         root->transform().SetLocalPosition({10, 0, 0});
       },
       {11, 2, 0}},
      {"root turned a quarter", [&] { root->transform().SetLocalRotation(90); }, {8, 1, 0}},
      {"root scaled twice",
       [&] {
         root->transform().SetLocalScale({2, 2, 1});
       },
       {6, 2, 0}},
      {"middle moved in world space",
       [&] {
         middle->transform().SetPosition({0, 0, 0});
       },
       {-4, 0, 0}},
  };
  for (const Case& c : cases) {
    c.apply();
    ExpectNear(leaf->transform().position(), c.leafWorld);
    ExpectNear(leaf->transform().TransformPoint({0, 0, 0}), c.leafWorld);
    if (HasFailure()) FAIL() << "after: " << c.change;
  }
}

TEST(Transform, ReparentingPlacesTheMovedSubtreeUnderItsNewParent) {
  TestWorld t;
  auto a = engine::SceneObject::Create("A", {});
  auto b = engine::SceneObject::Create("B", {});
  a->transform().SetLocalPosition({5, 0, 0});
  b->transform().SetLocalPosition({0, 7, 0});
  auto mover = Child("Mover", a);
  auto below = Child("Below", mover);
  mover->transform().SetLocalPosition({1, 1, 0});
  below->transform().SetLocalPosition({1, 0, 0});
  ExpectNear(below->transform().position(), {7, 1, 0});

  // Keeping the local placement: the subtree follows its new parent.
  mover->transform().SetParent(&b->transform(), false);
  ExpectNear(below->transform().position(), {2, 8, 0});
  // Keeping the world placement: nothing moves on screen, the local values change.
  mover->transform().SetParent(&a->transform(), true);
  ExpectNear(below->transform().position(), {2, 8, 0});
  ExpectNear(mover->transform().localPosition(), {-4, 8, 0});
  a->transform().SetLocalPosition({0, 0, 0});
  ExpectNear(below->transform().position(), {-3, 8, 0});
  // To the root and back under a moved parent.
  mover->transform().SetParent(nullptr, false);
  ExpectNear(below->transform().position(), {-3, 8, 0});
  b->transform().SetLocalPosition({0, 1, 0});
  mover->transform().SetParent(&b->transform(), false);
  ExpectNear(below->transform().position(), {-3, 9, 0});
}

TEST(Transform, AValueWrittenAgainChangesNothingAndAReadWorksOutOnlyWhatChanged) {
  TestWorld t;
  auto root = engine::SceneObject::Create("Root", {});
  auto leaf = Child("Leaf", root);
  auto other = Child("Other", root);
  Transform& r = root->transform();
  Transform& l = leaf->transform();
  Transform& o = other->transform();
  (void)l.position();
  (void)o.position();
  const uint64_t leafBefore = l.worldRecomputations();
  const uint64_t otherBefore = o.worldRecomputations();

  // The same values again: no change is counted and nothing is worked out again.
  r.SetLocalPosition(r.localPosition());
  r.SetLocalRotation(r.localRotation());
  r.SetLocalScale(r.localScale());
  EXPECT_EQ(r.localChanges(), 0u);
  (void)l.position();
  EXPECT_EQ(l.worldRecomputations(), leafBefore);

  // A change to one child: its sibling's placement stays; repeated reads reuse the result.
  l.SetLocalPosition({3, 0, 0});
  l.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(l.localChanges(), 1u) << "the second write holds the same value";
  ExpectNear(l.position(), {3, 0, 0});
  ExpectNear(l.TransformPoint({1, 0, 0}), {4, 0, 0});
  EXPECT_EQ(l.worldRecomputations(), leafBefore + 1);
  (void)o.position();
  EXPECT_EQ(o.worldRecomputations(), otherBefore);

  // A change to the root reaches both children, once each.
  r.SetLocalPosition({0, 1, 0});
  r.SetLocalPosition({0, 2, 0});
  ExpectNear(l.position(), {3, 2, 0});
  ExpectNear(o.position(), {0, 2, 0});
  EXPECT_EQ(l.worldRecomputations(), leafBefore + 2);
  EXPECT_EQ(o.worldRecomputations(), otherBefore + 1);
}

TEST(Transform, ARectParentsSizeChangeMovesAndStretchesItsAnchoredChildren) {
  TestWorld t;
  auto canvas = engine::SceneObject::CreateUI("Canvas", {});
  RectTransform& c = RectOf(canvas);
  c.SetSizeDelta({400, 200});
  auto panel = engine::SceneObject::CreateUI("Panel", engine::Ref<Transform>(&c));
  RectTransform& p = RectOf(panel);
  p.SetAnchorMin({0, 0});
  p.SetAnchorMax({1, 1});
  p.SetSizeDelta({0, 0});
  auto corner = engine::SceneObject::CreateUI("Corner", engine::Ref<Transform>(&p));
  RectTransform& k = RectOf(corner);
  k.SetAnchors({1, 1});
  k.SetPivot({1, 1});
  k.SetSizeDelta({10, 10});
  Vector3 corners[4];
  k.GetWorldCorners(corners);
  ExpectNear(corners[2], {200, 100, 0});
  const uint64_t changesBefore = k.localChanges();

  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector3 upperRight;
    float panelWidth;
  };
  const Case cases[] = {
      {"canvas wider",
       [&] {
         c.SetSizeDelta({600, 200});
       },
       {300, 100, 0},
       600},
      {"canvas pivot at its lower-left",
       [&] {
         c.SetPivot({0, 0});
       },
       {600, 200, 0},
       600},
      {"panel inset by offsets",
       [&] {
         p.SetOffsetMax({-50, -20});
       },
       {550, 180, 0},
       550},
      {"canvas moved",
       [&] {
         c.SetAnchoredPosition({1, 2});
       },
       {551, 182, 0},
       550},
      {"panel anchored to the left half",
       [&] {
         p.SetAnchorMax({0.5f, 1});
       },
       {251, 182, 0},
       250},
  };
  for (const Case& test : cases) {
    test.apply();
    k.GetWorldCorners(corners);
    ExpectNear(corners[2], test.upperRight);
    ExpectNear(corners[0], test.upperRight - Vector3{10, 10, 0});
    EXPECT_FLOAT_EQ(p.rect().width, test.panelWidth);
    if (HasFailure()) FAIL() << "after: " << test.change;
  }
  EXPECT_EQ(k.localChanges(), changesBefore) << "the child's own state never changed";
}

TEST(Transform, AMoveReachesDescendantsWhicheverOfThemWereReadBefore) {
  // A transform marked dirty visits its children only when one was placed since its last
  // visit: every pattern of earlier reads must still see the move below it.
  struct Case {
    const char* reads;  // which transforms were read before the move: r(oot) m(iddle) l(eaf)
    bool moveTwice;     // the root moved twice, with the reads between the moves
  };
  const Case cases[] = {{"", false}, {"l", false}, {"m", false}, {"ml", false}, {"r", false},
                        {"l", true}, {"m", true},  {"r", true},  {"rml", true}};
  for (const Case& c : cases) {
    TestWorld t;
    auto [root, middle, leaf] = MakeChain();
    auto read = [&] {
      for (const char* k = c.reads; *k; ++k)
        (void)(*k == 'r' ? root : *k == 'm' ? middle : leaf)->transform().position();
    };
    read();
    root->transform().SetLocalPosition({10, 0, 0});
    if (c.moveTwice) {
      read();
      root->transform().SetLocalPosition({20, 0, 0});
    }
    const float x = c.moveTwice ? 20.0f : 10.0f;
    ExpectNear(leaf->transform().position(), {x + 1, 2, 0});
    ExpectNear(middle->transform().position(), {x + 1, 0, 0});
    if (HasFailure()) FAIL() << "reads \"" << c.reads << "\"" << (c.moveTwice ? ", moved twice" : "");
  }
}

TEST(Transform, AChildMovedUnderAnotherParentFollowsItsLaterMoves) {
  TestWorld t;
  auto a = engine::SceneObject::Create("A", {});
  auto b = engine::SceneObject::Create("B", {});
  auto c = Child("C", b);
  auto d = Child("D", c);
  (void)a->transform().position();  // A placed, none of its children ever read
  (void)d->transform().position();  // C and D placed under B
  c->transform().SetParent(&a->transform(), false);
  a->transform().SetLocalPosition({4, 0, 0});
  ExpectNear(d->transform().position(), {4, 0, 0});
  a->transform().SetLocalPosition({6, 1, 0});
  ExpectNear(d->transform().position(), {6, 1, 0});
  ExpectNear(c->transform().position(), {6, 1, 0});
}
