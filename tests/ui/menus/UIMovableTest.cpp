/*
 * Steps a test scene through time to check panels that slide on and off screen edges, and checks
 * canvases whose sorting orders move together. Slider builds the panel on top of UiWorld; each
 * slide test starts a move, steps the world and then reads the panel's state. A slide needs time,
 * so its final position, or the deactivation after a slide out, can be checked only once enough
 * seconds have been stepped. The sorting test builds its own nested canvases and steps no time.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "gameplay/sorting/SortingOrderSetter.h"
#include "tests/ui/UiFixture.h"
#include "ui/menus/SortableUIElement.h"
#include "ui/menus/UIMovable.h"

namespace {

using ui_fixture::UiWorld;
using Zorvo::UIMovable;
using Edge = Zorvo::UIMovable::ScreenEdge;

/// A centred 200 × 100 element under the canvas with a UIMovable by the given edges.
struct Slider : UiWorld {
  explicit Slider(Edge in = Edge::Left, Edge out = Edge::Left) {
    object = engine::SceneObject::CreateUI("Panel", engine::Ref<engine::Transform>(&canvasObject->transform()));
    rect().SetSizeDelta({200, 100});
    rect().SetAnchoredPosition({30, 40});
    // The panel is inactive while the component is added and its edges are assigned, so the
    // activation at the end already finds both edges in place.
    object->SetActive(false);
    movable = engine::Ref<UIMovable>(&object->AddComponent<UIMovable>());
    movable->moveInFromEdge = in;
    movable->moveOutToEdge = out;
    object->SetActive(true);
  }
  engine::RectTransform& rect() { return static_cast<engine::RectTransform&>(object->transform()); }
  engine::Ref<engine::SceneObject> object;
  engine::Ref<UIMovable> movable;
};

TEST(UIMovable, ASlideInStartsOffTheEdgeOvershootsALittleAndEndsExactlyAtRest) {
  Slider s;
  EXPECT_TRUE(s.movable->MoveIn());
  EXPECT_FLOAT_EQ(s.rect().anchorMin().x, 0);
  EXPECT_FLOAT_EQ(s.rect().anchorMax().x, 0);
  // With the anchor at 0, a pivot of 1 puts the panel's right edge on the canvas's left edge, so
  // all 200 units of its width lie outside.
  EXPECT_FLOAT_EQ(s.rect().pivot().x, 1);
  EXPECT_FLOAT_EQ(s.rect().anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(s.rect().anchoredPosition().y, 40) << "the other axis keeps its resting value";
  float highest = 0;
  while (s.movable->IsMoving()) {
    s.Step();
    highest = std::max(highest, s.rect().anchorMin().x);
  }
  EXPECT_GT(highest, 0.5f);
  // The slide starts at 0 and rests at 0.5, so the limit is 0.519: the overshoot stays under 3.8%
  // of the distance travelled.
  EXPECT_LT(highest, 0.5f * 1.038f);
  EXPECT_EQ(s.rect().anchorMin(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(s.rect().pivot(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(s.rect().anchoredPosition(), (engine::Vector2{30, 40}));
  EXPECT_TRUE(s.movable->isOnScreen);
  EXPECT_NEAR(s.t->world().RealNow(), 0.4, 1.0 / 60 + 1e-6);
}

TEST(UIMovable, ASlideOutEndsAtRestDeactivatedAndReversingRestartsTheFullTime) {
  Slider s(Edge::Left, Edge::Top);
  s.movable->MoveIn();
  s.StepSeconds(0.5);
  ASSERT_TRUE(s.movable->MoveOut(true));
  EXPECT_FALSE(s.movable->isOnScreen);
  s.StepSeconds(0.1);
  const engine::Vector2 midway = s.rect().anchorMin();
  EXPECT_GT(midway.y, 0.5f);
  EXPECT_FALSE(s.movable->MoveOut(true)) << "a slide out already runs";
  s.movable->MoveIn();  // reversed from where it is, for the full 0.4 s
  EXPECT_EQ(s.rect().anchorMin(), midway);
  EXPECT_FLOAT_EQ(s.movable->transitionTime, 0.4f);
  s.movable->MoveIn();
  EXPECT_EQ(s.rect().anchorMin(), midway) << "a slide in already runs";
  // Only 0.1 s of the slide out had passed. Still moving after 0.3 s and done after 0.45 s shows
  // that the way back takes its own 0.4 s, not the time already spent.
  s.StepSeconds(0.3);
  EXPECT_TRUE(s.movable->IsMoving());
  s.StepSeconds(0.15);
  EXPECT_FALSE(s.movable->IsMoving());
  EXPECT_TRUE(s.object->activeSelf());

  s.movable->MoveOut(true);
  s.StepSeconds(0.3);
  EXPECT_FALSE(s.object->activeSelf());
  EXPECT_EQ(s.rect().anchorMin(), (engine::Vector2{0.5f, 0.5f})) << "it rests in place, hidden";
}

// The return value tells whether a slide was started, not whether time is running: it is false
// here while IsMoving is true, and the deactivation asked of MoveOut still waits for that time to
// pass.
TEST(UIMovable, AnEdgeOfNoneReportsNoSlideButStillRunsItsTimeInPlace) {
  Slider s(Edge::None, Edge::None);
  EXPECT_FALSE(s.movable->MoveIn());
  EXPECT_TRUE(s.movable->IsMoving());
  s.StepSeconds(0.5);
  EXPECT_FALSE(s.movable->MoveOut(true));
  EXPECT_TRUE(s.movable->IsMoving());
  EXPECT_TRUE(s.object->activeSelf());
  s.StepSeconds(0.3);
  EXPECT_FALSE(s.object->activeSelf());
  EXPECT_EQ(s.rect().anchoredPosition(), (engine::Vector2{30, 40}));
}

TEST(UIMovable, AReshowWhileAPopupIsShownCancelsOneLaterSlideOut) {
  Slider s;
  s.movable->MoveIn();
  s.StepSeconds(0.5);
  s.movable->MoveIn();  // on screen, no popup being shown: nothing counted
  EXPECT_EQ(s.movable->timesReshown, 0);
  s.manager->isShowingPopup = true;
  s.movable->MoveIn();
  // The flag is lowered before MoveOut, so the cancelled slide out is due to the stored count and
  // not to a popup still showing.
  s.manager->isShowingPopup = false;
  EXPECT_EQ(s.movable->timesReshown, 1);
  EXPECT_FALSE(s.movable->MoveOut(true));
  EXPECT_FALSE(s.movable->IsMoving());
  EXPECT_TRUE(s.movable->MoveOut(true));
}

TEST(UIMovable, ASlideStandsStillWhileInactiveAndCatchesUpOnItsRealClock) {
  Slider s;
  s.movable->MoveIn();
  s.Step();
  s.object->SetActive(false);
  // One second is longer than the whole 0.4 s slide, so a single step after reactivation is enough
  // to end it.
  s.StepSeconds(1);
  EXPECT_TRUE(s.movable->IsMoving());
  s.object->SetActive(true);
  s.Step();
  EXPECT_FALSE(s.movable->IsMoving());
  EXPECT_TRUE(s.movable->isOnScreen);
}

TEST(SortableUIElement, ARootMovesNestedSortablesAndSettersByItsChange) {
  UiWorld w;
  auto make = [&](const char* name, engine::Ref<engine::SceneObject> parent, int order) {
    auto o = engine::SceneObject::CreateUI(name, engine::Ref<engine::Transform>(&parent->transform()));
    o->SetActive(false);
    o->AddComponent<engine::Canvas>().sortingOrder = order;
    auto sortable = engine::Ref<Zorvo::SortableUIElement>(&o->AddComponent<Zorvo::SortableUIElement>());
    return std::make_pair(o, sortable);
  };
  auto [rootObject, root] = make("Root", w.canvasObject, 10);
  auto [nestedObject, nested] = make("Nested", rootObject, 12);
  auto sprites = engine::SceneObject::Create("Sprites", engine::Ref<engine::Transform>(&nestedObject->transform()));
  auto& renderer = sprites->AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = 3;
  sprites->SetActive(false);
  auto& setter = sprites->AddComponent<Zorvo::SortingOrderSetter>();
  setter.graphics = {engine::Ref<engine::Renderer>(&renderer)};
  sprites->SetActive(true);
  rootObject->SetActive(true);
  nestedObject->SetActive(true);
  EXPECT_TRUE(rootObject->GetComponent<engine::Canvas>()->overrideSorting);
  EXPECT_EQ(root->baseOrder, 10);

  root->SetSortingOrder(500);
  EXPECT_EQ(root->SortingOrder(), 500);
  // The root moves by 500 - 10 = 490, which takes the nested canvas from 12 to 502.
  EXPECT_EQ(nested->SortingOrder(), 502);
  EXPECT_FALSE(nested->isRoot);
  // The sprite ends at its own 3 plus the root's 500, not at 3 + 490.
  EXPECT_EQ(renderer.sortingOrder, 503);
  nested->SetSortingOrder(7);  // no longer a root: only its own canvas
  EXPECT_EQ(nested->SortingOrder(), 7);
  EXPECT_EQ(renderer.sortingOrder, 503);

  auto bare = engine::SceneObject::CreateUI("Bare", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
  EXPECT_EQ(bare->AddComponent<Zorvo::SortableUIElement>().SortingOrder(), 0);
}

}  // namespace
