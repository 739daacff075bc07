/*
 * Exercises the layout groups, the content size fitter and the per-frame pass that runs them.
 * Children are created 1 by 1 in size, so the larger sizes read back were given to them by a
 * group. A layout runs either through ForceRebuildLayoutImmediate, at once for one rectangle, or
 * through the stepped frame, which finds changed groups by itself. Placements are read through
 * PlaceInParent, with y growing upwards, so groups that fill from the top have their expected
 * values counted down from the parent's height. The last test also watches the updater's rebuild
 * counter to see that work is done only when a change calls for it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::Ref;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
using ui_test::RectOf;
using ui_test::UiScene;

namespace {

/// The child's lower-left corner and size in its parent's space, measured from the
/// parent's lower-left corner.
engine::Rect PlaceInParent(const Ref<SceneObject>& child) {
  // The local position runs from the parent's pivot to the child's, and each rectangle starts
  // relative to its own pivot. Adding the child's start and taking away the parent's removes both
  // pivots: with local.x -100, own.x -50 and p.x -200 the result is 50. The parent is used without
  // a check, so the child must sit under a rectangle.
  auto& r = RectOf(child);
  auto* parent = r.parentRect();
  engine::Rect own = r.rect();
  engine::Rect p = parent->rect();
  engine::Vector3 local = r.localPosition();
  return {local.x + own.x - p.x, local.y + own.y - p.y, own.width, own.height};
}

/// A grid 330 by 500 of five cells of 100 by 50, 10 and 5 apart, on `canvas`.
struct FiveCells {
  // Three columns need 3 * 100 + 2 * 10 = 320 and fit in 330, while four would need 430. The five
  // cells therefore make one full row and one of two.
  FiveCells(UiScene& s, const Ref<SceneObject>& canvas) : grid(s.Rect("Grid", canvas, 0, 0, 330, 500)) {
    layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 5};
    for (int i = 0; i < 5; ++i) cells[i] = s.Rect("Cell" + std::to_string(i), grid, 0, 0, 1, 1);
  }
  Ref<SceneObject> grid;
  Ref<engine::GridLayoutGroup> layout;
  Ref<SceneObject> cells[5];
};

}  // namespace

// Padding is given as left, right, top, bottom. Of the 400 units, 10 go to padding and 20 to the
// two gaps, which leaves 370 / 3 = 123.33 for each child, starting at 5, 138.33 and 271.67.
TEST(LayoutGroups, AHorizontalGroupSharesItsWidthAmongExpandingChildren) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  auto row = s.Rect("Row", canvas, 0, 0, 400, 100);
  auto& group = row->AddComponent<engine::HorizontalLayoutGroup>();
  group.spacing = 10;
  group.padding = {5, 5, 0, 0};
  Ref<SceneObject> cells[3] = {s.Rect("A", row, 0, 0, 1, 1), s.Rect("B", row, 0, 0, 1, 1),
                               s.Rect("C", row, 0, 0, 1, 1)};
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
  const float width = (400 - 10 - 2 * 10) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::Rect placed = PlaceInParent(cells[i]);
    EXPECT_FLOAT_EQ(placed.x, 5 + i * (width + 10));
    EXPECT_FLOAT_EQ(placed.width, width);
    EXPECT_FLOAT_EQ(placed.height, 100);  // expanded across the row too
    EXPECT_FLOAT_EQ(placed.y, 0);
  }
  // An inactive child and one that ignores layout take no room.
  cells[1]->SetActive(false);
  // With B inactive and C ignoring layout, A is the only child left and gets 400 - 10 = 390, with
  // no gap to subtract. C keeps the position set by hand because the group does not place it.
  cells[2]->AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
  RectOf(cells[2]).SetAnchoredPosition({123, 45});
  s.t.Step();  // the frame's pass rebuilds live groups
  EXPECT_FLOAT_EQ(PlaceInParent(cells[0]).width, 390);
  EXPECT_EQ(RectOf(cells[2]).anchoredPosition(), (Vector2{123, 45}));
}

// With both expand switches off the children keep their preferred sizes and the alignment places
// them. The width inside the padding is 180, so A, 100 wide, starts at 10 + 40 = 50. A's lower
// edge is at 300 - 20 - 40 = 240 and B's at 206.
TEST(LayoutGroups, AVerticalGroupStacksPreferredSizesAndAlignsTheRest) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  auto column = s.Rect("Column", canvas, 0, 0, 200, 300);
  auto& group = column->AddComponent<engine::VerticalLayoutGroup>();
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  group.spacing = 4;
  group.padding = {10, 10, 20, 0};
  group.childAlignment = TextAnchor::UpperCenter;
  auto a = s.Rect("A", column, 0, 0, 1, 1);
  auto& ea = a->AddComponent<engine::LayoutElement>();
  ea.SetPreferredWidth(100);
  ea.SetPreferredHeight(40);
  auto b = s.Rect("B", column, 0, 0, 1, 1);
  auto& eb = b->AddComponent<engine::LayoutElement>();
  eb.SetPreferredWidth(60);
  eb.SetPreferredHeight(30);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(column));
  // From the top: 20 of padding, A 40 high, 4 of spacing, B 30 high; centred across.
  engine::Rect pa = PlaceInParent(a), pb = PlaceInParent(b);
  EXPECT_FLOAT_EQ(pa.height, 40);
  EXPECT_FLOAT_EQ(pa.y, 300 - 20 - 40);
  EXPECT_FLOAT_EQ(pa.x, 10 + (180 - 100) / 2.0f);
  EXPECT_FLOAT_EQ(pb.y, 300 - 20 - 40 - 4 - 30);
  EXPECT_FLOAT_EQ(pb.width, 60);
  // The group's own sizes are what its children need.
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(RectOf(column)), 20 + 40 + 4 + 30);
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(RectOf(column)), 20 + 100);

  // Flexible children share what is left.
  group.childForceExpandHeight = true;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(column));
  float leftover = 300 - (20 + 40 + 4 + 30);
  EXPECT_FLOAT_EQ(PlaceInParent(a).height, 40 + leftover / 2);
}

// A cell's lower edge is the grid's height less the rows down to it: 500 - 50 = 450 for the first
// row and 500 - 50 - 5 - 50 = 395 for the second. Columns start every 100 + 10 units, which puts
// cell 2 at 220.
TEST(LayoutGroups, AGridFillsRowsOfCells) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  FiveCells f(s, canvas);
  auto& grid = f.grid;
  auto& g = *f.layout;
  auto& cells = f.cells;
  s.t.Step();
  // Three columns fit in 330; cells fill rows from the upper-left corner.
  struct Expect {
    int index;
    float x, y;
  };
  for (Expect e : {Expect{0, 0, 450}, Expect{2, 220, 450}, Expect{3, 0, 395}, Expect{4, 110, 395}}) {
    SCOPED_TRACE(e.index);
    engine::Rect placed = PlaceInParent(cells[e.index]);
    EXPECT_FLOAT_EQ(placed.x, e.x);
    EXPECT_FLOAT_EQ(placed.y, e.y);
    EXPECT_FLOAT_EQ(placed.width, 100);
  }
  g.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 2;
  // Starting from the right only reverses the order inside the block of columns. The block is 210
  // wide and still begins at the grid's left edge, so cell 0 lands at 110 and not at 230. Five
  // cells in two columns make three rows, with cell 4 alone in the last.
  g.startCorner = engine::GridLayoutGroup::Corner::UpperRight;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(grid));
  EXPECT_FLOAT_EQ(PlaceInParent(cells[0]).x, 110);  // two columns, right to left
  EXPECT_FLOAT_EQ(PlaceInParent(cells[1]).x, 0);
  EXPECT_FLOAT_EQ(PlaceInParent(cells[4]).y, 500 - 50 * 3 - 5 * 2);
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetMinHeight(RectOf(grid)), 3 * 50 + 2 * 5);
}

TEST(LayoutGroups, AContentSizeFitterTakesItsTextsPreferredSize) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  auto label = s.Rect("Label", canvas, 0, 0, 10, 10);
  auto& text = label->AddComponent<engine::Text>();
  text.text = "Hello";
  text.fontSize = 20;
  // Without wrapping, the preferred width is that of the longest line, whatever the label's
  // present width of 10.
  text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  auto& fitter = label->AddComponent<engine::ContentSizeFitter>();
  fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  s.t.Step();
  // Each character counts as half the font size and each line as 1.2 times it, so "Hello" at 20 is
  // 50 by 24. In the second text the longer line has 12 characters, which gives 120 by 48.
  EXPECT_FLOAT_EQ(RectOf(label).rect().width, 5 * 0.5f * 20);
  EXPECT_FLOAT_EQ(RectOf(label).rect().height, 1.2f * 20);
  // Assigning the field is enough: the next frame sees the new text and fits the label again
  // without a rebuild call.
  text.text = "Hello\nworld, again";
  s.t.Step();
  EXPECT_FLOAT_EQ(RectOf(label).rect().width, 12 * 0.5f * 20);
  EXPECT_FLOAT_EQ(RectOf(label).rect().height, 2 * 1.2f * 20);
}

TEST(LayoutGroups, NestedGroupsAreLaidOutOuterFirstAndTheSameEveryFrame) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  auto column = s.Rect("Column", canvas, 0, 0, 300, 200);
  column->AddComponent<engine::VerticalLayoutGroup>();
  auto row = s.Rect("Row", column, 0, 0, 1, 1);
  row->AddComponent<engine::HorizontalLayoutGroup>();
  auto left = s.Rect("Left", row, 0, 0, 1, 1);
  auto right = s.Rect("Right", row, 0, 0, 1, 1);
  s.t.Step();
  // The layout root is the outermost group above the element, so the climb goes past Row and ends
  // at Column.
  EXPECT_EQ(&engine::LayoutRebuilder::LayoutRootOf(RectOf(left)), &RectOf(column));
  EXPECT_FLOAT_EQ(PlaceInParent(row).width, 300);
  EXPECT_FLOAT_EQ(PlaceInParent(right).x, 150);
  EXPECT_FLOAT_EQ(PlaceInParent(right).height, 200);
  engine::Rect before = PlaceInParent(right);
  // Further frames must not let the placement drift, so the comparison is exact.
  s.t.Step(3);
  EXPECT_EQ(PlaceInParent(right), before);
}

namespace {

/// Adds a child in OnUpdate and reads its placement in OnLateUpdate.
class FrameProbe : public engine::Component {
 public:
  Ref<SceneObject> row;
  Ref<SceneObject> added;
  // Starts at -1, a width no layout gives, so a late update that never ran cannot pass for a
  // result.
  float widthSeenInLateUpdate = -1;
  void OnUpdate() override {
    // Creates the child once, on the first update. OnLateUpdate uses it without a check and so
    // relies on the update having run, and row must be set before the first step.
    if (!added) added = SceneObject::CreateUI("Added", Ref<engine::Transform>(&row->transform()));
  }
  void OnLateUpdate() override { widthSeenInLateUpdate = RectOf(added).rect().width; }
};

}  // namespace

// The child is added during the update, so it has its share of 300 / 2 = 150 in the same frame's
// late update only if the layout pass runs between the two.
TEST(LayoutGroups, TheFramesPassRunsAfterTheUpdatesAndBeforeLateUpdate) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  auto row = s.Rect("Row", canvas, 0, 0, 300, 50);
  row->AddComponent<engine::HorizontalLayoutGroup>();
  s.Rect("First", row, 0, 0, 1, 1);
  auto& probe = s.t.Make("Probe")->AddComponent<FrameProbe>();
  probe.row = row;
  s.t.Step();
  EXPECT_FLOAT_EQ(probe.widthSeenInLateUpdate, 150);
}

TEST(LayoutGroups, AnIdleGridIsNotLaidOutAgainAndEachChangeLaysItOutOnce) {
  UiScene s;
  auto canvas = s.Canvas("Canvas");
  FiveCells f(s, canvas);
  auto& grid = f.grid;
  auto& g = *f.layout;
  auto& cells = f.cells;
  auto label = s.Rect("Label", cells[4], 0, 0, 10, 10);
  s.t.Step();
  // The counter is static and keeps growing, so only differences from a noted value mean anything.
  // The first step is already behind it and does not count.
  const uint64_t settled = engine::CanvasUpdater::layoutRebuilds();
  s.t.Step(3);
  EXPECT_EQ(engine::CanvasUpdater::layoutRebuilds(), settled) << "nothing changed";

  struct Case {
    const char* change;
    std::function<void()> apply;
    int cell;
    float x, y;
    uint64_t rebuilds;
  };
  // The rows share one grid and build on each other, so their order matters. With cells 80 wide
  // three columns still fit, and cell 1 is at 90. Moving cell 4 to the front pushes cell 0 to 90,
  // and once cell 4 ignores layout cell 0 returns to 0. At a width of 200 only two columns fit, so
  // cell 2 starts the second row, until cell 0 leaves and it moves up to 90.
  const Case cases[] = {
      {"a property",
       [&] {
         g.cellSize = {80, 50};
       },
       1, 90, 450, 1},
      {"a cell moved by hand is put back",
       [&] {
         RectOf(cells[1]).SetAnchoredPosition({7, 7});
       },
       1, 90, 450, 1},
      {"a cell turned off", [&] { cells[0]->SetActive(false); }, 1, 0, 450, 1},
      {"a cell turned on", [&] { cells[0]->SetActive(true); }, 1, 90, 450, 1},
      {"a cell moved to the front", [&] { cells[4]->transform().SetAsFirstSibling(); }, 0, 90, 450, 1},
      {"a cell leaves the layout", [&] { cells[4]->AddComponent<engine::LayoutElement>().SetIgnoreLayout(true); }, 0, 0,
       450, 1},
      {"the grid narrower",
       [&] {
         RectOf(grid).SetSizeDelta({200, 500});
       },
       2, 0, 395, 1},
      {"the canvas resized, the grid's size kept", [&] { engine::Screen::SetSize(900, 600); }, 2, 0, 395, 0},
      {"a cell's child changed (no part in the layout)",
       [&] {
         RectOf(label).SetSizeDelta({20, 20});
       },
       2, 0, 395, 0},
      {"a cell left the grid", [&] { cells[0]->transform().SetParent(&canvas->transform(), false); }, 2, 90, 450, 1},
  };
  for (const Case& c : cases) {
    const uint64_t before = engine::CanvasUpdater::layoutRebuilds();
    c.apply();
    // Two frames, so a change that kept causing rebuilds would raise the count above the one
    // expected.
    s.t.Step(2);
    engine::Rect placed = PlaceInParent(cells[c.cell]);
    EXPECT_FLOAT_EQ(placed.x, c.x);
    EXPECT_FLOAT_EQ(placed.y, c.y);
    EXPECT_EQ(engine::CanvasUpdater::layoutRebuilds() - before, c.rebuilds);
    // Stops at the first bad row, because the later rows start from the state this one should have
    // left.
    if (HasFailure()) FAIL() << "after: " << c.change;
  }
}
