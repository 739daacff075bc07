// The tutorial engine on the manual clock: start delays, waiting behind popups, behind
// another tutorial and for the highlighted element, chains, the shown list and its
// persistence, skipping and dismissing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/analytics/BI.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/device/Input.h"
#include "tests/ui/tutorial/TutorialWorld.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/tutorial/ShowIfTutorialShown.h"
#include "ui/tutorial/ShowTutorialTriggers.h"
#include "ui/tutorial/TutorialUI.h"

namespace {

using testing::ElementsAre;
using tutorial_testing::Files;
using tutorial_testing::Tutorial;
using tutorial_testing::TutorialLog;
using tutorial_testing::TutorialWorld;

// The base files come first and the parts follow in the order given, so a test can append its own
// assets to a complete set.
Files With(std::initializer_list<Files> parts) {
  Files files = tutorial_testing::BaseFiles();
  for (const Files& part : parts) files.insert(files.end(), part.begin(), part.end());
  return files;
}

// Counts the queued analytics records whose event and id both match exactly. Records lacking
// either field are passed over, since not every event carries an id.
int CountEvents(const std::string& name, const std::string& id) {
  int n = 0;
  for (const auto& record : Zorvo::BI::EventsQueue()) {
    const auto* event = record->Find("event");
    const auto* recordId = record->Find("id");
    if (event && event->AsString() == name && recordId && recordId->AsString() == id) ++n;
  }
  return n;
}

bool Recorded(const std::string& id) { return Zorvo::MVCTutorialManager::DidShowTutorial(id); }

TEST(TutorialEngine, AMessageStartedTutorialShowsAfterItsGameTimeDelayAndIsRecordedWhenCompleted) {
  TutorialWorld w(With({Tutorial("A", "Pause", R"("showDelay": 2)")}), {"A"});
  TutorialLog log;
  w.Pause();
  // The two steps straddle the delay of 2 seconds: nothing at 1.9, shown at 2.1.
  w.StepSeconds(1.9);
  EXPECT_EQ(w.Shown(), "");
  EXPECT_FALSE(w.Shows("Panel"));
  w.StepSeconds(0.2);
  // Take() also empties the log, so each later expectation sees only what happened since the one
  // before.
  EXPECT_THAT(log.Take(), ElementsAre("Started:A"));
  EXPECT_EQ(w.Shown(), "A");
  EXPECT_TRUE(w.Shows("Panel"));
  EXPECT_EQ(CountEvents("TutorialShown", "A"), 1);
  // Being on the screen is not enough: the id enters the shown list at completion, so an
  // interrupted tutorial can come again.
  EXPECT_FALSE(Recorded("A"));
  w.Advance();
  EXPECT_THAT(log.Take(), ElementsAre("Over:A"));
  EXPECT_EQ(w.Shown(), "");
  EXPECT_FALSE(w.Shows("Panel"));
  EXPECT_TRUE(Recorded("A"));
  EXPECT_EQ(CountEvents("TutorialCompleted", "A"), 1);
  w.Advance();  // no longer listening
  EXPECT_TRUE(log.Take().empty());
}

TEST(TutorialEngine, APopupThatIsNotAllowedHoldsBackATutorialThatWaitsUntilItHides) {
  struct Case {
    const char* what;
    const char* popup;
    const char* fields;
    bool showsAtOnce;
    bool showsAfterHiding;
  };
  // Two lists can let a popup pass, the manager's and the tutorial's own. For any other popup the
  // waiting flag decides whether the start is kept for later or lost.
  const Case cases[] = {
      {"a blocking popup, waiting", "P", R"("waitToBeShownIfCant": true)", false, true},
      {"a blocking popup, not waiting: dropped", "P", "", false, false},
      {"the manager's allowed popup", "Allowed", "", true, true},
      {"a popup the tutorial allows", "P", R"("popupsToAllow": ["P"])", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TutorialWorld w(With({Tutorial("A", "Pause", c.fields)}), {"A"});
    w.manager->ShowPopup(c.popup, nullptr, false, true);
    // Gives the popup time to finish opening, so the tutorial meets a popup that is fully shown
    // and not one still on its way.
    w.StepSeconds(0.5);
    ASSERT_TRUE(w.manager->IsPopupShown(c.popup));
    w.Pause();
    w.Step(2);
    EXPECT_EQ(w.Shown(), c.showsAtOnce ? "A" : "");
    if (c.showsAtOnce) continue;
    w.manager->HidePopup(c.popup, false);
    w.StepSeconds(0.5);
    // A tutorial dropped earlier does not come back when the popup hides; it would need its start
    // message again.
    EXPECT_EQ(w.Shown(), c.showsAfterHiding ? "A" : "");
  }
}

TEST(TutorialEngine, ACurrentMenuThatIsNotAllowedBlocksUntilTheMenuHasMovedOut) {
  TutorialWorld w(With({Tutorial("A", "Pause", R"("waitToBeShownIfCant": true)")}), {"A"});
  w.manager->ToggleMenu("P", nullptr, true);
  w.StepSeconds(0.6);
  ASSERT_EQ(w.manager->currentMenu, "P");
  w.Pause();
  w.Step(2);
  EXPECT_EQ(w.Shown(), "") << "a menu blocks unless it is listed";
  // Moving to a listed menu removes the obstacle, but the old one first has to leave the screen,
  // hence the full second before the check.
  w.manager->ToggleMenu("Allowed", nullptr, false);
  w.StepSeconds(1.0);
  EXPECT_EQ(w.Shown(), "A");
}

/// An element the tutorial points at: a TutorialUI view on a rect of the canvas.
Zorvo::TutorialUI& Element(TutorialWorld& w, const std::string& id, float notifyDelay) {
  // The object is active from the start, so the id and delay are set after the creation step;
  // tests call Draw afterwards to begin the report.
  auto o = w.Rect("Element" + id, 100, 200, 300, 80, {}, true, true);
  auto& view = o->AddComponent<Zorvo::TutorialUI>();
  view.tutorialId = id;
  view.notifyDelay = notifyDelay;
  return view;
}

TEST(TutorialEngine, ATutorialWaitsForItsElementAndShowsAsSoonAsItReportsItselfDrawnWithItsRectangle) {
  TutorialWorld w(With({Tutorial("A", "Pause", R"("waitForTutorialUI": true)")}), {"A"});
  TutorialLog log;
  w.Pause();
  w.Step(2);
  EXPECT_THAT(log.Take(), ElementsAre("ShowUI:A")) << "it asks the UI to draw its element";
  EXPECT_EQ(w.Shown(), "");
  Zorvo::TutorialUI& element = Element(w, "A", 0.5f);
  element.Draw(nullptr);
  // The element reports itself half a second after its draw: 0.4 seconds is too early, and 0.6 in
  // total is past it.
  w.StepSeconds(0.4);
  EXPECT_EQ(w.Shown(), "");
  w.StepSeconds(0.2);
  EXPECT_THAT(log.Take(), ElementsAre("Started:A"));
  // The engine hands the reporting element to the trigger asset, which is where the measured
  // rectangle can be read.
  auto trigger = w.t->world().resources().LoadAsset<Zorvo::ShowTutorialTrigger>("Assets/Tutorials/AShow");
  ASSERT_TRUE(trigger->tutorialUI);
  EXPECT_EQ(trigger->tutorialUI->uiElement, (engine::Rect{100, 200, 300, 80}));
  // Hidden, the element leaves the registry.
  element.sceneObject().SetActive(false);
  EXPECT_FALSE(w.tutorials().HasTutorialUI("A"));
}

TEST(TutorialEngine, AnElementGoneBeforeItsReportKeepsTheTutorialWaitingUntilItIsDrawnAgain) {
  // Destroying and hiding end the element in different ways, but both must cancel the pending
  // report and clear the registry.
  for (bool destroyed : {true, false}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "hidden");
    TutorialWorld w(With({Tutorial("A", "Pause", R"("waitForTutorialUI": true)")}), {"A"});
    w.Pause();
    w.Step(2);
    Zorvo::TutorialUI& gone = Element(w, "A", 0.5f);
    gone.Draw(nullptr);
    // Still inside the 0.5 second delay, so the report is pending when the element goes.
    w.StepSeconds(0.2);
    if (destroyed)
      w.t->world().Destroy(gone.sceneObject());
    else
      gone.sceneObject().SetActive(false);
    // Now 0.8 seconds after the draw: a report that had survived would have arrived and shown the
    // tutorial.
    w.StepSeconds(0.6);
    EXPECT_EQ(w.Shown(), "") << "no report arrives from an element that is gone";
    EXPECT_FALSE(w.tutorials().HasTutorialUI("A"));
    // A destroyed element needs a successor with the same id, while a hidden one is simply
    // switched on and drawn again. The original start message is not repeated, so the tutorial
    // must have kept waiting.
    Zorvo::TutorialUI& back = destroyed ? Element(w, "A", 0) : gone;
    back.notifyDelay = 0;
    back.sceneObject().SetActive(true);
    back.Draw(nullptr);
    w.Step(2);
    EXPECT_EQ(w.Shown(), "A");
  }
}

TEST(TutorialEngine, AnElementDrawnEarlierAndStillThereLetsTheTutorialShowWithoutWaiting) {
  TutorialWorld w(With({Tutorial("A", "Pause", R"("waitForTutorialUI": true)")}), {"A"});
  Element(w, "A", 0).Draw(nullptr);
  w.Step(2);
  // The point of the test depends on this: the element must be registered before the start message
  // arrives.
  ASSERT_TRUE(w.tutorials().HasTutorialUI("A"));
  TutorialLog log;
  w.Pause();
  w.Step(2);
  // No "ShowUI:A" comes first, because an element already registered does not have to be asked
  // for.
  EXPECT_THAT(log.Take(), ElementsAre("Started:A"));
}

TEST(TutorialEngine, TwoTutorialsStartedTogetherShowOneAfterTheOtherAndAChainedOneGoesFirst) {
  const char* waits = R"("waitToBeShownIfCant": true)";
  for (bool chained : {false, true}) {
    SCOPED_TRACE(chained ? "A starts C" : "no chain");
    const std::string chain =
        chained ? R"("hasFollowingTutorial": true, "nextTutorial": {"asset": "Assets/Tutorials/CShow"})" : "";
    // C has no start message, so only the chain can start it. Its one second delay opens a gap
    // between A and C in which the queued B could wrongly slip in.
    TutorialWorld w(With({Tutorial("A", "Pause", waits, chain), Tutorial("B", "Pause", waits),
                          Tutorial("C", "", R"("showDelay": 1)", "", "PanelB")}),
                    {"A", "B", "C"});
    TutorialLog log;
    w.Pause();
    w.Step(2);
    EXPECT_THAT(log.Take(), ElementsAre("Started:A"));
    w.Advance();
    if (!chained) {
      // B starts within the completion of A itself: no frame is stepped between Advance and this
      // check.
      EXPECT_THAT(log.Take(), ElementsAre("Over:A", "Started:B"));
      continue;
    }
    EXPECT_THAT(log.Take(), ElementsAre("Over:A"));
    // While C's delay runs nothing is on the screen, but the engine names C as next and counts as
    // active, and this is what holds B back.
    EXPECT_EQ(w.tutorials().NextTutorial(), "C");
    EXPECT_TRUE(w.tutorials().IsTutorialActive());
    w.StepSeconds(1.1);
    EXPECT_THAT(log.Take(), ElementsAre("Started:C"));
    // Cleared as soon as C shows; B can then follow when C is over.
    EXPECT_EQ(w.tutorials().NextTutorial(), "");
    w.Advance();
    EXPECT_THAT(log.Take(), ElementsAre("Over:C", "Started:B"));
  }
}

TEST(TutorialEngine, AChainedTutorialSkippedAsShownLetsTheQueuedTutorialsShow) {
  const char* waits = R"("waitToBeShownIfCant": true)";
  TutorialWorld w(
      With({Tutorial("A", "Pause", waits,
                     R"("hasFollowingTutorial": true, "nextTutorial": {"asset": "Assets/Tutorials/CShow"})"),
            Tutorial("B", "Pause", waits), Tutorial("C", "", R"("showOnce": true)", "", "PanelB")}),
      {"A", "B", "C"});
  // Together with showOnce this makes the chain lead to a tutorial that will not show.
  Zorvo::GameState::Instance().ShownTutorials.push_back("C");
  TutorialLog log;
  w.Pause();
  w.Step(2);
  EXPECT_THAT(log.Take(), ElementsAre("Started:A"));
  w.Advance();
  w.Step(2);
  // C is tried and skipped while A is still completing, so its message comes before A's. The
  // reservation for C has to be released then, or B would wait for a tutorial that never comes.
  EXPECT_THAT(log.Take(), ElementsAre("Skipped:C", "Over:A", "Started:B"));
  EXPECT_EQ(w.tutorials().NextTutorial(), "");
}

TEST(TutorialEngine, AShowOnceTutorialIsRecordedWithoutASaveAndAfterTheNextSaveNeverShowsAgain) {
  // Declared outside the block so that the folder outlives the first world and the second one can
  // load what was saved there.
  testing_support::TempFolder data;
  const Files files = With({Tutorial("A", "Pause", R"("showOnce": true)")});
  {
    TutorialWorld w(files, {"A"}, data.path());
    w.Pause();
    w.Step(2);
    ASSERT_EQ(w.Shown(), "A");
    // Writes out whatever save is already waiting, so that a pending save after Advance could only
    // come from the recording.
    Zorvo::GameStateManager::FlushPendingSave();
    w.Advance();
    EXPECT_TRUE(Recorded("A"));
    EXPECT_FALSE(Zorvo::GameStateManager::IsSavePending()) << "recording asks for no save of its own";
    // Recording changes only the state in memory, so it takes a save made for some other reason to
    // carry the entry to the next session.
    Zorvo::GameStateManager::Save();
  }
  TutorialWorld again(files, {"A"}, data.path());
  TutorialLog log;
  EXPECT_TRUE(Recorded("A"));
  again.Pause();
  again.StepSeconds(1);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(again.Shown(), "");
  EXPECT_FALSE(again.Shows("Panel"));
}

TEST(TutorialEngine, AQueuedShowOnceTutorialShownMeanwhileIsCompletedInsideOnShownAndItsViewNeverAppears) {
  const char* waits = R"("waitToBeShownIfCant": true)";
  // B is listed first and takes the screen. A passes its showOnce check at that moment, because it
  // is not recorded yet, and joins the queue.
  TutorialWorld w(With({Tutorial("B", "Pause", waits),
                        Tutorial("A", "Pause", R"("waitToBeShownIfCant": true, "showOnce": true)", "", "PanelB")}),
                  {"B", "A"});
  TutorialLog log;
  w.Pause();
  w.Step(2);
  EXPECT_THAT(log.Take(), ElementsAre("Started:B"));
  Zorvo::GameState::Instance().ShownTutorials.push_back("A");  // shown elsewhere, e.g. by another device
  w.Advance();
  // A's turn comes right after B, but it is now in the shown list: it is over without a
  // "Started:A" in between.
  EXPECT_THAT(log.Take(), ElementsAre("Over:B", "Over:A"));
  EXPECT_EQ(w.Shown(), "");
  EXPECT_FALSE(w.Child("PanelB")) << "A's view was never loaded";
  EXPECT_EQ(CountEvents("TutorialShown", "A"), 0);
}

TEST(TutorialEngine, SkipRequestsCompleteTheShownTutorialAndAnnounceOthersAsSkipped) {
  TutorialWorld w(With({Tutorial("A", "Pause"), Tutorial("B", "Unpause", R"("showOnce": true)")}), {"A", "B"});
  TutorialLog log;
  auto& hub = Zorvo::GlobalMessagesHub::Instance();
  w.Pause();
  w.Step(2);
  // Drops the start message of A, so the next check sees only the effect of the skip request.
  log.Take();
  hub.Dispatch(Zorvo::RequestSkipTutorialMessage("A"));
  EXPECT_THAT(log.Take(), ElementsAre("Over:A"));
  EXPECT_TRUE(Recorded("A"));
  // B was never started, so the request only announces it as skipped and leaves the shown list as
  // it was; skipping the shown A above counted as completing it.
  hub.Dispatch(Zorvo::RequestSkipTutorialMessage("B"));
  EXPECT_THAT(log.Take(), ElementsAre("Skipped:B"));
  EXPECT_FALSE(Recorded("B"));
  // A skipped showOnce trigger stops listening to what starts it and to skip requests.
  TutorialWorld::Send<Zorvo::RequestUnpauseGameMessage>();
  w.Step(2);
  hub.Dispatch(Zorvo::RequestSkipTutorialMessage("B"));
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(w.Shown(), "");
}

TEST(TutorialEngine, SetTutorialAsShownRecordsOnceAndSkipsTheTrigger) {
  TutorialWorld w(With({Tutorial("A", "Pause")}), {"A"});
  TutorialLog log;
  w.tutorials().SetTutorialAsShown("A");
  // The UI is asked to draw the element before the skip is announced, although the tutorial itself
  // never appears.
  EXPECT_THAT(log.Take(), ElementsAre("ShowUI:A", "Skipped:A"));
  EXPECT_TRUE(Recorded("A"));
  EXPECT_EQ(CountEvents("TutorialDismissed", "A"), 1);
  w.tutorials().SetTutorialAsShown("A");
  // An id already recorded makes the second call return without messages and without a second
  // analytics event.
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(CountEvents("TutorialDismissed", "A"), 1);
  // The Tutorial members stand for their names.
  EXPECT_FALSE(Zorvo::MVCTutorialManager::DidShowTutorial(Zorvo::Tutorial::None));
  w.tutorials().SetTutorialAsShown(Zorvo::Tutorial::None);
  EXPECT_TRUE(Recorded("None"));
}

TEST(TutorialEngine, DismissingByMessageOrBackKeyFollowsTheFlags) {
  struct Case {
    const char* what;
    const char* doneFields;
    bool byBackKey;
    bool viewShownAfter;
    const char* shownAfter;
    bool recorded;
  };
  // Being dismissable takes the view off the screen, but only completeOnDismiss also ends and
  // records the tutorial. With the first flag alone A keeps its place as the shown one.
  const Case cases[] = {
      {"dismissable, completing, by message", R"("dismissable": true, "completeOnDismiss": true)", false, false, "",
       true},
      {"dismissable, completing, by the back key", R"("dismissable": true, "completeOnDismiss": true)", true, false, "",
       true},
      {"dismissable only: off the screen, still the shown one", R"("dismissable": true)", false, false, "A", false},
      {"not dismissable, by message", "", false, true, "A", false},
      {"not dismissable, by the back key: consumed, nothing else", "", true, true, "A", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TutorialWorld w(
        With({Tutorial("A", "Pause", "", c.doneFields), Tutorial("B", "Unpause", R"("waitToBeShownIfCant": true)")}),
        {"A", "B"});
    w.Pause();
    w.Step(2);
    ASSERT_EQ(w.Shown(), "A");
    if (c.byBackKey) {
      int notHandled = 0;
      // The event fires only when no one has used the back key. The subscription is held in
      // `watch` so that it lasts through the step.
      auto watch = Zorvo::UIManager::OnBackButtonNotHandled().Subscribe([&](Zorvo::MutableBool&) { ++notHandled; });
      engine::Input::PressBackKey();
      w.Step();
      EXPECT_EQ(notHandled, 0) << "the back key is consumed";
    } else {
      TutorialWorld::Send<Zorvo::RequestDismissTutorialMessage>();
    }
    EXPECT_EQ(w.Shows("Panel"), c.viewShownAfter);
    EXPECT_EQ(w.Shown(), c.shownAfter);
    EXPECT_EQ(Recorded("A"), c.recorded);
    // B serves as a probe: it waits when it cannot show, so it appears only if A has really given
    // up its place.
    TutorialWorld::Send<Zorvo::RequestUnpauseGameMessage>();
    w.Step(2);
    EXPECT_EQ(w.Shown(), std::string(c.shownAfter).empty() ? "B" : "A") << "B waits while A is the shown one";
  }
}

TEST(TutorialEngine, APopupCompletionTriggerCompletesWhenItsPopupShowsOrAtOnceWhenItIsOpenAlready) {
  for (bool openAlready : {false, true}) {
    SCOPED_TRACE(openAlready ? "open already, skipIfPopupOpen" : "shown later");
    // P has to be allowed, or an open P would block the tutorial before the completion trigger is
    // reached.
    Files files = With({Tutorial("A", "Pause", R"("popupsToAllow": ["P"])")});
    files.push_back(tutorial_testing::Asset("Assets/Tutorials/ADone", "CompletedTutorialTriggerByPopup",
                                            R"("tutorialId": "A", "tutorialView": {"asset": "Assets/Tutorials/AView"},
                                               "popup": "P", "skipIfPopupOpen": true)"));
    TutorialWorld w(files, {"A"});
    TutorialLog log;
    if (openAlready) {
      w.manager->ShowPopup("P", nullptr, false, true);
      w.StepSeconds(0.5);
    }
    w.Pause();
    w.Step(2);
    if (openAlready) {
      EXPECT_THAT(log.Take(), ElementsAre("Over:A")) << "completed inside OnShown: never announced as started";
      EXPECT_TRUE(Recorded("A"));
      // Nothing of the tutorial is left listening: the back key reaches the menu manager.
      int notHandled = 0;
      auto watch = Zorvo::UIManager::OnBackButtonNotHandled().Subscribe([&](Zorvo::MutableBool&) { ++notHandled; });
      // P must be gone before the key is pressed, since an open popup could use the key itself and
      // the event would not fire.
      w.manager->HidePopup("P", true);
      w.StepSeconds(0.5);
      engine::Input::PressBackKey();
      w.Step();
      EXPECT_EQ(notHandled, 1);
      continue;
    }
    EXPECT_THAT(log.Take(), ElementsAre("Started:A"));
    // A popup that does not hold the tutorial back, shown only to prove that the trigger compares
    // names.
    w.manager->ShowPopup("Allowed", nullptr, false, true);
    w.StepSeconds(0.5);
    EXPECT_TRUE(log.Take().empty()) << "another popup";
    w.manager->ShowPopup("P", nullptr, false, true);
    w.StepSeconds(0.5);
    EXPECT_THAT(log.Take(), ElementsAre("Over:A"));
  }
}

TEST(ShowIfTutorialShown, ShowsOnceOneOfItsTutorialsWasShownOrAnnouncedAndRedrawsOnTheAnnouncement) {
  struct Case {
    const char* what;
    std::vector<std::string> ids;
    const char* recorded;  // already in ShownTutorials, or ""
    std::function<void()> announce;
    bool shownAfter;
  };
  auto& hub = Zorvo::GlobalMessagesHub::Instance();
  const Case cases[] = {
      {"no ids: never shown", {}, "A", [] {}, false},
      {"recorded before", {"A", "B"}, "B", [] {}, true},
      {"started", {"A"}, "", [&] { hub.Dispatch(Zorvo::TutorialStartedMessage("A")); }, true},
      {"over", {"A"}, "", [&] { hub.Dispatch(Zorvo::TutorialOverMessage("A")); }, true},
      {"skipped", {"A"}, "", [&] { hub.Dispatch(Zorvo::TutorialSkippedMessage("A")); }, true},
      {"its element asked for", {"A"}, "", [&] { hub.Dispatch(Zorvo::RequestShowTutorialUIMessage("A")); }, true},
      {"another tutorial", {"A"}, "", [&] { hub.Dispatch(Zorvo::TutorialStartedMessage("B")); }, false},
  };
  for (bool showIfTutorialShown : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (showIfTutorialShown ? "" : ", inverted"));
      // No tutorials are loaded, so the announcements come only from the cases themselves.
      TutorialWorld w(tutorial_testing::BaseFiles(), {});
      if (*c.recorded) Zorvo::GameState::Instance().ShownTutorials.push_back(c.recorded);
      auto o = w.Rect("Badge", 0, 0, 10, 10, {}, false, false);
      auto& condition = o->AddComponent<Zorvo::ShowIfTutorialShown>();
      condition.tutorialIds = c.ids;
      condition.showIfTutorialShown = showIfTutorialShown;
      o->SetActive(true);
      Zorvo::ZorvoMenu::DrawUI(*o, false, false);
      // What the first draw should find: with no ids a recorded tutorial changes nothing, and
      // announcements have not been made yet.
      const bool before = *c.recorded && !c.ids.empty();
      // The comparison covers the inverted setting as well. With nothing recorded, `before` is
      // false: the badge is hidden when the flag is true and visible when it is false.
      EXPECT_EQ(o->activeSelf(), before == showIfTutorialShown);
      c.announce();
      // There is no second DrawUI call, so a changed state can only come from the component
      // reacting to the message. This must also work while its object is switched off.
      EXPECT_EQ(o->activeSelf(), c.shownAfter == showIfTutorialShown) << "redrawn by the announcement";
    }
  }
}

}  // namespace
