/*
 * These tests drive the UI event system through a real frame and compare what the handlers heard.
 * A test builds canvases and image rectangles in the fixture's scene, queues pointer input with
 * PointerInput, then steps the world, and only during that step do the handlers run. The small
 * handler components append strings such as "A:down" to one shared log, so an expected list checks
 * the receiver and the order at once. Tests about stacking and blocking skip the input and ask the
 * event system's raycast for the topmost object at a point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::PointerEventData;
using engine::PointerInput;
using engine::Ref;
using engine::SceneObject;
using ui_test::UiScene;

namespace {

// The log is a function-local static, so it outlives a single test and the components can reach it
// without a pointer to the fixture. Whatever one test leaves in it stays until somebody clears it.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

void Record(const engine::Component& c, const std::string& what) {
  Events().push_back(c.sceneObject().name() + ":" + what);
}

/// Records the press, click and hover events it gets as "<object>:<event>".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
 public:
  // Off by default, so the press and click tests can compare whole event lists without enter and
  // exit entries in between.
  bool recordHover = false;
  void OnPointerDown(PointerEventData&) override { Record(*this, "down"); }
  void OnPointerUp(PointerEventData&) override { Record(*this, "up"); }
  void OnPointerClick(PointerEventData& e) override { Record(*this, "click" + std::to_string(e.clickCount)); }
  void OnPointerEnter(PointerEventData&) override {
    if (recordHover) Record(*this, "enter");
  }
  void OnPointerExit(PointerEventData&) override {
    if (recordHover) Record(*this, "exit");
  }
};

/// Records the drag events it gets.
class DragRecorder : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { Record(*this, "begin-drag"); }
  // Logs the horizontal movement since the previous pointer event, cut to a whole number: a move
  // from 55 to 65 is written as "drag 10".
  void OnDrag(PointerEventData& e) override { Record(*this, "drag " + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Record(*this, "end-drag"); }
};

/// Only clicks.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { Events().push_back(sceneObject().name() + ":click"); }
};

/// Takes the click and marks it used, so later handlers of the object do not get it.
class Consumer : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData& e) override {
    Events().push_back(sceneObject().name() + ":consumed");
    e.Use();
  }
};

// Fails on the press only. Placed ahead of a Recorder on the same object, it shows whether an
// exception keeps the next handler from being called.
class Thrower : public engine::Component, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  // Needed because the log is shared by the whole process: entries from an earlier test would
  // otherwise lead the next expected list.
  void SetUp() override { Events().clear(); }

  /// A rectangle with an image (a raycast target).
  Ref<SceneObject> Target(const std::string& name, const Ref<SceneObject>& parent, float x, float y, float w, float h) {
    auto o = s.Rect(name, parent, x, y, w, h);
    o->AddComponent<engine::Image>();
    return o;
  }
  // Queries the scene as it stands, with no input queued and no frame stepped, so a changed
  // property has to count right away. An empty spot gives "nothing", which no test object may
  // therefore be called.
  std::string TopAt(float x, float y) {
    auto hit = engine::EventSystem::current()->Raycast({x, y});
    return hit.isValid() ? hit.object->name() : "nothing";
  }

  // Built anew with the fixture for each test, so objects and queued presses do not carry over the
  // way the log would.
  UiScene s{800, 600};
};

}  // namespace

TEST_F(EventSystemTest, TheTopmostTargetFollowsSortingOrderThenHierarchy) {
  auto back = s.Canvas("Back", 0);
  auto front = s.Canvas("Front", 10);
  Target("FrontPanel", front, 0, 0, 100, 100);
  Target("BackPanel", back, 0, 0, 400, 400);
  // Later siblings are in front of earlier ones, children in front of their parents.
  auto first = Target("First", back, 200, 200, 100, 100);
  Target("Second", back, 250, 250, 100, 100);
  Target("ChildOfFirst", first, 0, 0, 20, 20);
  // A nested canvas that overrides sorting jumps above the other root canvas.
  auto nested = s.Rect("Nested", back, 500, 0, 100, 100);
  auto& nestedCanvas = nested->AddComponent<engine::Canvas>();
  Target("InNested", nested, 0, 0, 100, 100);
  // Covers the same area as InNested, so the point (550, 50) is decided by the canvas orders
  // alone: 20 against Front's 10.
  Target("FrontOverNested", front, 500, 0, 100, 100);
  // Nested without override: drawn in its parent's order, under the front canvas.
  auto plainNested = s.Rect("PlainNested", back, 650, 0, 100, 100);
  plainNested->AddComponent<engine::Canvas>();
  Target("InPlainNested", plainNested, 0, 0, 100, 100);
  Target("FrontOverPlain", front, 650, 0, 100, 100);

  struct Case {
    float x, y;
    const char* expected;
  };
  nestedCanvas.overrideSorting = true;
  nestedCanvas.sortingOrder = 20;
  // The points are picked where targets overlap. (260, 260) lies in First (200 to 300) and in
  // Second (250 to 350), and the later sibling wins. (210, 210) lies in the 20-unit child at
  // First's corner, while (230, 230) is past that child and still short of Second.
  for (const Case& c : {Case{50, 50, "FrontPanel"}, Case{150, 150, "BackPanel"}, Case{260, 260, "Second"},
                        Case{210, 210, "ChildOfFirst"}, Case{230, 230, "First"}, Case{550, 50, "InNested"},
                        Case{700, 50, "FrontOverPlain"}, Case{780, 580, "nothing"}}) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(TopAt(c.x, c.y), c.expected);
  }
  // Still overriding, but 5 is now below Front's 10, so the front canvas covers the nested one
  // again.
  nestedCanvas.sortingOrder = 5;
  EXPECT_EQ(TopAt(550, 50), "FrontOverNested");
}

TEST_F(EventSystemTest, GraphicsThatCannotBeHitLetThePointerThrough) {
  auto canvas = s.Canvas("Canvas");
  // The targets that follow share this rectangle and come later, hence in front. If one of them
  // wrongly caught the pointer, its name would come back instead of "Bottom".
  Target("Bottom", canvas, 0, 0, 100, 100);
  auto noRaycast = Target("NoRaycast", canvas, 0, 0, 100, 100);
  auto passThrough = Target("PassThrough", canvas, 0, 0, 100, 100);
  auto inactive = Target("Inactive", canvas, 0, 0, 100, 100);
  auto disabled = Target("Disabled", canvas, 0, 0, 100, 100);
  auto hiddenCanvas = s.Rect("HiddenCanvas", canvas, 0, 0, 100, 100);
  Target("UnderDisabledCanvas", hiddenCanvas, 0, 0, 100, 100);
  // The mask is 10 by 10 and its child 100 by 100, so (5, 5) hits the child while (50, 50) falls
  // on the part that is cut away.
  auto clipped = s.Rect("Clip", canvas, 0, 0, 10, 10);
  clipped->AddComponent<engine::RectMask2D>();
  Target("Clipped", clipped, 0, 0, 100, 100);

  noRaycast->GetComponent<engine::Image>()->raycastTarget = false;
  auto& group = passThrough->AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  group.alpha = 0;  // invisible: still not what blocks the pointer
  inactive->SetActive(false);
  disabled->GetComponent<engine::Image>()->SetEnabled(false);
  hiddenCanvas->AddComponent<engine::Canvas>().SetEnabled(false);

  EXPECT_EQ(TopAt(50, 50), "Bottom");
  EXPECT_EQ(TopAt(5, 5), "Clipped");  // inside the mask
  group.blocksRaycasts = true;
  EXPECT_EQ(TopAt(50, 50), "PassThrough");  // a transparent graphic is still a target
}

TEST_F(EventSystemTest, DownAndUpOnTheSameTargetClick) {
  auto canvas = s.Canvas("Canvas");
  auto a = Target("A", canvas, 0, 0, 100, 100);
  auto b = Target("B", canvas, 200, 0, 100, 100);
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();

  PointerInput::Tap(0, 50, 50);
  EXPECT_TRUE(Events().empty()) << "input waits for the next frame";
  s.t.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"A:down", "A:up", "A:click1"}));

  // Released over another object: the press ends without a click anywhere.
  Events().clear();
  PointerInput::Down(0, 50, 50);
  PointerInput::Move(0, 52, 50);  // below the drag threshold: no drag
  // The release is over B, yet the up event belongs to A, which took the press. B hears nothing,
  // because a click needs both ends on the same target.
  PointerInput::Up(0, 250, 50);
  s.t.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"A:down", "A:up"}));

  // Two presses in quick succession count as a double click.
  s.t.StepSeconds(1);
  Events().clear();
  PointerInput::Tap(0, 50, 50);
  PointerInput::Tap(0, 50, 50);
  s.t.Step();
  // Both taps run in one step, and the last entry is the click of the second. The full second
  // stepped beforehand keeps the earlier presses out of the count.
  EXPECT_EQ(Events().back(), "A:click2");
}

TEST_F(EventSystemTest, ADragPastTheThresholdDragsAndDoesNotClick) {
  auto canvas = s.Canvas("Canvas");
  auto list = Target("List", canvas, 0, 0, 400, 400);
  list->AddComponent<DragRecorder>();
  auto item = Target("Item", list, 0, 0, 100, 100);
  item->AddComponent<ClickOnly>();  // a button inside a draggable list

  PointerInput::Down(0, 50, 50);
  PointerInput::Move(0, 55, 50);  // 5 px: not yet a drag
  PointerInput::Move(0, 65, 50);  // 15 px from the press: the drag begins
  PointerInput::Move(0, 95, 50);
  PointerInput::Up(0, 95, 50);
  s.t.Step();
  // The item has no drag handler, so the drag goes to the list above it, and the item loses its
  // click. The first delta is 10 (55 to 65), not 15, since it is measured from the previous move
  // rather than from the press.
  EXPECT_EQ(Events(), (std::vector<std::string>{"List:begin-drag", "List:drag 10", "List:drag 30", "List:end-drag"}));

  // The same gesture below the threshold is a click on the item.
  Events().clear();
  PointerInput::Down(0, 50, 50);
  PointerInput::Move(0, 55, 50);
  PointerInput::Up(0, 55, 50);
  s.t.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"Item:click"}));

  // A larger threshold keeps the longer move a click.
  Events().clear();
  engine::EventSystem::current()->pixelDragThreshold = 50;
  PointerInput::Down(0, 50, 50);
  // A move of 40 px, which the default threshold would have turned into a drag.
  PointerInput::Move(0, 90, 50);
  PointerInput::Up(0, 90, 50);
  s.t.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"Item:click"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
  auto canvas = s.Canvas("Canvas");
  auto panel = Target("Panel", canvas, 0, 0, 200, 200);
  panel->AddComponent<Recorder>();
  auto middle = s.Rect("Middle", panel, 0, 0, 200, 200);
  // The raycast hits this icon, and neither it nor Middle handles anything, so the search climbs
  // two levels to Panel.
  auto icon = Target("Icon", middle, 10, 10, 50, 50);  // an image with no handlers

  PointerInput::Tap(0, 20, 20);
  s.t.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click1"}));

  // A nearer handler takes them instead; the ancestor hears nothing.
  Events().clear();
  icon->AddComponent<Recorder>();
  PointerInput::Tap(0, 20, 20);
  s.t.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"Icon:down", "Icon:up", "Icon:click1"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerAndEndWhenItLifts) {
  auto canvas = s.Canvas("Canvas");
  auto a = Target("A", canvas, 0, 0, 100, 100);
  auto b = Target("B", canvas, 200, 0, 100, 100);
  a->AddComponent<Recorder>().recordHover = true;
  b->AddComponent<Recorder>().recordHover = true;
  PointerInput::Down(0, 50, 50);
  PointerInput::Move(0, 250, 50);
  PointerInput::Up(0, 250, 50);
  s.t.Step();
  // The hover moves to B while A still owns the press, so A gets its up after B was entered.
  // Lifting the pointer then ends the hover on B, with no click on either.
  EXPECT_EQ(Events(), (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(EventSystemTest, AButtonClicksThroughTheEventSystemUnlessItsGroupLocksIt) {
  auto canvas = s.Canvas("Canvas");
  auto& lock = canvas->AddComponent<engine::CanvasGroup>();
  auto play = Target("Play", canvas, 0, 0, 100, 100);
  auto& button = play->AddComponent<engine::Button>();
  int clicks = 0;
  engine::Subscription listener = button.onClick.AddListener([&] { ++clicks; });

  PointerInput::Tap(0, 50, 50);
  s.t.Step();
  EXPECT_EQ(clicks, 1);

  // The group sits on the canvas, so the lock has to reach the button from an ancestor.
  lock.interactable = false;
  PointerInput::Tap(0, 50, 50);
  s.t.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.currentSelectionState(), engine::Selectable::SelectionState::Disabled);
  EXPECT_EQ(play->GetComponent<engine::Image>()->tint(), button.colors.disabledColor);

  lock.interactable = true;
  button.interactable = false;
  // Calls the button directly, past the pointer path, to show that its own flag blocks the click
  // as well.
  button.Press();
  EXPECT_EQ(clicks, 1);
  button.interactable = true;

  // A pressed button reports it while the pointer stays on it.
  PointerInput::Down(0, 50, 50);
  // Stepped with the pointer still down, because the pressed state can only be seen between press
  // and release.
  s.t.Step();
  EXPECT_TRUE(button.IsPressed());
  PointerInput::Move(0, 300, 300);
  s.t.Step();
  EXPECT_FALSE(button.IsPressed());
  PointerInput::Up(0, 300, 300);
  s.t.Step();
  EXPECT_EQ(clicks, 1);

  listener.Unsubscribe();
  PointerInput::Tap(0, 50, 50);
  s.t.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  auto canvas = s.Canvas("Canvas");
  auto a = Target("A", canvas, 0, 0, 100, 100);
  a->AddComponent<Thrower>();
  // Added after the Thrower, so its "down" entry proves that delivery went on past the exception.
  a->AddComponent<Recorder>();
  PointerInput::Tap(0, 50, 50);
  s.t.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"A:down", "A:up", "A:click1"}));
  auto exceptions = s.t.LogsOfType(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].stackTrace.find("OnPointerDown of \"Canvas/A\""), std::string::npos)
      << exceptions[0].stackTrace;
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsThePressCleanly) {
  auto canvas = s.Canvas("Canvas");
  auto a = Target("A", canvas, 0, 0, 100, 100);
  auto& button = a->AddComponent<engine::Button>();
  engine::Subscription destroy = button.onClick.AddListener([&] { s.t.world().Destroy(*a); });
  PointerInput::Tap(0, 50, 50);
  // Queued before the step, so the second tap is handled after the first click has already
  // destroyed its target.
  PointerInput::Tap(0, 50, 50);
  s.t.Step();
  EXPECT_FALSE(a);
  EXPECT_TRUE(s.t.LogsOfType(engine::LogType::Exception).empty());
}

TEST_F(EventSystemTest, OneEventSystemPerWorldCreatedOnDemand) {
  auto first = engine::EventSystem::current();
  ASSERT_TRUE(first);
  EXPECT_EQ(engine::EventSystem::current(), first);
  EXPECT_TRUE(first->sceneObject().survivesSceneLoads());
  EXPECT_EQ(first->sceneObject().name(), "EventSystem");
}

TEST_F(EventSystemTest, AHandlerThatUsesTheEventStopsTheLaterHandlersOfItsObject) {
  auto canvas = s.Canvas("Canvas");
  auto a = Target("A", canvas, 0, 0, 100, 100);
  a->AddComponent<Consumer>();
  // Must come after the Consumer: handlers of one object run in the order they were added, and
  // using the event stops only the later ones.
  a->AddComponent<ClickOnly>();
  PointerInput::Tap(0, 50, 50);
  s.t.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"A:consumed"}));
  // The pointer's record outlives the tap: it keeps the press position but is no longer pressed,
  // and the pointer counts as over nothing although it was lifted on top of A.
  const PointerEventData* data = engine::EventSystem::current()->GetPointerData(0);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->pressPosition, (engine::Vector2{50, 50}));
  EXPECT_FALSE(data->pressed);
  EXPECT_FALSE(engine::EventSystem::current()->IsPointerOverGameObject(0));
}
