/*
 * Drives the full-screen touch element and the tip text through a simulated UI. Pointer calls
 * queue touches, a world step delivers them, and the capture element raises static down, drag and
 * up events that the tests record as strings. Two things can silence it: a time scale of zero, and
 * a canvas group above it that is not interactable. The tip tests switch their object off and on,
 * because a tip is chosen on each enable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/input/GameInputCapture.h"
#include "gameplay/input/TipFrame.h"
#include "tests/ui/UiFixture.h"
#include "ui/localization/LocalizedTexts.h"

namespace {

using testing::ElementsAre;
using ui_fixture::UiWorld;
using Zorvo::MutableBool;
using Zorvo::Gameplay::UI::GameInputCapture;

/// The in-game screen with its canvas group and the full-screen capture element.
struct Capture : UiWorld {
  /// With `ownGroup` false the screen has no canvas group: the UI canvas's (the input lock) is the nearest.
  explicit Capture(bool ownGroup = true) {
    screen = engine::SceneObject::CreateUI("GameGuiMenu", engine::Ref<engine::Transform>(&canvasObject->transform()));
    Stretch(screen);
    // The capture looks for the nearest group above it, so leaving this one out makes it answer to
    // the group on the canvas.
    group = ownGroup ? engine::Ref<engine::CanvasGroup>(&screen->AddComponent<engine::CanvasGroup>())
                     : canvasObject->GetComponent<engine::CanvasGroup>();
    element = engine::SceneObject::CreateUI("Input", engine::Ref<engine::Transform>(&screen->transform()));
    Stretch(element);
    // Kept inactive while its components are added, so that the capture wakes only when the canvas
    // and image are there and the hierarchy above is complete.
    element->SetActive(false);
    element->AddComponent<engine::Canvas>();
    // Fully transparent: the element has to receive touches over the whole screen without hiding
    // the game.
    element->AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0};
    capture = engine::Ref<GameInputCapture>(&element->AddComponent<GameInputCapture>());
    element->SetActive(true);
    Step();
  }
  static void Stretch(const engine::Ref<engine::SceneObject>& o) {
    auto& r = static_cast<engine::RectTransform&>(o->transform());
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetSizeDelta({0, 0});
  }
  // The step is needed because the touch is only queued by the call before it.
  void Tap() {
    engine::PointerInput::Tap(0, 500, 800);
    Step();
  }
  engine::Ref<engine::SceneObject> screen, element;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<GameInputCapture> capture;
};

TEST(GameInputCapture, ATouchRaisesItsEventsWithOneSharedFlagPerRaise) {
  Capture c;
  EXPECT_EQ(c.capture->canvasGroup, c.group);
  std::vector<std::string> seen;
  auto first = GameInputCapture::OnTouchDown().Subscribe([&](engine::PointerEventData& e, MutableBool& handled) {
    seen.push_back("first:" + std::to_string(handled.value) + "@" + std::to_string(static_cast<int>(e.position.x)));
    // The first listener marks the touch as handled. The second must see that mark, so both have
    // to be given the same flag object.
    handled.value = true;
  });
  auto second = GameInputCapture::OnTouchDown().Subscribe([&](engine::PointerEventData&, MutableBool& handled) {
    seen.push_back("second:" + std::to_string(handled.value));
  });
  auto up = GameInputCapture::OnTouchUp().Subscribe(
      [&](engine::PointerEventData&, MutableBool& handled) { seen.push_back("up:" + std::to_string(handled.value)); });
  c.Tap();
  c.Tap();
  // The up event and the second tap start again at 0, so each raise gets a fresh flag and a
  // handled touch does not leak into the next event.
  EXPECT_THAT(seen, ElementsAre("first:0@500", "second:1", "up:0", "first:0@500", "second:1", "up:0"));
}

TEST(GameInputCapture, NothingIsRaisedWhilePausedOrWhileTheScreenTakesNoInput) {
  Capture c;
  int downs = 0;
  auto counting = GameInputCapture::OnTouchDown().Subscribe([&](engine::PointerEventData&, MutableBool&) { ++downs; });
  engine::Time::SetTimeScale(0);
  c.Tap();
  EXPECT_EQ(downs, 0);
  // Only a scale of exactly zero counts as paused; slow motion, however slow, still lets touches
  // through.
  engine::Time::SetTimeScale(0.01);
  c.Tap();
  EXPECT_EQ(downs, 1);
  // Normal time is restored first, so that the canvas group alone can be what stops the next tap.
  engine::Time::SetTimeScale(1);
  c.group->interactable = false;
  c.Tap();
  EXPECT_EQ(downs, 1);
}

TEST(GameInputCapture, UnderTheCanvasGroupOfTheUIATransitionStopsTheTouches) {
  Capture c(false);
  int downs = 0;
  auto counting = GameInputCapture::OnTouchDown().Subscribe([&](engine::PointerEventData&, MutableBool&) { ++downs; });
  // The input lock acts on the canvas's group, which is the nearest one here because the screen
  // was built without its own.
  c.manager->DisableInput(false);  // as every move-in and move-out does
  c.Tap();
  EXPECT_EQ(downs, 0);
  c.manager->EnableInput(false);
  c.Tap();
  EXPECT_EQ(downs, 1);
}

TEST(GameInputCapture, DragsAreRaisedAndTheSimulateButtonTapsInOneFrame) {
  Capture c;
  std::vector<std::string> seen;
  auto down = GameInputCapture::OnTouchDown().Subscribe([&](engine::PointerEventData& e, MutableBool&) {
    seen.push_back("down@" + std::to_string(static_cast<int>(e.position.y)));
  });
  auto up =
      GameInputCapture::OnTouchUp().Subscribe([&](engine::PointerEventData&, MutableBool&) { seen.push_back("up"); });
  auto drag = GameInputCapture::OnTouchDrag().Subscribe(
      [&](engine::PointerEventData&, MutableBool&) { seen.push_back("drag"); });
  engine::PointerInput::Down(0, 500, 800);
  engine::PointerInput::Move(0, 500, 900);
  engine::PointerInput::Move(0, 500, 950);
  engine::PointerInput::Up(0, 500, 950);
  // All four pointer calls are delivered in this one step, and each move still raises a drag of
  // its own rather than being merged.
  c.Step();
  EXPECT_THAT(seen, ElementsAre("down@800", "drag", "drag", "up"));

  seen.clear();
  auto buttonObject = c.t->Make("Tap", false);
  buttonObject->AddComponent<engine::Button>();
  auto& simulate = buttonObject->AddComponent<Zorvo::Gameplay::UI::SimulateTapOnGameInputCaptureButton>();
  simulate.tapPosition = {10, 20};
  buttonObject->SetActive(true);
  buttonObject->GetComponent<engine::Button>()->Press();
  // No step lies between the press and this check: the button raises down and up itself, within
  // the press, at its own tap position.
  EXPECT_THAT(seen, ElementsAre("down@20", "up"));
  engine::Time::SetTimeScale(0);
  buttonObject->GetComponent<engine::Button>()->Press();
  // The list is unchanged, so the simulated tap obeys the pause just as a real touch does.
  EXPECT_THAT(seen, ElementsAre("down@20", "up"));
}

TEST(TipFrame, ItShowsARandomTipEachTimeItIsEnabled) {
  UiWorld w;
  auto o = w.t->Make("Tip", false);
  auto& text = o->AddComponent<engine::Text>();
  auto& tips = o->AddComponent<Zorvo::Gameplay::UI::TipFrame>();
  // The first tip holds a backslash and the letter n, as typed into a text field; waking turns the
  // pair into a real line break.
  tips.tips = {"Tap to shoot.\\nAim well.", "Never shoot a blob.", "Bosses come fifth."};
  o->SetActive(true);
  EXPECT_EQ(tips.tips[0], "Tap to shoot.\nAim well.");
  std::set<std::string> shown;
  // With an even pick among three tips, the chance that 40 rounds miss one of them is about 3 in
  // 10 million, so the random choice does not make the test flaky.
  for (int i = 0; i < 40; ++i) {
    o->SetActive(false);
    o->SetActive(true);
    shown.insert(text.text);
  }
  EXPECT_EQ(shown, (std::set<std::string>(tips.tips.begin(), tips.tips.end())));

  auto localized = w.t->Make("LocalizedTip", false);
  localized->AddComponent<engine::Text>();
  auto& dynamic = localized->AddComponent<Zorvo::LocalizedDynamicText>();
  auto& prefixed = localized->AddComponent<Zorvo::Gameplay::UI::TipFrame>();
  // With a prefix only the number of tips matters: three entries give the ids tip_0 to tip_2, and
  // the texts themselves are not used.
  prefixed.tips = {"a", "b", "c"};
  prefixed.localizedTipsPrefix = "tip_";
  localized->SetActive(true);
  ASSERT_EQ(dynamic.textIds.size(), 1u);
  EXPECT_TRUE(dynamic.textIds[0] == "tip_0" || dynamic.textIds[0] == "tip_1" || dynamic.textIds[0] == "tip_2");
  EXPECT_EQ(dynamic.format, "{0}");

  auto empty = w.t->Make("NoTips", false);
  empty->AddComponent<engine::Text>().text = "kept";
  empty->AddComponent<Zorvo::Gameplay::UI::TipFrame>();
  empty->SetActive(true);
  EXPECT_EQ(empty->GetComponent<engine::Text>()->text, "kept") << "no tips: nothing shown, nothing broken";
}

}  // namespace
