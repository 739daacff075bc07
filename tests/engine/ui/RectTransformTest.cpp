/*
 * Checks the arithmetic of rectangle transforms and that they survive loading and copying. A
 * rectangle's place follows from its parent's size, its anchors, its pivot and its own size, and
 * is worked out again when the parent changes. The canvas objects here are plain rectangles at the
 * origin with no scaling, so local and world units are the same.
 */
#include <gtest/gtest.h>

#include "engine/data/Fields.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::RectTransform;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// The cast is unchecked, so the object must have been made with a rectangle, by CreateUI or from
// "rectTransform" data.
RectTransform& RectOf(const engine::Ref<engine::SceneObject>& o) { return static_cast<RectTransform&>(o->transform()); }

}  // namespace

TEST(RectTransform, PlacesChildrenByAnchorsPivotAndSize) {
  TestWorld t;
  auto canvas = engine::SceneObject::CreateUI("Canvas", {});
  RectOf(canvas).SetSizeDelta({800, 600});
  auto panel = engine::SceneObject::CreateUI("Panel", engine::Ref<engine::Transform>(&canvas->transform()));
  auto& p = RectOf(panel);
  // Stretched across the parent with 10 units of margin on every side.
  p.SetAnchorMin({0, 0});
  p.SetAnchorMax({1, 1});
  // With the anchors on the parent's corners the offsets are margins: 800 - 10 - 10 = 780 wide and
  // 600 - 20 = 580 high.
  p.SetOffsetMin({10, 10});
  p.SetOffsetMax({-10, -10});
  EXPECT_EQ(p.rect().width, 780);
  EXPECT_EQ(p.rect().height, 580);
  EXPECT_EQ(p.localPosition(), (engine::Vector3{0, 0, 0}));

  auto button = engine::SceneObject::CreateUI("Button", engine::Ref<engine::Transform>(&panel->transform()));
  auto& b = RectOf(button);
  // Anchored at the top-right corner, pivot at its own top-right.
  b.SetAnchors({1, 1});
  b.SetPivot({1, 1});
  b.SetSizeDelta({100, 50});
  // The panel reaches 390 right and 290 up from its centre, so 5 in from that corner is (385,
  // 285). The pivot is the button's top-right corner, and its lower-left is 100 and 50 less.
  b.SetAnchoredPosition({-5, -5});
  EXPECT_EQ(b.localPosition(), (engine::Vector3{385, 285, 0}));
  engine::Vector3 corners[4];
  b.GetWorldCorners(corners);
  EXPECT_EQ(corners[0], (engine::Vector3{285, 235, 0}));
  EXPECT_EQ(corners[2], (engine::Vector3{385, 285, 0}));

  // The parent grows: the stretched panel follows, and the anchored button with it.
  RectOf(canvas).SetSizeDelta({1000, 600});
  EXPECT_EQ(p.rect().width, 980);
  EXPECT_EQ(b.localPosition().x, 485);

  // A world position is turned back into an offset from the anchor, which is now at (490, 290).
  b.SetPosition({0, 0, 0});
  EXPECT_EQ(b.anchoredPosition(), (Vector2{-490, -290}));
  // The first argument selects the axis, and 0 is the width.
  b.SetSizeWithCurrentAnchors(0, 40);
  EXPECT_EQ(b.rect().width, 40);
}

TEST(RectTransform, DataAndCopiesKeepTheRectTransform) {
  testing_support::TempFolder files;
  files.Write("Scenes/Ui.json", R"({"format": 1, "objects": [
    {"name": "Canvas", "rectTransform": {"sizeDelta": {"x": 640, "y": 360}}, "children": [
      {"name": "Title", "rectTransform": {"anchorMin": {"x": 0, "y": 1}, "anchorMax": {"x": 1, "y": 1},
                                          "pivot": {"x": 0.5, "y": 1}, "sizeDelta": {"x": 0, "y": 40}}}]}]})");
  files.Write("Scenes/Both.json", R"({"format": 1, "objects": [{"name": "X", "transform": {}, "rectTransform": {}}]})");
  TestWorld t(60, files.path());
  t.world().scenes().LoadScene("Ui");
  auto canvas = t.world().FindRoot("Canvas");
  auto& title = static_cast<RectTransform&>(canvas->childAt(0).transform());
  // The title spans the parent's full width with no extra, hence 640. Its pivot is on its top
  // edge, which touches the parent's top, 360 / 2 = 180 above the centre.
  EXPECT_EQ(title.rect().width, 640);
  EXPECT_EQ(title.localPosition().y, 180);
  auto copy = t.world().Instantiate(*canvas);
  EXPECT_TRUE(copy->hasRectTransform());
  EXPECT_TRUE(copy->childAt(0).hasRectTransform());
  EXPECT_EQ(static_cast<RectTransform&>(copy->childAt(0).transform()).sizeDelta(), (Vector2{0, 40}));
  // An object may have a plain transform or a rectangle, and data giving both is refused on load.
  EXPECT_THROW(t.world().scenes().LoadScene("Both"), engine::DataError);
}
