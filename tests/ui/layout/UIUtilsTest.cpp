/*
 * Checks the UIUtils rect helpers by exact value: positions summed along the parent chain, widths
 * under stretched anchors and layout groups, aspect fitting, edge setters, and world and screen
 * points mapped to the canvas. Each test that needs rects builds its own Layout, a 1080 by 1920 UI
 * world, and hangs new rects under its canvas object. The canvas size sits in static UIManager
 * fields, which outlive a Layout and are set again by the next one.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiFixture.h"
#include "ui/layout/UIUtils.h"

namespace {

using ui_fixture::UiWorld;
using Zorvo::UIUtils;

// The cast is unchecked, so the object must have been built as a rect.
engine::RectTransform& RectOf(const engine::Ref<engine::SceneObject>& o) {
  return static_cast<engine::RectTransform&>(o->transform());
}

struct Layout : UiWorld {
  Layout() : UiWorld({}, 1080, 1920) {
    Zorvo::UIManager::canvasWidth = 1080;
    Zorvo::UIManager::canvasHeight = 1920;
  }
};

/// An active rect under `parent` with its lower-left corner at (x, y) and the given size.
engine::Ref<engine::SceneObject> Rect(const engine::Ref<engine::SceneObject>& parent, float x, float y, float w,
                                      float h, const std::string& name = "Rect") {
  return ui_fixture::MakeRect(parent, name, x, y, w, h);
}

TEST(UIUtils, CombinedPositionsStopBelowTheCanvasOrAtTheDepthLimit) {
  Layout l;
  auto top = Rect(l.canvasObject, 100, 200, 500, 500, "Top");
  // The limit of 5 would allow another step, yet the canvas object's own anchored position is not
  // added.
  EXPECT_EQ(UIUtils::GetCombinedAnchoredPosition(RectOf(top), 5), (engine::Vector2{100, 200}));
  auto middle = Rect(top, 10, 20, 300, 300, "Middle");
  auto inner = Rect(middle, 1, 2, 50, 50, "Inner");
  // The limit counts the parents added to the rect's own position: 1 gives (1, 2) + (10, 20), 10
  // also takes in Top's (100, 200), and 0 adds no parent.
  EXPECT_EQ(UIUtils::GetCombinedAnchoredPosition(RectOf(inner), 1), (engine::Vector2{11, 22}));
  EXPECT_EQ(UIUtils::GetCombinedAnchoredPosition(RectOf(inner), 10), (engine::Vector2{111, 222}));
  EXPECT_EQ(UIUtils::GetCombinedAnchoredPosition(RectOf(inner), 0), (engine::Vector2{1, 2}));
  EXPECT_EQ(UIUtils::GetParentPosition(RectOf(inner)), (engine::Vector2{10, 20}));
}

TEST(UIUtils, AbsolutePositionsSumTheCornersUpToTheCanvas) {
  Layout l;
  auto panel = Rect(l.canvasObject, 100, 200, 400, 400, "Panel");
  auto button = Rect(panel, 30, 40, 100, 50, "Button");
  RectOf(button).SetPivot({0.5f, 0.5f});
  RectOf(button).SetAnchoredPosition({80, 65});  // lower-left corner at (30, 40)
  // With true the button counts by its lower-left corner, 100 + 30 and 200 + 40; with false by its
  // pivot, 100 + 80 and 200 + 65.
  EXPECT_EQ(UIUtils::GetAbsolutePosition(RectOf(button), 100, true), (engine::Vector2{130, 240}));
  EXPECT_EQ(UIUtils::GetAbsolutePosition(RectOf(button), 100, false), (engine::Vector2{180, 265}));
  EXPECT_EQ(UIUtils::GetAbsolutePosition(RectOf(button), 0, true), (engine::Vector2{30, 40}));
}

TEST(UIUtils, WidthsOfStretchedRectsAndOfExpandingGroupChildren) {
  Layout l;
  EXPECT_FLOAT_EQ(UIUtils::GetRectWidth(RectOf(l.canvasObject)), 1080);
  EXPECT_FLOAT_EQ(UIUtils::GetRectHeight(RectOf(l.canvasObject)), 1920);
  auto parent = Rect(l.canvasObject, 0, 0, 300, 100);
  auto stretched = Rect(parent, 0, 0, 0, 0);
  RectOf(stretched).SetAnchorMax({1, 1});
  RectOf(stretched).SetOffsetMin({10, 0});
  RectOf(stretched).SetOffsetMax({-10, 0});
  // The anchors span the parent's 300, and the offsets take 10 off each side.
  EXPECT_FLOAT_EQ(UIUtils::GetRectWidth(RectOf(stretched)), 280);

  auto row = Rect(l.canvasObject, 0, 0, 400, 100, "Row");
  auto& group = row->AddComponent<engine::HorizontalLayoutGroup>();
  group.spacing = 10;
  std::vector<engine::Ref<engine::SceneObject>> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(Rect(row, 0, 0, 50, 50, "Cell"));
  // Two gaps of 10 come off the 400 before the three active cells share the rest.
  EXPECT_FLOAT_EQ(UIUtils::GetRectWidth(RectOf(cells[0])), 380.0f / 3);
  for (auto& cell : cells) cell->SetActive(false);
  // With no active child the gap term is 10 * (0 - 1), which turns 400 into 410; dividing by the
  // count would be a division by zero.
  EXPECT_FLOAT_EQ(UIUtils::GetRectWidth(RectOf(cells[0])), 410) << "no active children: not divided";
  EXPECT_EQ(UIUtils::ActiveChildCount(row->transform()), 0);

  auto column = Rect(l.canvasObject, 0, 0, 400, 100, "Column");
  auto& vertical = column->AddComponent<engine::VerticalLayoutGroup>();
  vertical.padding.left = 15;
  vertical.padding.right = 25;
  // A column takes only the side padding off the width, 400 - 15 - 25, and does not divide it
  // among the children.
  EXPECT_FLOAT_EQ(UIUtils::GetRectWidth(RectOf(Rect(column, 0, 0, 50, 50))), 360);
  vertical.childForceExpandWidth = false;
  EXPECT_FLOAT_EQ(UIUtils::GetRectWidth(RectOf(Rect(column, 0, 0, 50, 50))), 50);
}

TEST(UIUtils, ARectInAHorizontalGroupSitsInItsSlot) {
  Layout l;
  auto row = Rect(l.canvasObject, 0, 0, 300, 100, "Row");
  row->AddComponent<engine::HorizontalLayoutGroup>();
  auto a = Rect(row, 0, 0, 10, 10, "A");
  auto hidden = Rect(row, 0, 0, 10, 10, "Hidden");
  hidden->SetActive(false);
  auto b = Rect(row, 0, 0, 10, 10, "B");
  auto c = Rect(row, 0, 0, 10, 10, "C");
  // The inactive rect takes no slot, so three active ones get 300 / 3 = 100 each and B starts at
  // 100. The second argument picks a point inside the slot: 0.5 for A gives 50.
  EXPECT_FLOAT_EQ(UIUtils::GetPositionInParent(RectOf(b), {0, 0}).x, 100);
  EXPECT_FLOAT_EQ(UIUtils::GetPositionInParent(RectOf(c), {0, 0}).x, 200);
  EXPECT_FLOAT_EQ(UIUtils::GetPositionInParent(RectOf(a), {0.5f, 0}).x, 50);
}

TEST(UIUtils, DecreasingToAnAspectOnlyEverShrinks) {
  Layout l;
  struct Case {
    float aspect;
    engine::Vector2 size;
  };
  // The rect starts at aspect 2. A smaller aspect cuts the width (100 * 1), a larger one the
  // height (200 / 4), and an equal one changes nothing. The call resizes the rect, hence a new one
  // per case.
  for (const Case& c : std::vector<Case>{{1, {100, 100}}, {4, {200, 50}}, {2, {200, 100}}}) {
    auto o = Rect(l.canvasObject, 0, 0, 200, 100);
    UIUtils::DecreaseSizeToFitAspect(RectOf(o), c.aspect);
    EXPECT_EQ(RectOf(o).sizeDelta(), c.size) << c.aspect;
  }
}

TEST(UIUtils, SettersReplaceOneValue) {
  Layout l;
  auto o = Rect(l.canvasObject, 10, 20, 100, 50);
  auto& r = RectOf(o);
  UIUtils::SetX(r, 5);
  UIUtils::SetY(r, 6);
  EXPECT_EQ(r.anchoredPosition(), (engine::Vector2{5, 6}));
  UIUtils::SetWidth(r, 70);
  UIUtils::SetHeight(r, 30);
  EXPECT_EQ(r.sizeDelta(), (engine::Vector2{70, 30}));
  // Moves the left edge alone: the rect spans 5 to 75 at this point, and the right edge stays at
  // 75, so the width grows. The later edge setters build on this state.
  UIUtils::SetLeft(r, 0);
  EXPECT_EQ(r.offsetMin(), (engine::Vector2{0, 6}));
  EXPECT_EQ(r.offsetMax(), (engine::Vector2{75, 36}));
  UIUtils::SetTop(r, 40);
  EXPECT_EQ(r.offsetMax(), (engine::Vector2{75, 40}));
  UIUtils::SetRight(r, 80);
  UIUtils::SetBottom(r, 10);
  EXPECT_EQ(r.offsetMin(), (engine::Vector2{0, 10}));
  EXPECT_EQ(r.offsetMax(), (engine::Vector2{80, 40}));
  UIUtils::Set(r, 1, 2);
  EXPECT_EQ(r.anchoredPosition(), (engine::Vector2{1, 2}));
}

TEST(UIUtils, TheViewCentreIsTheCanvasCentreOrItsMiddleByOrigin) {
  Layout l;
  auto cameraObject = l.t->Make("Main Camera");
  cameraObject->transform().SetPosition({3, 4, -10});
  auto& camera = cameraObject->AddComponent<engine::Camera>();
  const engine::Vector2 centred = UIUtils::WorldToCanvasPosition(engine::Vector3{3, 4, 0}, *l.canvas, camera);
  EXPECT_NEAR(centred.x, 0, 1e-3);
  EXPECT_NEAR(centred.y, 0, 1e-3);
  // This overload measures from the canvas corner, so the same view centre comes out as half of
  // 1080 and half of 1920.
  const engine::Vector2 cornered = UIUtils::WorldToCanvasPosition(engine::Vector2{3, 4});
  EXPECT_NEAR(cornered.x, 540, 1e-3);
  EXPECT_NEAR(cornered.y, 960, 1e-3);
  const engine::Vector2 screen = UIUtils::ScreenToCanvasPosition({540, 960}, *l.canvas, camera);
  EXPECT_NEAR(screen.x, 0, 1e-2);
  EXPECT_NEAR(screen.y, 0, 1e-2);
  EXPECT_EQ(UIUtils::ScreenResolution().width, 1080);
}

TEST(UIUtils, ParameterMapsCompareByKeysAndValues) {
  using P = UIUtils::Parameters;
  const P empty, a{{"a", "1"}}, ab{{"a", "1"}, {"b", "2"}}, other{{"a", "2"}};
  EXPECT_TRUE(UIUtils::CompareParameters(nullptr, nullptr));
  // Null equals only null; a map without entries still differs from it.
  EXPECT_FALSE(UIUtils::CompareParameters(&empty, nullptr));
  EXPECT_TRUE(UIUtils::CompareParameters(&empty, &empty));
  EXPECT_FALSE(UIUtils::CompareParameters(&a, &ab));
  EXPECT_FALSE(UIUtils::CompareParameters(&a, &other));
  EXPECT_TRUE(UIUtils::CompareParameters(&ab, &ab));
}

}  // namespace
