// A run from its start to game over, on the real game: the best stage recorded once, the
// analytics of each step, and the entity count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/time/Time.h"
#include "gameplay/entities/EntitiesController.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/run/GameRunController.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::MessageCounter;
using gameplay_support::PlayWorld;
using Zorvo::GameState;

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override { w.Boot(); }
  // The request is sent as a message and followed by one frame, so that work queued by the start
  // is done before a test looks at the result.
  void Start() {
    PlayWorld::Send<Zorvo::RequestStartGameMessage>();
    w.t.Step();
  }
  /// Game over at `stage` of a run that started before.
  void GameOverAt(int stage) {
    // The stage is written straight into the stage controller instead of being played up to, so it
    // must be set before the request that reads it.
    PlayWorld::Stage().StageNumber = stage;
    PlayWorld::Send<Zorvo::RequestGameOverMessage>();
    w.t.Step();
  }
  PlayWorld w;
};

TEST_F(GameRunTest, AStartReportsTheFirstStageBeforeTheGameAndShowsTheInGameMenu) {
  Start();
  EXPECT_TRUE(PlayWorld::Run().IsGameRunning);
  EXPECT_EQ(PlayWorld::Stage().StageNumber, 0);  // a new player's first-time stage
  EXPECT_EQ(GameState::Games(), 1);
  EXPECT_EQ(PlayWorld::Menu(), "GameGuiMenu");
  // Both searches run over this one copy, since iterators can be compared only within the same
  // container.
  const auto names = PlayWorld::EventNames();
  auto stage = std::find(names.begin(), names.end(), "StageStarted");
  auto game = std::find(names.begin(), names.end(), "GameStarted");
  ASSERT_NE(stage, names.end());
  ASSERT_NE(game, names.end());
  EXPECT_LT(stage, game);
  const auto started = PlayWorld::Events("GameStarted").back();
  EXPECT_EQ(PlayWorld::Field(started, "level"), 0);
  for (const char* key :
       {"id", "duration", "size", "difficulty", "mana", "damage", "energy", "hp", "lastLevel", "coins"})
    EXPECT_TRUE(started.Contains(key)) << key;
}

TEST_F(GameRunTest, AGameOverRightAfterTheStartLeavesTheGameOverMenuCurrentAndAlone) {
  Start();  // the main menu leaves; the in-game menu waits to move in
  GameOverAt(0);
  // Two seconds let the overlapping menu moves finish before the test checks which menu is left.
  w.t.StepSeconds(2);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
  for (const char* menu : {"MainMenu", "GameGuiMenu", "GameOverMenu"}) {
    engine::Ref<engine::SceneObject> shown = Zorvo::UIManager::instance->GetTemplate("Menus", menu, false);
    // A menu without an object counts as not shown, so the null check comes before asking whether
    // it is active.
    EXPECT_EQ(shown && shown->activeInHierarchy(), std::string(menu) == "GameOverMenu") << menu;
  }
}

TEST_F(GameRunTest, ANewBestStageIsStoredAndReportedWithThePreviousBest) {
  GameState::Instance().MaxStage = 5;
  Start();
  // The counter has to exist before the game over, or it would miss the message.
  MessageCounter<Zorvo::GameOverMessage> overs;
  // Moving the start back by 12.9 s stands in for a long run. The report says 12, so the fraction
  // is dropped, not rounded.
  PlayWorld::Run().StartTime = static_cast<float>(engine::Time::time()) - 12.9f;
  PlayWorld::Run().EntitiesHandled = 31;
  GameOverAt(7);
  EXPECT_EQ(GameState::Instance().MaxStage, 7u);
  EXPECT_TRUE(PlayWorld::Run().HighScoreUpdated);
  EXPECT_FALSE(PlayWorld::Run().IsGameRunning);
  EXPECT_EQ(GameState::Instance().MaxEntitiesHandled, 31u);
  EXPECT_EQ(overs.count, 1);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
  const auto over = PlayWorld::Events("GameOver");
  ASSERT_EQ(over.size(), 1u);
  // The event carries the best stage from before this run, 5, although the stored best is already
  // 7 by now.
  EXPECT_EQ(PlayWorld::Field(over[0], "lastLevel"), 5);
  EXPECT_EQ(PlayWorld::Field(over[0], "level"), 7);
  EXPECT_EQ(PlayWorld::Field(over[0], "score"), 31);
  EXPECT_EQ(PlayWorld::Field(over[0], "time"), 12);
}

