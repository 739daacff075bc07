// The information popup and the exit popup of the game's own layouts, driven by taps and
// the back key; the dismissal components on test layouts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/analytics/BI.h"
#include "core/state/GameState.h"
#include "engine/core/World.h"
#include "engine/device/Input.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Text.h"
#include "tests/support/FixedWallClock.h"
#include "tests/ui/UiFixture.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/mvc/UIController.h"
#include "ui/popups/InformationPopup.h"
#include "ui/popups/PopupDismissal.h"
#include "ui/popups/PopupInputCapture.h"
#include "ui/text/TextComponent.h"
#include "ui/widgets/TimeTexts.h"

namespace {

using testing::ElementsAre;
using ui_fixture::GameResources;
using ui_fixture::UiWorld;
using Zorvo::InformationPopup;

// Screen points of the information popup's parts (a 1080 × 1920 screen, scale factor 1).
constexpr float kYesX = 740, kNoX = 340, kButtonsY = 710;
// These points depend on the layouts and on the popup having come to rest, so moving a button in a
// layout means changing them here.
constexpr float kCloseX = 990, kCloseY = 1310;
constexpr float kBackgroundX = 100, kBackgroundY = 100;

// A world running on the game's own resources, with helpers to show the information popup and look
// inside it.
struct Popups : UiWorld {
  Popups() : UiWorld(GameResources{}) {}
  // The key press is only queued as input; the frame that follows is what lets the game react to
  // it.
  void Back() {
    engine::Input::PressBackKey();
    Step();
  }
  /// Shows the information popup and lets it finish sliding in.
  void Show(bool dismissible, const std::string& no = "", const std::string& yes = "OK") {
    // The doubled backslash puts the two characters backslash and n into the message, not a line
    // break. The popup turns them into one, as the first test checks.
    manager->ShowInfo("Continue?\\nReally?", dismissible, false, no, yes);
    // Taps during the slide-in are ignored, so without this wait the taps of most tests would have
    // no effect.
    StepSeconds(0.5);
  }
  // Walks a path relative to the popup, such as "Panel/YesButton/Label", through direct children
  // only. A missing popup and a missing segment both leave `o` null and end in the exception, so a
  // returned reference is valid.
  engine::SceneObject& Part(const std::string& path) {
    engine::SceneObject* o = Child("InformationPopup").Get();
    std::size_t start = 0;
    while (o && start <= path.size()) {
      std::size_t end = path.find('/', start);
      // For "Panel/Text" the first slash is at 5, giving "Panel", and the walk goes on from 6. The
      // last segment has no slash after it and runs to the end of the path.
      const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
      engine::SceneObject* next = nullptr;
      for (std::size_t i = 0; i < o->childCount(); ++i)
        if (o->childAt(i).name() == name) next = &o->childAt(i);
      o = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if (!o) throw std::logic_error("no part " + path);
    return *o;
  }
  std::string TextOf(const std::string& path) { return Part(path).GetComponent<engine::Text>()->text; }
};

TEST(InformationPopup, ItAsksAndTheYesButtonAnswersAndCloses) {
  Popups p;
  std::vector<InformationPopup::DialogResponse> answers;
  auto listening =
      InformationPopup::OnDialogResponse().Subscribe([&](InformationPopup::DialogResponse r) { answers.push_back(r); });
  p.Show(true, "No", "Yes");
  EXPECT_TRUE(p.Shows("InformationPopup"));
  EXPECT_EQ(p.TextOf("Panel/Text"), "Continue?\nReally?");
  EXPECT_EQ(p.TextOf("Panel/YesButton/Label"), "Yes");
  p.Tap(kYesX, kButtonsY);
  EXPECT_THAT(answers, ElementsAre(InformationPopup::DialogResponse::Yes));
  // The manager stops counting the popup as shown at once, while its object stays visible until it
  // has slid out, hence the wait before the second check.
  EXPECT_FALSE(p.manager->IsPopupShown("InformationPopup"));
  p.StepSeconds(0.3);
  EXPECT_FALSE(p.Shows("InformationPopup"));
  // The tap also leaves a click event at the end of the analytics queue. Its id is the button's
  // path inside the popup joined by dots, and the popup's name is given as the menu.
  const auto& queue = Zorvo::BI::EventsQueue();
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue.back()->At("event").AsString(), "click");
  EXPECT_EQ(queue.back()->At("id").AsString(), "Panel.YesButton");
  EXPECT_EQ(queue.back()->At("menu").AsString(), "InformationPopup");
}

TEST(InformationPopup, TheNoButtonAnswersNo) {
  Popups p;
  std::vector<InformationPopup::DialogResponse> answers;
  auto listening =
      InformationPopup::OnDialogResponse().Subscribe([&](InformationPopup::DialogResponse r) { answers.push_back(r); });
  p.Show(false, "No", "Yes");
  EXPECT_TRUE(p.Part("Panel/NoButton").activeSelf());
  EXPECT_EQ(p.TextOf("Panel/NoButton/Label"), "No");
  p.Tap(kNoX, kButtonsY);
  EXPECT_THAT(answers, ElementsAre(InformationPopup::DialogResponse::No));
  EXPECT_FALSE(p.manager->IsPopupShown("InformationPopup")) << "its buttons close even a non-dismissible popup";
}

// An empty caption hides its button. Both halves are needed, since the second show reuses the
// popup and must reverse what the first one set.
TEST(InformationPopup, EachButtonShowsOnlyWhenItsCaptionIsGiven) {
  Popups p;
  p.Show(true);  // "OK" only
  EXPECT_TRUE(p.Part("Panel/YesButton").activeSelf());
  EXPECT_FALSE(p.Part("Panel/NoButton").activeSelf());
  p.manager->HideInfo();
  p.StepSeconds(0.5);
  p.Show(true, "Later", "");
  EXPECT_FALSE(p.Part("Panel/YesButton").activeSelf());
  EXPECT_TRUE(p.Part("Panel/NoButton").activeSelf());
  EXPECT_EQ(p.TextOf("Panel/NoButton/Label"), "Later");
}

// Covers three ways out in turn, each on a freshly shown popup. The 0.3 seconds in between let the
// previous one slide out before the next show.
TEST(InformationPopup, ADismissiblePopupGoesByTapCloseButtonOrBackKey) {
  Popups p;
  p.Show(true);
  EXPECT_TRUE(p.Part("Panel/CloseButton").activeSelf());
  p.Tap(kBackgroundX, kBackgroundY);
  EXPECT_FALSE(p.manager->IsAnyPopupShown());
  p.StepSeconds(0.3);

  p.Show(true);
  p.Tap(kCloseX, kCloseY);
  EXPECT_FALSE(p.manager->IsAnyPopupShown());
  p.StepSeconds(0.3);

  p.Show(true);
  p.Back();
  EXPECT_FALSE(p.manager->IsAnyPopupShown());
}

TEST(InformationPopup, ANonDismissiblePopupIgnoresTapsAndTheBackKeyAndHidesItsCloseButton) {
  Popups p;
  p.Show(false);
  EXPECT_FALSE(p.Part("Panel/CloseButton").activeSelf());
  EXPECT_FALSE(p.Part("Background").GetComponent<Zorvo::PopupInputCapture>()->dismissible);
  p.Tap(kBackgroundX, kBackgroundY);
  p.Back();
  EXPECT_TRUE(p.manager->IsPopupShown("InformationPopup"));
  // Hiding the last popup by code respects the setting as well and reports by its result that
  // nothing was closed.
  EXPECT_FALSE(p.manager->HideLastPopup());
  EXPECT_FALSE(p.manager->IsPopupShown("ExitPopup")) << "the back key did nothing else either";
  // The popup's own button is the way out that remains, so the player is not stuck.
  p.Tap(kYesX, kButtonsY);
  EXPECT_FALSE(p.manager->IsAnyPopupShown());
}

TEST(InformationPopup, TapsDuringTheSlideInDoNothing) {
  Popups p;
  // Shown through the manager directly and not by the helper, because the helper waits for the
  // slide-in to end and input must still be disabled here.
  p.manager->ShowInfo("wait", true, false, "", "OK");
  EXPECT_TRUE(p.manager->InputDisabled());
  p.Tap(kBackgroundX, kBackgroundY);
  EXPECT_TRUE(p.manager->IsPopupShown("InformationPopup"));
}

TEST(ExitPopup, TheBackKeyWithNothingLeftOffersToQuit) {
  Popups p;
  p.Back();
  EXPECT_TRUE(p.manager->IsPopupShown("ExitPopup"));
  p.StepSeconds(0.5);
  // The exit popup's buttons sit 50 units higher than those of the information popup, at 760
  // instead of 710.
  p.Tap(kNoX, kButtonsY + 50);  // stay
  EXPECT_FALSE(p.manager->IsPopupShown("ExitPopup"));
  EXPECT_FALSE(p.t->world().quitRequested());
  // Lets the declined popup slide out first, so the next back key again finds nothing open and
  // offers to quit once more.
  p.StepSeconds(0.3);
  p.Back();
  p.StepSeconds(0.5);
  p.Tap(kYesX, kButtonsY + 50);  // quit
  EXPECT_TRUE(p.t->world().quitRequested());
}

TEST(InsufficientFundsPopup, ShowsTheBalanceNeededAndClosesOnOk) {
  Popups p;
  // The value is passed as text and appears unchanged in the sentence "You need 120 more".
  p.manager->ShowPopup("InsufficientFundsPopup", Zorvo::MakeMenuParameters({{"balanceNeeded", "120"}}), false, false);
  p.StepSeconds(0.5);
  engine::SceneObject* popup = p.Child("InsufficientFundsPopup").Get();
  ASSERT_NE(popup, nullptr);
  const auto texts = popup->GetComponentsInChildren<engine::Text>();
  // Searches all texts in the popup, so the test does not depend on where the layout places this
  // one.
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t->text == "You need 120 more"; }));
  p.Tap(540, kButtonsY + 50);
  EXPECT_FALSE(p.manager->IsPopupShown("InsufficientFundsPopup"));
}

