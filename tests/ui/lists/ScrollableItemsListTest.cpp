// The recycling scroller and the scrollable list: chunks moved from one end to the other
// as the content scrolls, never made or destroyed, hidden outside the list, snapping and
// the automatic selection of the centred entry after a drag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/analytics/BI.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "services/scene/Utilities.h"
#include "tests/ui/lists/ScrollFixture.h"
#include "ui/lists/AdvanceListButton.h"

namespace {

using list_fixture::ScrollList;
using ::testing::ElementsAre;

TEST(UIScroller, ScrollingOneChunkForwardMovesTheRearmostChunkToTheFront) {
  ScrollList s;
  EXPECT_THAT(s.Indices(), ElementsAre(0, 1, 2, 3, 4));
  int changed = 0;
  auto sub = s.scroller->OnIndexChanged.Subscribe([&] { ++changed; });
  // Counted before any scrolling, so that a chunk created or destroyed by recycling would show up
  // in the comparison at the end.
  const std::size_t children = s.content->childCount();

  // One chunk size to the left centres chunk 3. Chunk 0 then jumps over the whole row, 5 * 100
  // from -200 to 300, and its entry goes from 0 to 0 + 5; the other four keep their places and
  // indices.
  s.SetX(-100);
  s.w.Step();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(s.scroller->itemIndex, 3);
  EXPECT_EQ(s.scroller->index, 3);
  EXPECT_THAT(s.Indices(), ElementsAre(5, 1, 2, 3, 4));  // the rearmost got itemIndex + 2
  EXPECT_EQ(s.chunks[0]->anchoredPosition().x, 300);
  EXPECT_EQ(s.items[0]->configured.back(), 5);

  s.SetX(0);  // and back again
  s.w.Step();
  EXPECT_EQ(changed, 2);
  EXPECT_THAT(s.Indices(), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_EQ(s.chunks[0]->anchoredPosition().x, -200);
  // the same chunks and entries all along
  EXPECT_EQ(s.content->childCount(), children);
  for (const auto& chunk : s.chunks) EXPECT_TRUE(chunk);
}

TEST(UIScroller, AFlingOfTwentyChunksRecyclesSevenAFrameAndCatchesUp) {
  ScrollList s;
  std::vector<int> perFrame;
  int changed = 0;
  auto sub = s.scroller->OnIndexChanged.Subscribe([&] { ++changed; });
  // 2000 / 100 asks for 20 moves. A frame makes at most 7, so they spread as 7 + 7 + 6 and the
  // fourth frame has nothing left. Each of the five chunks is recycled four times, which raises
  // every index by 20.
  s.SetX(-2000);
  for (int frame = 0; frame < 4; ++frame) {
    changed = 0;
    s.w.Step();
    perFrame.push_back(changed);
  }
  EXPECT_THAT(perFrame, ElementsAre(7, 7, 6, 0));
  EXPECT_EQ(s.scroller->itemIndex, 22);
  EXPECT_THAT(s.Indices(), ElementsAre(20, 21, 22, 23, 24));
}

TEST(UIScroller, NoMovePastTheLastEntryOrBeforeTheFirst) {
  ScrollList s({.itemIndex = 98});
  s.capture->SetEnabled(false);  // nothing pulls the content back into its range
  // Far more than the single move left between entry 98 and the last entry, 99, so it is the entry
  // count that stops the scroller.
  s.SetX(-100000);
  s.w.Step(20);
  EXPECT_EQ(s.scroller->itemIndex, 99);
  s.scroller->UpdateNow();
  EXPECT_EQ(s.scroller->itemIndex, 99);
  s.SetX(100000);
  // Going from 99 back to 0 takes 99 moves; at 7 a frame that is 15 frames, so 30 leave room to
  // overrun if the lower bound did not hold.
  s.w.Step(30);
  EXPECT_EQ(s.scroller->itemIndex, 0);
  EXPECT_FALSE(s.scroller->MoveIfNeeded());
}

TEST(UIScroller, ChunksOutsideTheListAreHiddenAndOnlyRenumbered) {
  struct Case {
    int centre;
    std::vector<int> indices;
    std::vector<bool> shown;
  };
  // A chunk's index is itemIndex plus its distance from the centre chunk. With three entries only
  // 0 to 2 are valid: centre 0 leaves chunks 3 and 4 past the end, centre 2 leaves chunks 0 and 1
  // at -2 and -1.
  for (const Case& c : {Case{0, {0, 1, 2, 3, 4}, {true, true, true, false, false}},
                        Case{2, {-2, -1, 0, 1, 2}, {false, false, true, true, true}}}) {
    ScrollList s({.centre = c.centre, .itemsCount = 3, .itemIndex = 0});
    EXPECT_EQ(s.Indices(), c.indices) << "centre " << c.centre;
    EXPECT_EQ(s.Shown(), c.shown) << "centre " << c.centre;
    for (std::size_t i = 0; i < c.shown.size(); ++i)  // the hidden ones renumbered without Configure
      EXPECT_EQ(s.items[i]->configured.empty(), !c.shown[i]) << "chunk " << i;
  }
}

TEST(UIScroller, AScrollerWithoutChunksDisablesItselfAndAListOnItStaysSafe) {
  ui_fixture::UiWorld w;
  auto o = w.Rect("Empty", 0, 0, 10, 10, {}, false, false);
  auto& scroller = o->AddComponent<Zorvo::UIHorizontalScroller>();
  auto& list = o->AddComponent<Zorvo::HorizontalItemsList>();
  o->SetActive(true);
  Zorvo::ZorvoMenu::DrawUI(*o, true, false);
  w.Step();
  EXPECT_FALSE(scroller.enabled());
  // A named variable is needed because GetChunkForItem takes the index by reference and writes the
  // clamped value back. Without chunks it has none to return, and the snap and select calls below
  // must simply come back.
  int wanted = 5;
  EXPECT_FALSE(list.GetChunkForItem(wanted));
  list.SnapToItem(3);
  list.SelectIfPossible(4);
  EXPECT_TRUE(list.Items().empty());
  EXPECT_FALSE(scroller.MoveIfNeeded());
}

TEST(ScrollableItemsList, AMissingChunkOrEntryIsReportedAndTheRestOfTheListWorks) {
  ui_fixture::UiWorld w;
  auto o = w.Rect("List", 0, 0, 0, 0, {}, false, false);
  auto& scroller = o->AddComponent<Zorvo::UIHorizontalScroller>();
  std::vector<engine::Ref<engine::SceneObject>> chunks;
  for (int i = 0; i < 3; ++i) {
    chunks.push_back(w.Rect("Chunk" + std::to_string(i), static_cast<float>(i) * 100, 0, 100, 100, o, false, true));
    scroller.chunks.emplace_back(&static_cast<engine::RectTransform&>(chunks.back()->transform()));
  }
  auto& entry = w.Rect("Entry", 0, 0, 100, 100, chunks[0], false, true)->AddComponent<list_fixture::TestItem>();
  scroller.itemsCount = 10;
  scroller.targetCenterOffset = 540;  // the window centred on chunk 0: nothing moves
  auto& list = o->AddComponent<Zorvo::HorizontalItemsList>();
  o->SetActive(true);
  // Destroyed before the list is drawn, so the list finds a dead reference in the middle of the
  // scroller's chunks.
  Zorvo::Utilities::Destroy(*chunks[1]);
  w.Step();
  Zorvo::ZorvoMenu::DrawUI(*o, true, false);
  std::vector<std::string> errors;
  for (const Zorvo::BI::Record& record : Zorvo::BI::EventsQueue())
    if (record->At("event").AsString() == "ERRORItemsList") errors.push_back(record->At("error").AsString());
  // The destroyed chunk is reported twice, as null and as having no entry; chunk 2 exists but
  // holds no entry, which gives the last error. Items still keeps one place per chunk, so
  // positions in both lists go on matching.
  EXPECT_THAT(errors, ElementsAre("null chunk #1 at List", "no ListItem at List", "no ListItem at List"));
  EXPECT_EQ(list.Items().size(), 3u);
  EXPECT_THAT(entry.configured, ::testing::Contains(0));
}

TEST(ScrollableItemsList, SnapTargetsAreClampedToTheList) {
  ScrollList s;
  struct Case {
    int asked;
    int clamped;
    float snapTo;
  };
  // entry 0 shows in chunk 0 at -200; entry 99 will show in chunk 4, 19 jumps of 500 on
  for (const Case& c : {Case{-4, 0, 200}, Case{0, 0, 200}, Case{3, 3, -100}, Case{500, 99, -9700}}) {
    // Receives the clamped index. The snap target is the content x that centres the entry, -100 *
    // (index - 2): entry 3 gives -100 and entry 99 gives -9700.
    int index = c.asked;
    EXPECT_TRUE(s.list->GetChunkForItem(index));
    EXPECT_EQ(index, c.clamped);
    s.list->SnapToItem(c.asked);
    EXPECT_FLOAT_EQ(s.capture->snapTo, c.snapTo) << c.asked;
  }
  // The last case left the target at entry 99, so the order of the cases matters for the checks
  // below.
  s.w.Step(400);  // the capture eases the content there, the scroller follows
  EXPECT_NEAR(s.X(), -9700, 0.5f);
  EXPECT_EQ(s.list->GetCurrentCenteredIndex(), 99);
  EXPECT_EQ(s.items[4]->index, 99);
}

TEST(ScrollableItemsList, TheDragRangeCoversTheListAndAnEmptyListKeepsAnOrderedRange) {
  for (int count : {100, 1, 0}) {
    ScrollList s({.itemsCount = count, .itemIndex = 0});
    // Entry 0 is centred at x 0 and the last one at -100 * (count - 1), so 100 entries give -9900.
    // For an empty list the formula would give +100, above maxRange, hence the 0.
    EXPECT_FLOAT_EQ(s.capture->minRange, count > 1 ? 100.0f * (1 - count) : 0.0f) << count;
    EXPECT_EQ(s.capture->maxRange, 0);
    EXPECT_LE(s.capture->minRange, s.capture->maxRange);
  }
}

/// Drags the list by `dx` pixels through the pointer input, starting on the centre entry,
/// in steps of -10 a frame.
void DragBy(ScrollList& s, float dx) {
  float x = 540;
  engine::PointerInput::Down(0, x, 960);
  s.w.Step();
  // Handles leftward drags only: with a positive dx the loop does not run and the call is a plain
  // press and release. Each move gets its own frame.
  for (float moved = 0; moved > dx; moved -= 10) {
    x -= 10;
    engine::PointerInput::Move(0, x, 960);
    s.w.Step();
  }
  engine::PointerInput::Up(0, x, 960);
  s.w.Step();
}

TEST(ScrollableItemsList, ADragOnAnEntryScrollsAndTheCentredEntryIsSelectedASecondLater) {
  ScrollList s({.snapEnabled = true});
  std::vector<int> selected;
  auto sub = s.list->OnSelectedEvent.Subscribe([&](Zorvo::ListItem& item) { selected.push_back(item.index); });
  DragBy(s, -250);
  EXPECT_FALSE(s.capture->isDragging);  // the end of a drag begun on an entry reaches the capture
  EXPECT_LT(s.X(), -200);
  // Half a second is still inside the delay, so a selection here would have come too early.
  s.w.StepSeconds(0.5);
  EXPECT_TRUE(selected.empty());
  s.w.StepSeconds(2);
  ASSERT_EQ(selected.size(), 1u);
  // Compared with the centred index and not a fixed number, since this test does not pin where the
  // content comes to rest.
  EXPECT_EQ(selected[0], s.list->GetCurrentCenteredIndex());
  EXPECT_EQ(s.model, selected[0]);
  EXPECT_TRUE(s.capture->isSnapped());
  s.w.StepSeconds(2);  // settled on the entry, centred
  // An entry n lies 100 * (n - 2) from the content's anchor, so the content must move by the
  // opposite amount to centre it. The count is checked again because settling must not select a
  // second time.
  EXPECT_NEAR(s.X(), -100.0f * static_cast<float>(selected[0] - 2), 0.5f);
  EXPECT_EQ(selected.size(), 1u);
}

TEST(ScrollableItemsList, AnUnownedCentredEntryIsNeverSelectedAndNothingSnaps) {
  ScrollList s({.snapEnabled = true});
  for (auto& item : s.items) item->owned = false;
  std::vector<int> selected;
  auto sub = s.list->OnSelectedEvent.Subscribe([&](Zorvo::ListItem& item) { selected.push_back(item.index); });
  DragBy(s, -100);
  // Well past the delay after which an owned entry would be selected.
  s.w.StepSeconds(3);
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(s.capture->isSnapped());
}

TEST(AdvanceListButton, TheRightButtonHidesWhileTheLastEntryIsCentred) {
  Zorvo::AdvanceListButton* button = nullptr;
  ScrollList s({.itemsCount = 4, .itemIndex = 2});
  s.capture->maxRange = 1000;  // the list starts at entry 2, so entry 1 lies above 0
  auto o = s.w.Rect("Next", 0, 0, 100, 100, {}, true, false);
  o->AddComponent<engine::Button>();
  button = &o->AddComponent<Zorvo::AdvanceListButton>();
  button->itemsList = s.list;
  button->direction = Zorvo::AdvanceListButton::Direction::Right;
  o->SetActive(true);
  Zorvo::ZorvoMenu::DrawUI(*o, true, false);
  EXPECT_TRUE(o->activeSelf());

  o->GetComponent<engine::Button>()->onClick.Invoke();  // snaps to entry 3, the last
  EXPECT_FLOAT_EQ(s.capture->snapTo, -100);
  s.w.StepSeconds(2);
  EXPECT_EQ(s.scroller->itemIndex, 3);
  EXPECT_FALSE(o->activeSelf());

  // Entry 1 needs the content at +100, which the raised maxRange allows. The button must also
  // react while its own object is inactive, or it could not show itself again.
  s.list->SnapToItem(1);
  s.w.StepSeconds(2);
  EXPECT_EQ(s.scroller->itemIndex, 1);
  EXPECT_TRUE(o->activeSelf());
}

}  // namespace
