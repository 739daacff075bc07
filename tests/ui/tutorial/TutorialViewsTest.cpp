// What a tutorial puts on screen: template views and their sequences, the measure of the
// highlighted element, and the ClickOnlyHere focus overlay through the real pointer
// event system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "tests/ui/tutorial/TutorialWorld.h"
#include "ui/menus/SortableUIElement.h"
#include "ui/tutorial/ClickOnlyHere.h"
#include "ui/tutorial/TutorialUI.h"
#include "ui/tutorial/TutorialViews.h"

namespace {

using tutorial_testing::Asset;
using tutorial_testing::Files;
using tutorial_testing::Tutorial;
using tutorial_testing::TutorialWorld;

/// "Gui/Steps": a shared template whose text shows the "text" parameter.
std::pair<std::string, std::string> StepsTemplate() {
  // The view names the template just "Steps", while the file lies under "Gui/" with its extension.
  return {
      "Gui/Steps.json",
      ui_fixture::SharedLayout(
          "Steps", "", R"({"name": "Label", "components": [{"type": "Engine.Text"}, {"type": "Zorvo.ZorvoText"}]})")};
}

// Returns "(hidden)" for a template that was never created as well as for one switched off, so
// both can be checked by comparing one string.
std::string Label(TutorialWorld& w) {
  auto steps = w.Child("Steps");
  if (!steps || !steps->activeInHierarchy()) return "(hidden)";
  return steps->childAt(0).GetComponent<engine::Text>()->text;
}

TEST(TutorialViewUITemplateSequence, ShowsStepZeroThenOneStepPerRefreshAndAnnouncesTheEndPastTheLast) {
  Files files = tutorial_testing::BaseFiles();
  // Tutorial() yields several files, the trigger assets and the view, which are copied one by one
  // behind the base files.
  for (auto& f : Tutorial("A", "Pause")) files.push_back(f);
  files.push_back(StepsTemplate());
  // A's view is replaced by a sequence of three steps (the second without pairs) that
  // refreshes on RequestUnpauseGameMessage and ends with TutorialSequenceOverMessage.
  files.push_back(Asset("Assets/Tutorials/AView", "TutorialViewUITemplateSequence",
                        R"("uiTemplate": "Steps", "reloadParametersMessage": {"asset": "Assets/Gen/Unpause"},
                           "sequenceEndMessageToDispatch": {"asset": "Assets/Gen/SequenceOver"},
                           "templateParameters": [{"parameters": [{"key": "text", "value": "one"}]},
                                                  {"parameters": []},
                                                  {"parameters": [{"key": "text", "value": "x"}, {"key": "text", "value": "three"}]}])"));
  TutorialWorld w(files, {"A"});
  struct EndCounter : Zorvo::IMessageHandler {
    int count = 0;
    EndCounter() { Zorvo::GlobalMessagesHub::Instance().Subscribe<Zorvo::TutorialSequenceOverMessage>(this); }
    void OnMessage(const Zorvo::Message&) override { ++count; }
  } ends;
  auto view = w.t->world().resources().LoadAsset<Zorvo::TutorialViewUITemplateSequence>("Assets/Tutorials/AView");
  // The steps are counted and their maps built when the asset is loaded, before anything is shown.
  ASSERT_EQ(view->steps, 3);
  EXPECT_TRUE(view->templateParametersMaps[1]->empty());
  w.Pause();
  w.Step(2);
  EXPECT_EQ(Label(w), "one");
  auto refresh = [&] { TutorialWorld::Send<Zorvo::RequestUnpauseGameMessage>(); };
  refresh();
  EXPECT_EQ(view->currentStepIndex, 1);
  EXPECT_EQ(Label(w), "one") << "a step without pairs draws with an empty map, leaving the text";
  refresh();
  EXPECT_EQ(Label(w), "three") << "a later pair of the same key wins";
  EXPECT_EQ(ends.count, 0);
  // The sequence is already at its last step, index 2, so this refresh has no step left to show
  // and sends the end message instead.
  refresh();
  EXPECT_EQ(ends.count, 1);
  refresh();
  EXPECT_EQ(ends.count, 2) << "again at every later refresh";
  // Completing hides the template and stops the refreshes; a new show starts at step 0.
  w.Advance();
  EXPECT_EQ(Label(w), "(hidden)");
  refresh();
  EXPECT_EQ(ends.count, 2);
}

TEST(TutorialViewUITemplate, IsDrawnAboveEverythingWithItsParameters) {
  Files files = tutorial_testing::BaseFiles();
  // The last argument names the template used as the view; its text parameter is the tutorial's
  // id, which is why the label reads "A".
  for (auto& f : Tutorial("A", "Pause", "", "", "Steps")) files.push_back(f);
  files.push_back(StepsTemplate());
  TutorialWorld w(files, {"A"});
  // The popup is opened first so that there is an order to beat; "Allowed" is one that does not
  // hold the tutorial back.
  w.manager->ShowPopup("Allowed", nullptr, false, true);
  w.StepSeconds(0.5);
  const int popupOrder = w.Child("Allowed")->GetComponent<Zorvo::SortableUIElement>()->SortingOrder();
  w.Pause();
  w.Step(2);
  EXPECT_EQ(Label(w), "A");
  EXPECT_GT(w.Child("Steps")->GetComponent<Zorvo::SortableUIElement>()->SortingOrder(), popupOrder)
      << "above the popup shown last";
}

TEST(TutorialViewUITemplate, AMissingTemplateIsReportedAndShowsNothingWhileTheTutorialRunsItsCourse) {
  Files files = tutorial_testing::BaseFiles();
  for (auto& f : Tutorial("A", "Pause", "", "", "NoSuchTemplate")) files.push_back(f);
  TutorialWorld w(files, {"A"});
  // Messages from setting up the world are dropped, so the single error counted below belongs to
  // showing the tutorial.
  w.t->ClearLogs();
  w.Pause();
  w.Step(2);
  EXPECT_EQ(w.Shown(), "A");
  const auto errors = w.t->LogsOfType(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].condition.find("\"Gui/NoSuchTemplate\" cannot be loaded"), std::string::npos)
      << errors[0].condition;
  EXPECT_FALSE(w.Child("NoSuchTemplate"));
  // The tutorial holds its place although nothing is visible, and it still completes and is
  // recorded. A missing layout therefore does not block those behind it.
  w.Advance();
  EXPECT_EQ(w.Shown(), "");
  EXPECT_TRUE(Zorvo::MVCTutorialManager::DidShowTutorial("A"));
}

/// A focus overlay stretched over the canvas, its four blockers dark images with buttons
/// and a pointer, laid out before its creation step; raised above everything.
Zorvo::ClickOnlyHere& Overlay(ui_fixture::UiWorld& w) {
  auto o = engine::SceneObject::CreateUI("Overlay", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
  o->SetActive(false);
  auto& r = static_cast<engine::RectTransform&>(o->transform());
  // With the anchors at opposite corners the size is relative to the parent, so a zero delta makes
  // the overlay exactly as large as the canvas.
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  r.SetSizeDelta({0, 0});
  o->AddComponent<engine::Canvas>();
  auto& overlay = o->AddComponent<Zorvo::ClickOnlyHere>();
  // Each part gets an image, but only the blockers get a button: they are the ones that must catch
  // a tap and report it.
  auto part = [&](const char* name, bool button) {
    auto p = ui_fixture::MakeRect(o, name, 0, 0, 10, 10, true);
    if (button) p->AddComponent<engine::Button>();
    return engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(p->transform()));
  };
  overlay.upperBlock = part("Upper", true);
  overlay.lowerBlock = part("Lower", true);
  overlay.leftBlock = part("Left", true);
  overlay.rightBlock = part("Right", true);
  overlay.pointer = part("Pointer", false);
  // The pointer is drawn over or next to the hole, so it must let taps through; otherwise it would
  // swallow those meant for the element.
  overlay.pointer->sceneObject().GetComponent<engine::Image>()->raycastTarget = false;
  overlay.pointerImageView = overlay.pointer->sceneObject().GetComponent<engine::Image>();
  overlay.defaultPointer = "Arrow";
  o->SetActive(true);
  // Taken after everything created so far, so the overlay lies above elements that already exist;
  // tests create their target first.
  overlay.SetSortingOrder(w.manager->NextTopSortingOrder());
  return overlay;
}

// Gives a blocker as lower-left corner and size. The corner is an offset from the anchor, which
// equals canvas coordinates for a rect anchored at the canvas's lower-left corner.
engine::Rect Size(const engine::Ref<engine::RectTransform>& r) {
  return {r->offsetMin().x, r->offsetMin().y, r->rect().width, r->rect().height};
}

TEST(ClickOnlyHere, PassesAClickInsideItsRectangleAndBlocksOneOutsideThroughThePointerEvents) {
  ui_fixture::UiWorld w;
  int targetClicks = 0, outside = 0;
  auto target = w.Rect("Target", 100, 200, 300, 80, {}, true, true);
  auto& button = target->AddComponent<engine::Button>();
  auto clicks = button.onClick.AddListener([&] { ++targetClicks; });
  Zorvo::ClickOnlyHere& overlay = Overlay(w);
  auto watch = overlay.OnClickedOutside().Subscribe([&] { ++outside; });
  // The hole spans 100 to 400 across and 200 to 280 up, which is exactly the target button.
  overlay.FocusOn("", {100, 200, 300, 80}, 0, {0.5f, 0.5f}, false, false, {});
  w.Step();
  struct Tap {
    float x, y;
    bool passes;
  };
  // Four of the taps lie 5 units beyond one edge each (95, 405, 195 and 285), so every blocker is
  // hit close to the hole. The last two are far away, near the corners of the screen.
  for (const Tap& tap : {Tap{250, 240, true}, Tap{105, 205, true}, Tap{95, 240, false}, Tap{405, 240, false},
                         Tap{250, 195, false}, Tap{250, 285, false}, Tap{20, 20, false}, Tap{1000, 1800, false}}) {
    SCOPED_TRACE(testing::Message() << "tap at " << tap.x << ", " << tap.y);
    const int before = targetClicks, outsideBefore = outside;
    w.Tap(tap.x, tap.y);
    // Each tap must arrive in exactly one place, at the target or at a blocker, which is why both
    // counters are compared with their values before it.
    EXPECT_EQ(targetClicks - before, tap.passes ? 1 : 0);
    EXPECT_EQ(outside - outsideBefore, tap.passes ? 0 : 1);
  }
  EXPECT_EQ(overlay.pointerImageView->sprite, "Arrow") << "the default pointer when none is given";
  overlay.Hide(false);
  const int outsideBeforeHiding = outside;
  w.Tap(20, 20);
  EXPECT_EQ(outside, outsideBeforeHiding) << "hidden, the overlay blocks nothing";
}

TEST(ClickOnlyHere, TheBlockersCoverAllButTheRectangleAndThePointerTurnsAndMirrorsByItsAngle) {
  ui_fixture::UiWorld w;
  Zorvo::ClickOnlyHere& overlay = Overlay(w);
  overlay.Reposition({0, 0, 200, 100}, 0, {0.5f, 1}, false, false);
  // A hole touching the lower-left corner leaves no room below or to the left, so those two
  // blockers shrink to nothing instead of getting a negative size.
  EXPECT_EQ(Size(overlay.lowerBlock).height, 0) << "at the lower-left corner";
  EXPECT_EQ(Size(overlay.leftBlock).width, 0);
  overlay.Reposition({100, 200, 300, 80}, 0, {0.5f, 1}, false, false);
  // On a canvas of 1080 by 1920 the upper blocker takes 1920 - 280 = 1640 in height and the right
  // one 1080 - 400 = 680 in width. Upper and lower span the full width while left and right fill
  // only the hole's height, so none overlap.
  EXPECT_EQ(Size(overlay.upperBlock), (engine::Rect{0, 280, 1080, 1640}));
  EXPECT_EQ(Size(overlay.lowerBlock), (engine::Rect{0, 0, 1080, 200}));
  EXPECT_EQ(Size(overlay.leftBlock), (engine::Rect{0, 200, 100, 80}));
  EXPECT_EQ(Size(overlay.rightBlock), (engine::Rect{400, 200, 680, 80}));
  // The relative point (0.5, 1) is scaled by the rectangle: 100 + 0.5 * 300 = 250 and 200 + 1 * 80
  // = 280.
  EXPECT_EQ(overlay.pointer->anchoredPosition(), (engine::Vector2{250, 280})) << "the middle of the top edge";
  struct Case {
    float angle;
    float scaleX;
    float rotation;
  };
  // Angles pointing to the left are mirrored and turned by the angle minus 180, so the picture is
  // not upside down: 180 gives 0 and 135 gives -45. Exactly 90 and 270 are not mirrored, and -45
  // is first brought to 315.
  for (const Case& c : {Case{-45, 1, 315}, Case{180, -1, 0}, Case{90, 1, 90}, Case{270, 1, 270}, Case{135, -1, -45}}) {
    SCOPED_TRACE(c.angle);
    overlay.Reposition({100, 200, 300, 80}, c.angle, {0.5f, 1}, false, false);
    EXPECT_EQ(overlay.pointer->localScale().x, c.scaleX);
    EXPECT_FLOAT_EQ(overlay.pointer->localRotation(), c.rotation);
  }
}

TEST(ClickOnlyHere, FocusOnShowsTheAdditionalObjectUnderTheOverlayInTheNextFrameAndTheSpotlightOnRequest) {
  ui_fixture::UiWorld w;
  Zorvo::ClickOnlyHere& overlay = Overlay(w);
  auto spot = ui_fixture::MakeRect(engine::Ref<engine::SceneObject>(&overlay.sceneObject()), "Spot", 0, 0, 50, 50);
  overlay.spotlight = engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(spot->transform()));
  auto extra = w.Rect("Hint", 0, 0, 40, 40, {}, false, false);
  overlay.FocusOn("Hand", {100, 200, 300, 80}, 0, {0, 0}, true, true, extra);
  EXPECT_EQ(overlay.pointerImageView->sprite, "Hand");
  // FocusOn switches the component on so that its next update can take in the additional object;
  // after that one frame it switches itself off.
  EXPECT_TRUE(overlay.enabled());
  EXPECT_FALSE(extra->activeSelf()) << "not before the next frame";
  EXPECT_TRUE(spot->activeSelf());
  // The relative point (0, 0) is the lower-left corner of the rectangle.
  EXPECT_EQ(overlay.spotlight->anchoredPosition(), (engine::Vector2{100, 200}));
  w.Step();
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_EQ(extra->parent(), engine::Ref<engine::SceneObject>(&overlay.sceneObject()));
  EXPECT_FALSE(overlay.enabled()) << "one frame of work";
  // The call asks for no spotlight but does ask for the fade; without a spotlight to show, the
  // fade must not start either.
  overlay.Reposition({100, 200, 300, 80}, 0, {0, 0}, false, true);
  EXPECT_FALSE(spot->activeSelf());
  EXPECT_FALSE(overlay.fadeSpotlightIn);
  overlay.Hide(true);
  EXPECT_FALSE(overlay.sceneObject().activeSelf());
  // The additional object is hidden together with the overlay that had been given it.
  EXPECT_FALSE(extra->activeSelf());
}

