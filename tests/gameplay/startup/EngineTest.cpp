/*
 * Starts the game's engine in a small scene and checks what `BaseStart` does at once and what
 * waits for the next frame. Actions handed over before the start are queued, run in order one
 * frame later, and from then on run directly in the caller. The same start handles the first
 * visit's balances and menu, the time scale and the report of a new version. Focus notices are
 * tested apart from it, through pause changes of the world. Much of this state is static, so tests
 * compare event counts before and after instead of expecting empty queues.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "engine/time/Time.h"
#include "gameplay/startup/Engine.h"
#include "gameplay/time/TimeManager.h"
#include "social/facebook/FacebookController.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

using engine::Ref;
using testing_support::TestWorld;
using Zorvo::Engine;

namespace {

/// The game's engine in miniature: it starts the framework's engine when told to.
struct TestEngine : Engine {
  using Engine::BaseStart;
};

/// Counts the focus notices it gets for as long as it lives.
struct FocusListener : engine::Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  engine::Subscription lost, regained;
  // The handlers read `log` and `tag` when a notice arrives, so both may be set after subscribing,
  // but `log` must point somewhere before the first notice. The order of `Listen` calls decides
  // the order of the entries.
  void Listen() {
    lost = Engine::SubscribeOnLostFocus(*this, [this] { log->push_back(tag + " lost"); });
    regained = Engine::SubscribeOnRegainedFocus(*this, [this] { log->push_back(tag + " regained"); });
  }
};

// Counts what is in the queue now, including events queued by the set-up, so callers take a figure
// first and check the difference.
std::size_t CountEvents(const std::string& name) {
  std::size_t n = 0;
  for (const auto& record : Zorvo::BI::EventsQueue())
    if (const auto* event = record->Find("event"); event && event->AsString() == name) ++n;
  return n;
}

// Builds the scene `BaseStart` relies on: the game controller, a time manager and the menus, and
// then the engine once the game counts as loaded. The engine is not started here; each test calls
// `BaseStart` itself when its conditions are in place.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto controller = t.Make("GameController");
    controller->AddComponent<Zorvo::GameController>();
    t.Make("TimeManager")->AddComponent<Zorvo::TimeManager>();
    ui = Ref<Zorvo::UIManager>(&t.Make("UI")->AddComponent<Zorvo::UIManager>());
    t.Step();  // the start-up passes run and the game counts as loaded
    ASSERT_TRUE(Zorvo::GameController::IsGameLoaded());
    // Made inactive and switched on after the component is attached, so activation finds the
    // engine in place.
    engineObject = t.Make("Engine", false);
    gameEngine = Ref<TestEngine>(&engineObject->AddComponent<TestEngine>());
    engineObject->SetActive(true);
    // Keeps the version report out of tests that do not ask for it.
    Zorvo::GameState::Instance().NewVersion = false;
  }

  // Declared first, so the world outlives the references below when the fixture is destroyed.
  TestWorld t;
  Ref<engine::SceneObject> engineObject;
  Ref<TestEngine> gameEngine;
  Ref<Zorvo::UIManager> ui;
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(EngineTest, TheGateOpensOneFrameAfterBaseStartAndThenRunsActionsAtOnce) {
  EXPECT_EQ(Engine::instance, gameEngine);
  Engine::ExecuteWhenOrIfGameInitialized([&] { calls.push_back("first"); });
  Engine::ExecuteWhenOrIfGameInitialized([&] {
    calls.push_back("second");
    // Queued from inside a running action. The gate is already open during the flush, so this runs
    // on the spot, between "second" and "second done", and not at the end of the queue.
    Engine::ExecuteWhenOrIfGameInitialized([&] { calls.push_back("inside second"); });
    calls.push_back("second done");
  });
  // The same label again: a repeated action is kept and runs twice.
  Engine::ExecuteWhenOrIfGameInitialized([&] { calls.push_back("first"); });
  gameEngine->BaseStart();
  // The start alone does not open the gate; the frame stepped below does.
  EXPECT_FALSE(Engine::isInitialized);
  EXPECT_TRUE(calls.empty());
  t.Step();
  EXPECT_TRUE(Engine::isInitialized);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "inside second", "second done", "first"}));
  EXPECT_TRUE(Engine::executeWhenGameInitialized->empty());

  calls.clear();
  Engine::ExecuteWhenOrIfGameInitialized([&] { calls.push_back("late"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
  // With the gate open the action runs inside the call, so its exception reaches the caller. A
  // queued action that throws is reported instead, as the next test shows.
  EXPECT_THROW(Engine::ExecuteWhenOrIfGameInitialized([] { throw std::runtime_error("caller's problem"); }),
               std::runtime_error);

  // A second start flushes an empty queue again.
  gameEngine->BaseStart();
  t.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(EngineTest, AThrowingActionIsReportedAndTheOthersStillRun) {
  Engine::ExecuteWhenOrIfGameInitialized([&] { calls.push_back("one"); });
  Engine::ExecuteWhenOrIfGameInitialized([] { throw std::runtime_error("broken action"); });
  Engine::ExecuteWhenOrIfGameInitialized([&] { calls.push_back("three"); });
  const std::size_t errorsBefore = CountEvents("ERROR");
  gameEngine->BaseStart();
  t.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"one", "three"}));
  // One broken action adds one ERROR event, and "three" still ran after it.
  EXPECT_EQ(CountEvents("ERROR"), errorsBefore + 1);
  EXPECT_TRUE(Engine::executeWhenGameInitialized->empty());
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());  // caught here, not by the engine
}

TEST_F(EngineTest, TheFirstVisitSetsBalancesAndTheFirstMenu) {
  struct Case {
    int games;
    std::string specialMenu;
    bool balancesSet;
    std::string menuAfter;
  };
  // Balances depend on the number of games alone, while the menu also needs a usable name: "None"
  // and an empty name leave MainMenu up. With one game played neither is touched, even though a
  // menu is named.
  for (const Case& c : {Case{0, "GameGuiMenu", true, "GameGuiMenu"}, Case{0, "None", true, "MainMenu"},
                        Case{0, "", true, "MainMenu"}, Case{1, "GameGuiMenu", false, "MainMenu"}}) {
    Zorvo::GameState::SetGames(c.games);
    EXPECT_EQ(Engine::IsFirstVisit(), c.games <= 0);
    // Put back on each pass, since an earlier case may have changed the menu.
    ui->currentMenu = "MainMenu";
    gameEngine->specialMenuForFirstVisit = c.specialMenu;
    const std::size_t before = CountEvents("SetBalance");
    gameEngine->BaseStart();
    EXPECT_EQ(CountEvents("SetBalance"), before + (c.balancesSet ? 1 : 0)) << c.games << c.specialMenu;
    EXPECT_EQ(ui->currentMenu, c.menuAfter) << c.games << c.specialMenu;
  }
  EXPECT_EQ(TestEngine().specialMenuForFirstVisit, "GameGuiMenu");
}

TEST_F(EngineTest, BaseStartResetsTheTimeScaleAndReportsANewVersion) {
  // Three games played keep the first-visit steps out of this test.
  Zorvo::GameState::SetGames(3);
  Zorvo::TimeManager::instance->SetTimeScale(0.25f);
  // Without the right to pause, the start leaves the scale at 0.25. The second start below has it
  // and restores 1.
  gameEngine->canPauseGame = false;
  gameEngine->BaseStart();
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0.25);

  Zorvo::GameState::Instance().NewVersion = true;
  const std::size_t pending = Zorvo::FacebookController::PendingEvents().size();
  gameEngine->canPauseGame = true;
  gameEngine->BaseStart();
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
  ASSERT_EQ(Zorvo::FacebookController::PendingEvents().size(), pending + 1);
  const auto& event = Zorvo::FacebookController::PendingEvents().back();
  EXPECT_EQ(event.eventName, "v" + Zorvo::CurrentBundleVersion::version);
  EXPECT_FALSE(event.valueToSum.has_value());
  EXPECT_TRUE(event.parameters.empty());
}

TEST_F(EngineTest, PausedOnlyAtTimeScaleZero) {
  // Slow motion does not count as paused, however close to zero it comes.
  for (double scale : {1.0, 0.5, 0.001}) {
    engine::Time::SetTimeScale(scale);
    EXPECT_FALSE(gameEngine->IsPaused()) << scale;
  }
  engine::Time::SetTimeScale(0);
  EXPECT_TRUE(gameEngine->IsPaused());
}

TEST_F(EngineTest, FocusEventsFollowPauseAndNeverReachADestroyedSubscriber) {
  t.world().NotifyPause(true);  // no subscribers: nothing happens
  auto& a = t.Make("A")->AddComponent<FocusListener>();
  auto& b = t.Make("B")->AddComponent<FocusListener>();
  for (auto* l : {&a, &b}) l->log = &calls;
  a.tag = "a";
  b.tag = "b";
  a.Listen();
  b.Listen();
  t.world().NotifyPause(true);
  t.world().NotifyPause(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a lost", "b lost", "a regained", "b regained"}));

  // b goes in the middle of a frame: it is not called again, although its memory (and
  // its subscription) lasts until the frame ends.
  calls.clear();
  t.world().DestroyImmediate(b.sceneObject());
  t.world().NotifyPause(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a lost"}));

  // A handler that destroys a later subscriber during the raise: the later one is skipped.
  calls.clear();
  auto& c = t.Make("C")->AddComponent<FocusListener>();
  c.log = &calls;
  c.tag = "c";
  // Subscribed before `c` listens, so it runs ahead of c's handler in the same raise. In the
  // opposite order `c` would be told before it was destroyed.
  engine::Subscription killer =
      Engine::SubscribeOnRegainedFocus(a, [&] { t.world().DestroyImmediate(c.sceneObject()); });
  c.Listen();
  t.world().NotifyPause(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a regained"}));
  t.Step();
  EXPECT_EQ(Engine::OnRegainedFocusEvent().HandlerCount(), 2u);  // a's two handlers; b and c left
}

TEST_F(EngineTest, StartingWithoutATimeManagerIsAClearError) {
  // Removed after the set-up, so the missing manager is discovered by `BaseStart` itself.
  t.world().DestroyImmediate(Zorvo::TimeManager::instance->sceneObject());
  try {
    gameEngine->BaseStart();
    FAIL() << "started without a time manager";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Engine.BaseStart: the scene has no TimeManager");
  }
  gameEngine->canPauseGame = false;  // then none is needed
  gameEngine->BaseStart();
  t.Step();
  EXPECT_TRUE(Engine::isInitialized);
}