// ---- the dismissal components on test layouts ----

std::string Dismissible(const std::string& name, const std::string& buttonFields = "") {
  // The order of the children matters: Close is the second, and a test below reaches it as
  // childAt(1). `buttonFields` is spliced into the DismissPopupButton object and must therefore
  // begin with a comma.
  const std::string children = R"({"name": "Capture", "rectTransform": {}, "components": [
        {"type": "Zorvo.PopupInputCapture"}]},
      {"name": "Close", "rectTransform": {}, "components": [{"type": "Engine.Button"},
        {"type": "Zorvo.ButtonClickOrderHandler"}, {"type": "Zorvo.DismissPopupButton")" +
                               buttonFields + "}]}";
  return ui_fixture::MenuLayout(name, "", "", "", children);
}

// Dismissal runs from the top of the stack down. ThirdPopup closes, SecondPopup refuses, and
// FirstPopup stays although it could be dismissed itself.
TEST(DismissPopupButton, DismissingAllStopsAtANonDismissiblePopup) {
  UiWorld w({{"Menus/FirstPopup.json", Dismissible("FirstPopup")},
             {"Menus/SecondPopup.json", Dismissible("SecondPopup")},
             {"Menus/ThirdPopup.json", Dismissible("ThirdPopup", R"(, "dismissAllPopups": true)")}});
  w.manager->ShowPopup("FirstPopup", nullptr, false, false);
  w.manager->ShowPopup("SecondPopup", Zorvo::MakeMenuParameters({{"dismissible", "false"}}), false, false);
  w.manager->ShowPopup("ThirdPopup", nullptr, false, false);
  EXPECT_FALSE(w.Child("SecondPopup")->childAt(1).activeSelf()) << "\"false\" in lower case is not dismissible";
  w.Child("ThirdPopup")->GetComponentInChildren<Zorvo::DismissPopupButton>()->Dismiss();
  EXPECT_THAT(w.manager->popups, ElementsAre("FirstPopup", "SecondPopup"));
  engine::Input::PressBackKey();
  w.Step();
  EXPECT_THAT(w.manager->popups, ElementsAre("FirstPopup", "SecondPopup")) << "the back key cannot close it";
  // Hiding by name closes the popup that neither the button nor the back key could, which brings
  // the dismissible FirstPopup to the top.
  w.manager->HidePopup("SecondPopup", false);
  EXPECT_TRUE(w.manager->HideLastPopup()) << "the first popup's own capture is dismissible";
}

TEST(PopupDismisser, WithoutANameItClosesThePopupItSitsIn) {
  const std::string closer =
      R"({"name": "Closer", "rectTransform": {}, "components": [{"type": "Zorvo.PopupDismisser"}]})";
  UiWorld w({{"Menus/LowerPopup.json", ui_fixture::MenuLayout("LowerPopup", "", "", "", closer)},
             {"Menus/UpperPopup.json", ui_fixture::MenuLayout("UpperPopup", "")}});
  // The popup with the dismisser is deliberately placed under another one, so closing whichever is
  // on top would fail the test.
  w.manager->ShowPopup("LowerPopup", nullptr, false, false);
  w.manager->ShowPopup("UpperPopup", nullptr, false, false);
  w.Step();  // the dismisser takes its popup's name before its first frame
  auto& dismisser = *w.Child("LowerPopup")->GetComponentInChildren<Zorvo::PopupDismisser>();
  EXPECT_EQ(dismisser.popup, "LowerPopup");
  dismisser.Dismiss();
  EXPECT_THAT(w.manager->popups, ElementsAre("UpperPopup"));
  dismisser.Dismiss();  // not shown any more: ignored
  EXPECT_THAT(w.manager->popups, ElementsAre("UpperPopup"));
}

TEST(DisableBackButtonView, WhileDrawnTheBackKeyDoesNothing) {
  UiWorld w;
  // The object is activated only after both components are on it.
  auto o = w.t->Make("Blocker", false);
  o->AddComponent<Zorvo::UIController>();
  auto& view = o->AddComponent<Zorvo::DisableBackButtonView>();
  o->SetActive(true);
  view.Draw(nullptr);
  // Drawing again must not subscribe a second time, so exactly one back key handler is expected
  // after two draws.
  view.Draw(nullptr);
  EXPECT_EQ(Zorvo::UIManager::OnBackButton().HandlerCount(), 1u);
  engine::Input::PressBackKey();
  w.Step();
  EXPECT_FALSE(w.manager->IsAnyPopupShown());
  // Deactivating the object gives the back key up, and the next press opens the exit popup as
  // usual.
  o->SetActive(false);
  engine::Input::PressBackKey();
  w.Step();
  EXPECT_TRUE(w.manager->IsPopupShown("ExitPopup"));
}

TEST(NativeRateUsPopup, AnUnforcedDrawOnlyHidesAndAForcedOneRecordsTheRating) {
  UiWorld w;
  // RateUsPopup is opened first because the two draws differ in what they do to it: the unforced
  // one leaves it open, the forced one closes it.
  w.manager->ShowPopup("RateUsPopup", nullptr, false, false);
  auto o = engine::SceneObject::CreateUI("Rate", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
  o->AddComponent<Zorvo::NativeRateUsPopup>();
  // Without force the object hides itself, and neither the rating nor the open popup changes.
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(Zorvo::GameState::Instance().RatedGame);
  EXPECT_TRUE(w.manager->IsPopupShown("RateUsPopup"));
  Zorvo::ZorvoMenu::DrawUI(*o, true, false);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_TRUE(Zorvo::GameState::Instance().RatedGame);
  EXPECT_FALSE(w.manager->IsPopupShown("RateUsPopup"));
}

}  // namespace

namespace {

TEST(DismissPopupOnTimeout, AnInformationPopupGoesWhenItsTimerRunsOut) {
  // An information popup laid out with a countdown, set by code before it is shown.
  const std::string timer =
      R"({"name": "Countdown", "components": [{"type": "Engine.Text"}, {"type": "Zorvo.TextComponent"},
      {"type": "Zorvo.TimerText", "_formats": [{"resolution": "SecondsOnly", "format": "{0}"}]},
      {"type": "Zorvo.DismissPopupOnTimeout"}]})";
  UiWorld w({{"Menus/InformationPopup.json",
              ui_fixture::MenuLayout("InformationPopup", "", "", R"({"type": "Zorvo.InformationPopup"})", timer)}});
  // With the wall clock held still, the countdown moves only when the test advances it, and the
  // frames in between cost no time.
  testing_support::ScopedWallClock clock(testing_support::Utc(2026, 7, 1, 8));
  // Preloading creates the popup before it is shown, so its timer can be found and set first.
  w.manager->PreloadMenu("InformationPopup", nullptr);
  auto popup = w.Child("InformationPopup");
  ASSERT_TRUE(popup);
  auto countdown = popup->GetComponentInChildren<Zorvo::TimerText>(true);
  ASSERT_TRUE(countdown);
  countdown->SetTimeoutFromNow(3);
  w.manager->ShowInfo("Saved", true, false, "", "OK");
  w.Step();
  ASSERT_TRUE(w.manager->IsPopupShown("InformationPopup"));
  EXPECT_EQ(countdown->GetComponent<Zorvo::TextComponent>()->Text(), "3");
  // Of the three seconds two are now gone, so the popup must survive this frame. The further
  // second below brings the timer to zero, and the next frame closes it.
  clock->Advance(std::chrono::seconds(2));
  w.Step();
  EXPECT_TRUE(w.manager->IsPopupShown("InformationPopup"));
  clock->Advance(std::chrono::seconds(1));
  w.Step();
  EXPECT_FALSE(w.manager->IsPopupShown("InformationPopup"));
}

}  // namespace
