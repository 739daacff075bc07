/*
 * Tests UIManager as a whole: menu switches, the trail for going back, popups, the back key, input
 * locking, template loading, sorting orders and canvas size. A test builds a world, usually from
 * layouts held in memory, calls the manager, lets time pass with StepSeconds where moves need it,
 * and checks the state and the order of the events raised. UiRecorder::Take hands over the events
 * and empties the list, so a comparison covers what happened since the previous one. Layouts with
 * a slide edge need time to move; with an empty edge a move ends within the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/routines/RoutineUtils.h"
#include "core/analytics/ErrorReporter.h"
#include "engine/core/World.h"
#include "engine/device/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/ui/UiFixture.h"
#include "ui/menus/SortableUIElement.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/UIMovable.h"
#include "ui/menus/ZorvoMenu.h"

namespace {

using testing::ElementsAre;
using ui_fixture::MenuLayout;
using ui_fixture::UiRecorder;
using ui_fixture::UiWorld;
using Zorvo::MakeMenuParameters;
using Zorvo::UIManager;

// Gives the menus one common edge. Pass an empty edge when a test wants switches to finish at once
// instead of stepping through the slides.
std::vector<std::pair<std::string, std::string>> Menus(std::initializer_list<const char*> names,
                                                       const std::string& edge = "Left") {
  std::vector<std::pair<std::string, std::string>> layouts;
  for (const char* name : names) layouts.emplace_back(std::string("Menus/") + name + ".json", MenuLayout(name, edge));
  return layouts;
}

/// A world showing menu "A" at rest.
struct ShowingA : UiWorld {
  explicit ShowingA(std::vector<std::pair<std::string, std::string>> layouts = Menus({"A", "B", "C"}))
      : UiWorld(layouts, 1080, 1920, [](UIManager& m) { m.currentMenu = "A"; }) {
    manager->ShowCurrentMenu();
    // Lets A finish sliding in, so a test starts with input unlocked and no move-in event still to
    // come.
    StepSeconds(0.5);
  }
};

void PressBack(UiWorld& w) {
  // The key press is handled during the frame, so its effect can be checked as soon as this
  // returns.
  engine::Input::PressBackKey();
  w.Step();
}

TEST(UIManager, ATogglePutsTheOldMenuOutFirstAndTheNewOneInWhenItHasLeft) {
  ShowingA w;
  EXPECT_TRUE(w.Shows("A"));
  EXPECT_FALSE(w.InputLocked());
  UiRecorder recorder;
  // currentMenu and lastMenu change within this call, before B is visible. A's slide-out ends
  // between 0.2 and 0.3 s later, and only then does B's move-in begin; it ends within another 0.45
  // s. Input stays locked over both halves.
  w.manager->ToggleMenu("B", nullptr, false);
  EXPECT_THAT(recorder.Take(), ElementsAre("BeforeLoad:B", "Preloaded:B", "BeforeMoveOut:A"));
  EXPECT_EQ(w.manager->currentMenu, "B");
  EXPECT_EQ(w.manager->lastMenu, "A");
  EXPECT_TRUE(w.InputLocked());
  EXPECT_FALSE(w.Shows("B")) << "the new menu waits hidden while the old one leaves";
  w.StepSeconds(0.2);
  EXPECT_TRUE(recorder.Take().empty());
  w.StepSeconds(0.1);
  EXPECT_THAT(recorder.Take(), ElementsAre("MoveOutOver:A", "BeforeMoveIn:B"));
  EXPECT_FALSE(w.Shows("A"));
  EXPECT_TRUE(w.Shows("B"));
  EXPECT_TRUE(w.InputLocked()) << "locked while B slides in";
  w.StepSeconds(0.45);
  EXPECT_THAT(recorder.Take(), ElementsAre("MoveInOver:B"));
  EXPECT_FALSE(w.InputLocked());
  EXPECT_THAT(w.manager->menuBreadcrumbs, ElementsAre("A", "B"));
}

TEST(UIManager, TheLatestSwitchDecidesTheMenuEvenWhileAnEarlierMoveInWaits) {
  struct Case {
    const char* what;
    bool loadBInBackground;  // B still loads when C is asked for: the switch is A→B then A→C
    std::vector<const char*> switches;
    double secondsBetween;
    const char* ends;
    std::vector<std::string> moveIns;  // in any order; a cancelled move-in raises none
  };
  // Each row lists the switches, the pause after each and the move-in events expected. A menu
  // whose move-in is cancelled raises none. In A→B→C→B, C still moves in on the way, so both C and
  // B appear, but B just once although it was asked for twice.
  const Case cases[] = {
      {"A→B, then B→C while A leaves", false, {"B", "C"}, 0.1, "C", {"BeforeMoveIn:C", "MoveInOver:C"}},
      {"A→B, then B→C shortly before B would move in", false, {"B", "C"}, 0.2, "C", {"BeforeMoveIn:C", "MoveInOver:C"}},
      {"A→B, then A→C while B loads", true, {"B", "C"}, 0.0, "C", {"BeforeMoveIn:C", "MoveInOver:C"}},
      {"A→B→C→B, each within the window",
       false,
       {"B", "C", "B"},
       0.05,
       "B",
       {"BeforeMoveIn:C", "MoveInOver:C", "BeforeMoveIn:B", "MoveInOver:B"}},
      {"A→B asked for twice within the window", false, {"B", "B"}, 0.1, "B", {"BeforeMoveIn:B", "MoveInOver:B"}},
      {"A→B, then B→A while A leaves", false, {"B", "A"}, 0.1, "A", {"BeforeMoveIn:A", "MoveInOver:A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowingA w;
    if (c.loadBInBackground) w.manager->PreloadMenuAsync("B", nullptr);
    UiRecorder recorder;
    for (const char* menu : c.switches) {
      w.manager->ToggleMenu(menu, nullptr, false);
      w.StepSeconds(c.secondsBetween);
    }
    // Long enough for the rows to settle, so a cancelled move-in that fired late would show up in
    // the events or as a second visible menu.
    w.StepSeconds(1.5);
    EXPECT_EQ(w.manager->currentMenu, c.ends);
    for (const char* menu : {"A", "B", "C"}) {
      // A background load leaves its menu under the canvas as loaded; only a switch hides it.
      if (c.loadBInBackground && std::string(menu) == "B") continue;
      EXPECT_EQ(w.Shows(menu), std::string(menu) == c.ends) << menu;
    }
    EXPECT_FALSE(w.InputLocked());
    std::vector<std::string> moveIns;
    for (const std::string& event : recorder.Take())
      if (event.starts_with("BeforeMoveIn:") || event.starts_with("MoveInOver:")) moveIns.push_back(event);
    EXPECT_THAT(moveIns, testing::UnorderedElementsAreArray(c.moveIns));
  }
}

/// Runs four delays (in game or in real seconds) that end in one frame, so their routine
/// slots are freed together.
void EndFourDelaysTogether(ShowingA& w, bool realSeconds) {
  // The callbacks refer to this local counter, so all four must have run before the function
  // returns; the 0.2 s step covers their 0.1 s delays. Callers switch menus or hide a popup right
  // afterwards, so the routines of that move start while those slots are free, and the event order
  // must not depend on which slot a routine gets.
  int ended = 0;
  for (int i = 0; i < 4; ++i) {
    if (realSeconds)
      Zorvo::RoutineUtils::DelayRealSeconds(
          *w.manager, [&ended] { ++ended; }, 0.1f);
    else
      Zorvo::RoutineUtils::DelaySeconds(
          *w.manager, [&ended] { ++ended; }, 0.1f);
  }
  w.StepSeconds(0.2);
  ASSERT_EQ(ended, 4);
}

TEST(UIManager, AfterDelaysEndedTogetherAToggleStillPutsTheOldMenuOutFirstAndLocksUntilTheNewOneIsIn) {
  ShowingA w;
  EndFourDelaysTogether(w, false);
  UiRecorder recorder;
  w.manager->ToggleMenu("B", nullptr, false);
  EXPECT_THAT(recorder.Take(), ElementsAre("BeforeLoad:B", "Preloaded:B", "BeforeMoveOut:A"));
  w.StepSeconds(0.3);
  EXPECT_THAT(recorder.Take(), ElementsAre("MoveOutOver:A", "BeforeMoveIn:B"));
  // Frame by frame: the lock lasts until B's move-in is over.
  std::vector<std::string> events;
  // Stops at the first event, or after 60 frames. The lock is checked before each step, so input
  // freed even one frame before MoveInOver:B fails the test.
  for (int frame = 0; events.empty() && frame < 60; ++frame) {
    ASSERT_TRUE(w.InputLocked()) << "unlocked while B slides in, " << frame << " frames after it began";
    w.Step();
    events = recorder.Take();
  }
  EXPECT_THAT(events, ElementsAre("MoveInOver:B"));
  EXPECT_FALSE(w.InputLocked());
}

TEST(UIManager, AfterDelaysEndedTogetherHidingASlidingPopupEndsItsMoveOutBeforeTheRestack) {
  auto layouts = Menus({"A", "B"});
  for (auto& extra : Menus({"SlidingPopup"}, "Bottom")) layouts.push_back(extra);
  ShowingA w(layouts);
  w.manager->ShowPopup("SlidingPopup", nullptr, false, false);
  w.StepSeconds(0.5);
  EndFourDelaysTogether(w, true);
  UiRecorder recorder;
  // The restack, seen as BeforeLoad:A for the menu beneath, comes after the popup's move-out is
  // over, and AfterPopupHidden follows it.
  w.manager->HidePopup("SlidingPopup", false);
  w.StepSeconds(0.3);
  EXPECT_THAT(recorder.Take(),
              ElementsAre("PopupHidden:SlidingPopup", "BeforeMoveOut:SlidingPopup", "MoveOutOver:SlidingPopup",
                          "BeforeLoad:A", "AfterPopupHidden:SlidingPopup", "RootHidden:SlidingPopup"));
  EXPECT_FALSE(w.Shows("SlidingPopup"));
  EXPECT_FALSE(w.InputLocked());
}

TEST(UIManager, ANowToggleAndMenusThatDoNotSlideSwitchWithinTheCall) {
  UiWorld w(Menus({"A", "B"}, ""), 1080, 1920, [](UIManager& m) { m.currentMenu = "A"; });
  w.manager->ShowCurrentMenu();
  UiRecorder recorder;
  w.manager->ToggleMenu("B", nullptr, false);
  EXPECT_THAT(recorder.Take(), ElementsAre("BeforeLoad:B", "Preloaded:B", "BeforeMoveOut:A", "MoveOutOver:A",
                                           "BeforeMoveIn:B", "MoveInOver:B"));
  EXPECT_FALSE(w.Shows("A"));
  EXPECT_TRUE(w.Shows("B"));
  EXPECT_FALSE(w.InputLocked());

  // These menus do have a slide edge, yet passing true as the third argument gives the same
  // immediate result: no time is stepped before the checks.
  ShowingA slides;
  slides.manager->ToggleMenu("B", nullptr, true);
  EXPECT_FALSE(slides.Shows("A"));
  EXPECT_TRUE(slides.Shows("B"));
}

TEST(UIManager, TogglingTheCurrentMenuGoesBackAndTogglingFromNoMenuMovesInWithoutPreloading) {
  ShowingA w;
  w.manager->ToggleMenu("B", nullptr, false);
  w.StepSeconds(0.8);
  w.manager->ToggleMenu("B", nullptr, false);  // current: back to A
  w.StepSeconds(0.8);
  EXPECT_EQ(w.manager->currentMenu, "A");
  EXPECT_TRUE(w.Shows("A"));
  EXPECT_FALSE(w.Shows("B"));

  // Moving the current menu out puts nothing in its place: currentMenu becomes empty and the trail
  // is cleared. The toggle that follows then has no old menu to take out, so it goes straight to
  // the move-in without BeforeLoad or Preloaded.
  w.manager->MoveMenuOut("A", nullptr, true);
  EXPECT_EQ(w.manager->currentMenu, "");
  EXPECT_TRUE(w.manager->menuBreadcrumbs.empty());
  UiRecorder recorder;
  w.manager->ToggleMenu("C", MakeMenuParameters({{"unused", "x"}}), false);
  EXPECT_THAT(recorder.Take(), ElementsAre("BeforeMoveIn:C"));
  EXPECT_EQ(w.manager->currentMenu, "C");
}

TEST(UIManager, TheTrailPopsBackToAMenuRestartsAtRootMenusAndSkipsWhenGoingBack) {
  UiWorld w(Menus({"A", "B", "C", "Home"}, ""), 1080, 1920, [](UIManager& m) {
    m.rootMenus = {"Home"};
    // Leaving C by going back skips B. With the trail A, B, C, GoBack therefore lands on A and
    // leaves only A in the trail.
    m._skipWhenGoingBack = {{"C", {"B"}}};
  });
  for (const char* menu : {"A", "B", "C"}) w.manager->MoveMenuIn(menu);
  EXPECT_THAT(w.manager->menuBreadcrumbs, ElementsAre("A", "B", "C"));
  // B is already in the trail, so the entries after it are cut instead of B being added again: A,
  // B, C becomes A, B. Home, a root menu, later drops everything before it. GoBack returns false
  // when the trail holds a single menu.
  w.manager->MoveMenuIn("B");
  EXPECT_THAT(w.manager->menuBreadcrumbs, ElementsAre("A", "B"));
  w.manager->MoveMenuIn("C");
  EXPECT_TRUE(w.manager->GoBack());  // C skips B when going back
  EXPECT_EQ(w.manager->currentMenu, "A");
  EXPECT_THAT(w.manager->menuBreadcrumbs, ElementsAre("A"));
  EXPECT_FALSE(w.manager->GoBack());
  w.manager->MoveMenuIn("B");
  w.manager->MoveMenuIn("Home");
  EXPECT_THAT(w.manager->menuBreadcrumbs, ElementsAre("Home"));
}

TEST(UIManager, PopupsStackAndTheBackKeyClosesThemThenGoesBackThenOffersTheExitPopup) {
  auto layouts = Menus({"A", "B"});
  for (auto& extra : Menus({"FirstPopup", "SecondPopup"}, "Bottom")) layouts.push_back(extra);
  ShowingA w(layouts);
  w.manager->ToggleMenu("B", nullptr, false);
  w.StepSeconds(0.8);
  UiRecorder recorder;
  w.manager->ShowPopup("FirstPopup", nullptr, false, false);
  EXPECT_THAT(recorder.Take(), ElementsAre("BeforeLoad:FirstPopup", "Preloaded:FirstPopup", "BeforeMoveIn:FirstPopup",
                                           "PopupShown:FirstPopup"));
  w.StepSeconds(0.5);
  w.manager->ShowPopup("SecondPopup", nullptr, false, false);
  w.StepSeconds(0.5);
  EXPECT_THAT(w.manager->popups, ElementsAre("FirstPopup", "SecondPopup"));
  EXPECT_EQ(w.manager->GetTopPopup(), "SecondPopup");
  auto order = [&](const char* name) {
    return w.Child(name)->GetComponent<Zorvo::SortableUIElement>()->SortingOrder();
  };
  EXPECT_LT(order("B"), order("FirstPopup"));
  EXPECT_LT(order("FirstPopup"), order("SecondPopup"));
  // Throws away the events of the two openings, so the next comparison holds just the closing of
  // SecondPopup.
  recorder.Take();

  PressBack(w);
  EXPECT_THAT(w.manager->popups, ElementsAre("FirstPopup"));
  w.StepSeconds(0.3);
  EXPECT_FALSE(w.Shows("SecondPopup"));
  EXPECT_THAT(recorder.Take(),
              ElementsAre("PopupHidden:SecondPopup", "BeforeMoveOut:SecondPopup", "MoveOutOver:SecondPopup",
                          "BeforeLoad:FirstPopup", "AfterPopupHidden:SecondPopup", "RootHidden:SecondPopup"));
  PressBack(w);
  w.StepSeconds(0.3);
  EXPECT_FALSE(w.manager->IsAnyPopupShown());
  PressBack(w);  // nothing shown above the menu: back to A
  w.StepSeconds(0.8);
  EXPECT_EQ(w.manager->currentMenu, "A");
  EXPECT_TRUE(w.Shows("A"));

  bool notHandled = false;
  // The handler receives true by default, meaning the exit popup will be shown; leaving the value
  // alone lets that happen.
  auto keepExit = UIManager::OnBackButtonNotHandled().Subscribe([&](Zorvo::MutableBool& show) {
    notHandled = true;
    EXPECT_TRUE(show.value);
  });
  PressBack(w);
  EXPECT_TRUE(notHandled);
  EXPECT_TRUE(w.manager->IsPopupShown("ExitPopup")) << "a popup without a layout is still listed";
}

TEST(UIManager, BackKeyHandlersCanConsumeTheKeyOrKeepTheExitPopupAway) {
  UiWorld w;
  {
    // This subscription ends with the block, so it does not swallow the later presses.
    auto consume = UIManager::OnBackButton().Subscribe([](Zorvo::MutableBool& handled) { handled.value = true; });
    PressBack(w);
    EXPECT_FALSE(w.manager->IsAnyPopupShown());
  }
  auto noExit = UIManager::OnBackButtonNotHandled().Subscribe([](Zorvo::MutableBool& show) { show.value = false; });
  PressBack(w);
  EXPECT_FALSE(w.manager->IsAnyPopupShown());
  w.manager->DisableInput(false);
  // The handler that kept ExitPopup away is removed first, so the input lock is the one thing left
  // here that can stop the popup.
  noExit.Unsubscribe();
  PressBack(w);
  EXPECT_FALSE(w.manager->IsAnyPopupShown()) << "the back key is ignored while input is locked";
}

TEST(UIManager, AForcedLockHoldsUntilAForcedEnable) {
  UiWorld w;
  // A lock set with force ignores a plain EnableInput; one set without force is lifted by it. Code
  // that locks with true must therefore unlock with true.
  w.manager->DisableInput(true);
  w.manager->EnableInput(false);
  EXPECT_TRUE(w.manager->InputDisabled());
  w.manager->EnableInput(true);
  EXPECT_FALSE(w.manager->InputDisabled());
  w.manager->DisableInput(false);
  w.manager->EnableInput(false);
  EXPECT_FALSE(w.manager->InputDisabled());
}

TEST(UIManager, ShowingAListedPopupDoesNothingAndHidingAnUnlistedOneOnlyWhenForced) {
  UiWorld w;
  w.manager->ShowPopup("NoLayoutPopup", nullptr, false, false);
  UiRecorder recorder;
  w.manager->ShowPopup("NoLayoutPopup", nullptr, false, false);
  EXPECT_TRUE(recorder.Take().empty());
  w.manager->HidePopup("OtherPopup", false);
  EXPECT_TRUE(recorder.Take().empty());
  // Force runs the complete hiding sequence even for a popup that was never listed, and the
  // restack announces the popup left on top, NoLayoutPopup, which stays listed.
  w.manager->HidePopup("OtherPopup", true);
  EXPECT_THAT(recorder.Take(),
              ElementsAre("PopupHidden:OtherPopup", "BeforeMoveOut:OtherPopup", "MoveOutOver:OtherPopup",
                          "BeforeLoad:NoLayoutPopup", "AfterPopupHidden:OtherPopup", "RootHidden:OtherPopup"));
  EXPECT_TRUE(w.manager->IsPopupShown("NoLayoutPopup"));
}

TEST(UIManager, ShowingAPopupThatHidesOthersHidesEveryListedOne) {
  auto layouts = Menus({"FirstPopup", "SecondPopup"}, "Bottom");
  UiWorld w(layouts);
  w.manager->ShowPopup("FirstPopup", nullptr, false, false);
  // The third argument hides the popups already listed, so FirstPopup leaves the list within the
  // call. The step lets the slides end before visibility is checked.
  w.manager->ShowPopup("SecondPopup", nullptr, true, false);
  EXPECT_THAT(w.manager->popups, ElementsAre("SecondPopup"));
  w.StepSeconds(0.5);
  EXPECT_FALSE(w.Shows("FirstPopup"));
  EXPECT_TRUE(w.Shows("SecondPopup"));
}

TEST(UIManager, NextTopSortingOrderRenumbersOnlyWhenTheHighestReaches29000) {
  struct Case {
    std::vector<int> orders;
    int expected;
    std::vector<int> after;
  };
  // The result is the highest order plus 100: 28990 gives 29090 and no sortables give 100. Once
  // the highest reaches 29000, the smallest positive order is first subtracted from the positive
  // ones. For 0, -5, 300 and 29100 that is 300, leaving 0, -5, 0 and 28800, so the result is
  // 28900; zero and negative orders stay put.
  for (const Case& c : std::vector<Case>{{{100, 5000, 28990}, 29090, {100, 5000, 28990}},
                                         {{100, 28999}, 29099, {100, 28999}},
                                         {{100, 29000}, 29000, {0, 28900}},
                                         {{0, -5, 300, 29100}, 28900, {0, -5, 0, 28800}},
                                         {{}, 100, {}}}) {
    UiWorld w;
    std::vector<engine::Ref<Zorvo::SortableUIElement>> sortables;
    for (int order : c.orders) {
      auto o = engine::SceneObject::CreateUI("S", engine::Ref<engine::Transform>(&w.canvasObject->transform()));
      // Kept inactive until its canvas has its order, so the sortable element starts with that
      // number in place.
      o->SetActive(false);
      o->AddComponent<engine::Canvas>().sortingOrder = order;
      sortables.emplace_back(&o->AddComponent<Zorvo::SortableUIElement>());
      o->SetActive(true);
    }
    EXPECT_EQ(w.manager->NextTopSortingOrder(), c.expected);
    std::vector<int> after;
    for (auto& s : sortables) after.push_back(s->SortingOrder());
    EXPECT_EQ(after, c.after);
  }
}

TEST(UIManager, TheInformationPopupGetsItsTextLineBreaksCapitalsAndButtons) {
  UiWorld w({}, 1080, 1920, [](UIManager& m) { m.allCapsInfoText = true; });
  // The doubled backslash makes a literal backslash and n, which must become a real line break.
  // The accented letter is two UTF-8 bytes, and capitals change its second byte from a9 to 89. The
  // literals are split because a hex escape would otherwise take in the c that follows. The empty
  // no-button text adds no no_btn entry.
  w.manager->ShowInfo(
      "Save failed:\\nfichier \xc3\xa9"
      "crit",
      false, false, "", "ok");
  const auto* parameters = w.manager->PopupParameters("InformationPopup");
  ASSERT_TRUE(parameters);
  EXPECT_EQ(*parameters, (Zorvo::MenuParameters{{"text",
                                                 "SAVE FAILED:\nFICHIER \xc3\x89"
                                                 "CRIT"},
                                                {"dismissible", "False"},
                                                {"yes_btn", "ok"}}));
  w.manager->ShowInfoLocalized("again", "id", true, false, "no", "yes");  // replaces the shown one
  parameters = w.manager->PopupParameters("InformationPopup");
  ASSERT_TRUE(parameters);
  EXPECT_EQ(parameters->at("text"), "AGAIN");
  EXPECT_EQ(parameters->at("dismissible"), "True");
  EXPECT_EQ(parameters->at("no_btn"), "no");
  EXPECT_THAT(w.manager->popups, ElementsAre("InformationPopup"));
  w.manager->HideInfo();
  EXPECT_FALSE(w.manager->IsAnyPopupShown());
}

TEST(UIManager, AReportedErrorIsShownOncePerEnablingAndReplacesAShownInformation) {
  UiWorld w;
  w.manager->ShowInfo("hello", true, false, "", "OK");
  // A reported error replaces the shown information and has dismissible set to False. The next
  // error is dropped until the manager is disabled and enabled again, so the text stays at boom,
  // and third gets through.
  Zorvo::ErrorReporter::OnError().Invoke("ERROR: boom");
  EXPECT_THAT(w.manager->popups, ElementsAre("InformationPopup"));
  EXPECT_EQ(w.manager->PopupParameters("InformationPopup")->at("text"), "ERROR: boom");
  EXPECT_EQ(w.manager->PopupParameters("InformationPopup")->at("dismissible"), "False");
  Zorvo::ErrorReporter::OnError().Invoke("ERROR: again");
  EXPECT_EQ(w.manager->PopupParameters("InformationPopup")->at("text"), "ERROR: boom");
  w.manager->sceneObject().SetActive(false);
  w.manager->sceneObject().SetActive(true);
  Zorvo::ErrorReporter::OnError().Invoke("ERROR: third");
  EXPECT_EQ(w.manager->PopupParameters("InformationPopup")->at("text"), "ERROR: third");
}

TEST(UIManager, PushPopupsWaitOutIgnoringMenusAndShowOnePerMoveOut) {
  UiWorld w(Menus({"Game", "Home"}, ""), 1080, 1920, [](UIManager& m) { m.ignoringPushPopupsMenus = {"Game"}; });
  w.manager->MoveMenuIn("Game");
  // Game is on the ignoring list, so both popups wait in the queue. The toggle to Home shows
  // OfferPopup only. The next move-out, of a menu that was never shown, brings up NewsPopup, which
  // pushes OfferPopup out. With both shown, ShouldShowPushPopup is false.
  UIManager::EnqueuePushPopup("OfferPopup", MakeMenuParameters({{"id", "7"}}));
  UIManager::EnqueuePushPopup("NewsPopup", nullptr);
  EXPECT_FALSE(w.manager->IsAnyPopupShown());
  w.manager->ToggleMenu("Home", nullptr, false);  // the move-out of Game ends in Home
  EXPECT_THAT(w.manager->popups, ElementsAre("OfferPopup")) << "one per move-out";
  EXPECT_EQ(w.manager->PopupParameters("OfferPopup")->at("id"), "7");
  w.manager->MoveMenuOut("Unused", nullptr, false);
  EXPECT_THAT(w.manager->popups, ElementsAre("NewsPopup")) << "the next one hides the others";
  EXPECT_FALSE(UIManager::ShouldShowPushPopup());
}

TEST(UIManager, AnAlternativeWhoseSwitchIsOffIsDroppedAtTheFirstLookupForGood) {
  auto layouts = Menus({"Shop", "NewShop", "Old", "New"}, "");
  UiWorld w(layouts, 1080, 1920, [](UIManager& m) {
    UIManager::AlternativeMenuMapping on, off;
    on.switchIf.staticValue = true;
    on.originalMenu = "Shop";
    on.alternativeMenu = "NewShop";
    off.originalMenu = "Old";
    off.alternativeMenu = "New";
    m._alternativeMenuMapping = {on, off};
  });
  EXPECT_EQ(w.manager->GetMenu("Old", true)->sceneObject().name(), "Old");
  // Too late to matter: the lookup of Old above has already settled that its alternative is not
  // used. Shop's switch was on from the start, so it resolves to NewShop.
  w.manager->_alternativeMenuMapping[1].switchIf.staticValue = true;
  EXPECT_EQ(w.manager->GetMenu("Old", true)->sceneObject().name(), "Old");
  EXPECT_EQ(w.manager->GetMenu("Shop", true)->sceneObject().name(), "NewShop");
  w.manager->ToggleMenu("Shop", nullptr, false);
  EXPECT_EQ(w.manager->currentMenu, "Shop") << "the requested name is used everywhere else";
  EXPECT_TRUE(w.Shows("NewShop"));
}

TEST(UIManager, TheInterstitialRouteShowsItsPopupBetweenMenusThenSwitchesOn) {
  auto layouts = Menus({"A", "B"}, "");
  layouts.emplace_back("Menus/AdPopup.json", MenuLayout("AdPopup", ""));
  UiWorld w(layouts, 1080, 1920, [](UIManager& m) { m.currentMenu = "A"; });
  w.manager->ShowCurrentMenu();
  w.manager->interstitialPopup = "AdPopup";
  w.manager->interstitialPopupParameters = MakeMenuParameters({{"placement", "GameOver"}});
  // The placeholder name has no menu object behind it, so a lookup returns null even when loading
  // is allowed.
  EXPECT_EQ(w.manager->GetMenu(UIManager::INTERSTITIAL_POPUP_MENU, true), nullptr);
  w.manager->ToggleMenu("B", nullptr, false);
  EXPECT_EQ(w.manager->currentMenu, UIManager::INTERSTITIAL_POPUP_MENU);
  EXPECT_THAT(w.manager->popups, ElementsAre("AdPopup"));
  EXPECT_EQ(w.manager->PopupParameters("AdPopup")->at("placement"), "GameOver");
  // Popup name and parameters are used up by the switch, so closing the popup leads on to B and
  // not into another interstitial round.
  EXPECT_TRUE(w.manager->interstitialPopup.empty());
  EXPECT_FALSE(w.manager->interstitialPopupParameters);
  EXPECT_THAT(w.manager->menuBreadcrumbs, ElementsAre("A")) << "the placeholder never enters the trail";
  w.manager->HidePopup("AdPopup", false);
  EXPECT_EQ(w.manager->currentMenu, "B");
  EXPECT_TRUE(w.Shows("B"));
  EXPECT_THAT(w.manager->menuBreadcrumbs, ElementsAre("A", "B"));
}

TEST(UIManager, ABackgroundPreloadLoadsUnderTheCanvasAndAMissingLayoutNeverBlocksItsName) {
  UiWorld w(Menus({"A"}));
  UiRecorder recorder;
  w.manager->PreloadMenuAsync("A", MakeMenuParameters({{"k", "v"}}));
  EXPECT_TRUE(w.manager->menusBeingPreloaded.contains("A"));
  // A load is already running for A, so this call raises nothing; the single Preloaded:A arrives
  // when that load ends. A is then found under the canvas by name, although cachedTemplates has no
  // entry for it yet.
  w.manager->PreloadMenu("A", nullptr);  // the background load announces it
  EXPECT_TRUE(recorder.Take().empty());
  w.Step(5);
  EXPECT_THAT(recorder.Take(), ElementsAre("Preloaded:A"));
  EXPECT_TRUE(w.Child("A"));
  EXPECT_FALSE(w.manager->cachedTemplates.contains("A"));
  EXPECT_EQ(w.manager->GetMenu("A", false)->sceneObject().name(), "A");

  w.manager->PreloadMenuAsync("NothingPopup", nullptr);  // no layout: nothing to load
  EXPECT_TRUE(w.manager->menusBeingPreloaded.empty());
  // A name left in menusBeingPreloaded would make this popup wait for a load that never ends, so a
  // missing layout must not stay entered there.
  w.manager->ShowPopup("NothingPopup", nullptr, false, false);
  EXPECT_TRUE(w.manager->IsPopupShown("NothingPopup"));
  EXPECT_TRUE(w.t->LogsOfType(engine::LogType::Error).empty()) << "a missing layout is no error";
}

TEST(UIManager, APopupShownWhileAToggleWaitsIsListedAsAPopupAndOnlyOnce) {
  UiWorld w(Menus({"A", "B"}, ""), 1080, 1920, [](UIManager& m) { m.currentMenu = "A"; });
  w.manager->ShowCurrentMenu();
  w.manager->PreloadMenuAsync("B", nullptr);
  w.manager->ToggleMenu("B", nullptr, false);  // waits for the background load
  // Starting this popup replaces the waiting toggle, so when B has finished loading nothing
  // switches to it. The popup itself has no load to wait for and is listed at once.
  w.manager->ShowPopup("NoLayoutPopup", nullptr, false, false);
  EXPECT_EQ(w.manager->currentMenu, "A") << "the popup's completion is not the toggle's";
  EXPECT_THAT(w.manager->popups, ElementsAre("NoLayoutPopup"));
  w.Step(5);  // the toggle was replaced by the popup: it stays pending
  EXPECT_EQ(w.manager->currentMenu, "A");
  EXPECT_THAT(w.manager->popups, ElementsAre("NoLayoutPopup"));
}

TEST(UIManager, ABrokenLayoutIsLoggedAndCountsAsNone) {
  UiWorld w(std::vector<std::pair<std::string, std::string>>{
      {"Menus/BrokenPopup.json",
       R"({"format": 1, "objects": [{"name": "BrokenPopup", "components": [{"type": "No.Such"}]}]})"}});
  // The unknown component type makes the layout fail to load. The popup is listed all the same,
  // and the log names the file and the position of the faulty entry.
  w.manager->ShowPopup("BrokenPopup", nullptr, false, false);
  EXPECT_TRUE(w.manager->IsPopupShown("BrokenPopup"));
  auto errors = w.t->LogsOfType(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);  // and the popup is listed without a template
  EXPECT_THAT(errors[0].condition, testing::HasSubstr("Menus/BrokenPopup.json: objects[0].components[0]"));
  w.manager->HidePopup("BrokenPopup", false);

  // In the background: a popup waiting for the broken load completes, and the name is free again.
  w.manager->PreloadMenuAsync("BrokenPopup", nullptr);
  w.manager->ShowPopup("BrokenPopup", nullptr, false, false);
  EXPECT_FALSE(w.manager->IsPopupShown("BrokenPopup"));
  w.Step(5);
  EXPECT_TRUE(w.manager->menusBeingPreloaded.empty());
  EXPECT_TRUE(w.manager->IsPopupShown("BrokenPopup"));
  // One error for the direct load and one for the background load; completing the waiting popup
  // adds no third.
  EXPECT_EQ(w.t->LogsOfType(engine::LogType::Error).size(), 2u);
}

TEST(UIManager, ADestroyedInstanceIsReloadedAndUnloadingForgetsIt) {
  UiWorld w(Menus({"A"}));
  auto first = w.manager->GetTemplate("Menus", "A", true);
  ASSERT_TRUE(first);
  EXPECT_EQ(w.manager->GetTemplate("Menus", "A", true), first);
  // Destroyed without telling the manager. A lookup that may not load must then return nothing
  // rather than hand out the dead object, and one that may load builds a new instance.
  first->world().DestroyImmediate(*first);
  EXPECT_FALSE(w.manager->GetTemplate("Menus", "A", false));
  auto second = w.manager->GetTemplate("Menus", "A", true);
  ASSERT_TRUE(second);
  w.manager->UnloadTemplate(*second, false, false);
  EXPECT_EQ(second->name(), "_destroyed_");
  EXPECT_FALSE(w.manager->cachedTemplates.contains("A"));
  // None and the empty string both stand for no menu, so nothing is returned even with loading
  // allowed.
  EXPECT_FALSE(w.manager->GetMenu("None", true));
  EXPECT_FALSE(w.manager->GetMenu("", true));
}

TEST(UIManager, MenuActionsNeedAMenuExceptBack) {
  UiWorld w(Menus({"A", "B", "SomePopup"}, ""));
  // Neither this call nor the next does anything, as neither names a menu. Back is the exception
  // and works with an empty name, using the trail: A, then B, so it returns to A.
  w.manager->DoMenuAction(UIManager::MenuAction::Toggle, "None", nullptr, false);
  w.manager->DoMenuAction(UIManager::MenuAction::MoveIn, "", nullptr, false);
  EXPECT_EQ(w.manager->currentMenu, "");
  w.manager->DoMenuAction(UIManager::MenuAction::MoveIn, "A", nullptr, false);
  w.manager->DoMenuAction(UIManager::MenuAction::ToggleIfNotCurrent, "B", nullptr, false);
  EXPECT_EQ(w.manager->currentMenu, "B");
  w.manager->DoMenuAction(UIManager::MenuAction::PopupDontHideOthers, "SomePopup", nullptr, false);
  w.manager->DoMenuAction(UIManager::MenuAction::Popup, "OtherPopup", nullptr, false);
  EXPECT_THAT(w.manager->popups, ElementsAre("OtherPopup"));
  w.manager->DoMenuAction(UIManager::MenuAction::Back, "", nullptr, false);
  EXPECT_EQ(w.manager->currentMenu, "A");
  w.manager->DoMenuAction(UIManager::MenuAction::MoveOut, "A", nullptr, false);
  EXPECT_EQ(w.manager->currentMenu, "");
}

TEST(UIManager, TheCanvasSizeFollowsTheScalerAndTheScreenAspect) {
  struct Case {
    float match;
    int width, height;
    float canvasWidth, canvasHeight;
  };
  // With a reference of 1080 by 1920, match 1 scales by height: 2400 / 1920 = 1.25, so the width
  // is 1080 / 1.25 = 864. Match 0 scales by width, 1080 / 1080 = 1, and leaves 1080 by 2400. At
  // 540 by 960 both ratios are 0.5, so match 0.5 gives the reference size.
  for (const Case& c :
       std::vector<Case>{{1, 1080, 2400, 864, 1920}, {0, 1080, 2400, 1080, 2400}, {0.5f, 540, 960, 1080, 1920}}) {
    UiWorld w({}, c.width, c.height);
    auto& scaler = w.canvasObject->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = c.match;
    w.manager->CalculateCanvasSize();
    EXPECT_FLOAT_EQ(UIManager::canvasWidth, c.canvasWidth) << c.match;
    EXPECT_FLOAT_EQ(UIManager::canvasHeight, c.canvasHeight) << c.match;
  }
}

}  // namespace

namespace {

TEST(UIManager, ASharedTemplateOfBothMenusStaysThroughAToggleAndTheGameStageFollowsTheMenus) {
  const std::string bar = R"("sharedTemplatesAbove": [{"name": "Bar"}])";
  UiWorld w({{"Menus/Home.json", MenuLayout("Home", "Left", bar)},
             {"Menus/Game.json", MenuLayout("Game", "Left", bar)},
             {"Menus/Shop.json", MenuLayout("Shop", "Left")},
             {"Gui/Bar.json", ui_fixture::SharedLayout("Bar", "Top")}},
            1080, 1920, [](UIManager& m) {
              m.currentMenu = "Home";
              m.showGameMenus = {"Game"};
            });
  auto stage = w.t->Make("Stage");
  w.manager->gameStage = stage;
  w.manager->ShowCurrentMenu();
  // Home is not in showGameMenus, so showing it turns the stage off; the later toggle to Game
  // turns it on and the one to Shop off again.
  EXPECT_FALSE(stage->activeSelf());
  w.StepSeconds(0.5);
  auto barMovable = w.Child("Bar")->GetComponent<Zorvo::UIMovable>();
  w.manager->ToggleMenu("Game", nullptr, false);
  EXPECT_FALSE(barMovable->IsMoving()) << "kept: it does not slide out";
  w.StepSeconds(0.8);
  EXPECT_TRUE(w.Shows("Bar"));
  EXPECT_TRUE(w.Shows("Game"));
  EXPECT_TRUE(stage->activeSelf());
  w.manager->ToggleMenu("Shop", nullptr, false);
  EXPECT_TRUE(barMovable->IsMoving()) << "Shop does not use it: it leaves";
  w.StepSeconds(0.8);
  EXPECT_FALSE(w.Shows("Bar"));
  EXPECT_FALSE(stage->activeSelf());

  // The old Bar is unloaded first, so the move-in below has to load it again. barMovable belongs
  // to the old instance, so the component is fetched anew from here on.
  w.manager->UnloadTemplate(*w.Child("Bar"), true, false);
  w.manager->MoveSharedTemplateIn("Bar");  // loaded afresh, active, and sliding in
  EXPECT_TRUE(w.Shows("Bar"));
  EXPECT_TRUE(w.Child("Bar")->GetComponent<Zorvo::UIMovable>()->IsMoving());
  w.StepSeconds(0.5);
  w.manager->MoveSharedTemplateOut("Bar");
  w.StepSeconds(0.3);
  EXPECT_FALSE(w.Shows("Bar"));
}

TEST(UIManager, HideMenuAndDelayHideMenuActOnLoadedMenusOnly) {
  UiWorld w(Menus({"A"}));
  w.manager->HideMenu("A", false);  // not loaded: nothing
  EXPECT_FALSE(w.Child("A"));
  w.manager->MoveMenuIn("A");
  w.StepSeconds(0.5);
  // The routine waits before hiding: A is still shown right after the start and gone by 0.3 s.
  w.manager->StartRoutine(w.manager->DelayHideMenu("A"));
  EXPECT_TRUE(w.Shows("A"));
  w.StepSeconds(0.3);
  EXPECT_FALSE(w.Shows("A"));
  w.manager->MoveMenuIn("A");
  // A has only just begun to slide in; HideMenu still takes it off within the call.
  w.manager->HideMenu("A", false);
  EXPECT_FALSE(w.Shows("A")) << "a menu is always hidden forced";
}

}  // namespace