TEST(TutorialUI, TheMeasuredRectangleIsWhereTheOverlayLeavesItsHoleAtAnyScreenSize) {
  struct Screen {
    int width, height;
  };
  // The second screen has the proportions of the reference at half the size. The other two are
  // narrower and wider, so there the canvas no longer measures 1080 by 1920 and fixed numbers
  // would fail.
  for (const Screen& s : {Screen{1080, 1920}, Screen{540, 960}, Screen{720, 1600}, Screen{1200, 1600}}) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    ui_fixture::UiWorld w({}, s.width, s.height);
    auto& scaler = w.canvasObject->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    // The manager's canvas size has to be taken again once the scaler is set up, because the
    // scaling changes how many canvas units the screen holds.
    w.manager->CalculateCanvasSize();
    w.Step();
    // The element sits in a panel centred on the canvas, so its parents add up.
    auto panel = w.Rect("Panel", 0, 0, 800, 600, {}, false, true);
    auto& p = static_cast<engine::RectTransform&>(panel->transform());
    p.SetAnchors({0.5f, 0.5f});
    p.SetPivot({0.5f, 0.5f});
    auto element = w.Rect("Element", 120, 90, 260, 110, panel, true, true);
    int clicks = 0;
    auto listen = element->AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    auto& view = element->AddComponent<Zorvo::TutorialUI>();
    Zorvo::ClickOnlyHere& overlay = Overlay(w);
    w.Step();
    // The measure and the overlay are used together here: any difference between their coordinate
    // systems would move the hole away from the element.
    overlay.Reposition(view.GetRect());
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform&>(element->transform()).GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, taken from the transform itself and
    // thus independent of the measure under test.
    const float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    w.Tap((x0 + x1) / 2, (y0 + y1) / 2);
    // Two units inside the corners and, further down, three outside the edges: close enough to
    // notice a shifted hole, with a little room for rounding in the scaling.
    w.Tap(x0 + 2, y0 + 2);
    w.Tap(x1 - 2, y1 - 2);
    EXPECT_EQ(clicks, 3) << "the hole lies over the element";
    w.Tap(x0 - 3, (y0 + y1) / 2);
    w.Tap(x1 + 3, (y0 + y1) / 2);
    w.Tap((x0 + x1) / 2, y0 - 3);
    w.Tap((x0 + x1) / 2, y1 + 3);
    EXPECT_EQ(clicks, 3) << "the blockers touch its edges";
  }
}

}  // namespace