TEST_F(GameRunTest, EqualingTheBestStageIsNoNewBest) {
  GameState::Instance().MaxStage = 6;
  Start();
  // A new best must be strictly greater: 6 against 6 leaves both the flag and the stored value
  // alone.
  GameOverAt(6);
  EXPECT_FALSE(PlayWorld::Run().HighScoreUpdated);
  EXPECT_EQ(GameState::Instance().MaxStage, 6u);
  EXPECT_EQ(PlayWorld::Field(PlayWorld::Events("GameOver").at(0), "lastLevel"), 6);
}

TEST_F(GameRunTest, GameOverRunsOncePerRunAndASecondRequestIsReported) {
  GameState::Instance().MaxStage = 2;
  Start();
  MessageCounter<Zorvo::GameOverMessage> overs;
  GameOverAt(4);
  // Clearing the logs makes sure that the warning found below comes from the second request.
  w.t.ClearLogs();
  // Stage 9 would beat the stored 4 if the second request were handled, so a best that stays at 4
  // shows that it was turned away. The refusal leaves an error event and a warning.
  GameOverAt(9);
  EXPECT_EQ(overs.count, 1);
  EXPECT_EQ(GameState::Instance().MaxStage, 4u);
  EXPECT_EQ(PlayWorld::Events("GameOver").size(), 1u);
  EXPECT_EQ(PlayWorld::Events("ERRORGameRun").size(), 1u);
  EXPECT_FALSE(w.t.LogsOfType(engine::LogType::Warning).empty());
  // The next run has its own game over.
  Start();
  // The new start allows a game over again, and 5 beats the 4 left by the first run.
  GameOverAt(5);
  EXPECT_EQ(overs.count, 2);
  EXPECT_EQ(GameState::Instance().MaxStage, 5u);
}

TEST_F(GameRunTest, EachHandledEntityIsCountedAndAnnouncedAtTheNextQueueRun) {
  Start();
  MessageCounter<Zorvo::EntityHandledMessage> handled;
  auto probe = w.t.Make("Probe");
  probe->AddComponent<Zorvo::EntityModel>();
  auto& entity = probe->AddComponent<Zorvo::EntityController>();
  entity.SetSpawningSequenceIndex(-1);
  // The count is compared with its value at this point, so entities handled earlier in the run do
  // not matter.
  const int before = PlayWorld::Run().EntitiesHandled;
  Zorvo::EntitiesController::OnDoneWithEntity().Invoke(entity);
  Zorvo::EntitiesController::OnDoneWithEntity().Invoke(entity);
  EXPECT_EQ(PlayWorld::Run().EntitiesHandled, before + 2);
  // The number goes up inside each call, but the messages wait in the queue: none has arrived yet,
  // and both come with the next frame.
  EXPECT_EQ(handled.count, 0);
  w.t.Step();
  EXPECT_EQ(handled.count, 2);
}

TEST_F(GameRunTest, RunTextsShowTheBestStageAndTheCounts) {
  GameState::Instance().MaxStage = 12;
  GameState::Instance().MaxEntitiesHandled = 40;
  PlayWorld::Run().EntitiesHandled = 3;
  EXPECT_EQ(PlayWorld::Run().GetText(0), "12");
  EXPECT_EQ(PlayWorld::Run().GetText(1), "3");
  EXPECT_EQ(PlayWorld::Run().GetText(2), "40");
  // Indexes 0 to 2 pick the best stage, this run's entities and the most entities ever handled. An
  // index beyond them gives an empty text instead of an error.
  EXPECT_EQ(PlayWorld::Run().GetText(3), "");
}

}  // namespace
