// The stage's delays after a loss, a continue and a clear: game time, and cancelled when
// the run they belong to is over.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "gameplay/stages/StageController.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::MessageCounter;
using gameplay_support::PlayWorld;

// Each test begins one frame after a run was requested on a booted game. `w` is declared before
// the counters, so the world exists by the time they subscribe.
class StageDelays : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Boot();
    Zorvo::GameState::Instance().MaxStage = 10;
    PlayWorld::Send<Zorvo::RequestStartGameMessage>();
    w.t.Step();
  }
  PlayWorld w;
  MessageCounter<Zorvo::PlayerLostMessage> lost;
  MessageCounter<Zorvo::RequestContinueSpawningMessage> resumed;
};

TEST_F(StageDelays, TheLossIsSettledALostDelayLater) {
  PlayWorld::Send<Zorvo::MainBlobEatenByMonsterMessage>();
  // Taken before any frame is stepped, so the difference below is the whole delay. The tolerance
  // of 0.05 s is three frames at 60 a second.
  const double at = engine::Time::time();
  ASSERT_TRUE(w.StepUntil([&] { return lost.count == 1; }, 3));
  EXPECT_NEAR(engine::Time::time() - at, 1, 0.05);
}

TEST_F(StageDelays, EnteringAMenuCancelsThePendingLossSoNoOfferOpensOverIt) {
  PlayWorld::Send<Zorvo::MainBlobEatenByMonsterMessage>();
  // Half of the one-second delay: the loss is still pending when the menu message arrives, and the
  // two seconds after it run well past the moment it was due.
  w.t.StepSeconds(0.5);
  PlayWorld::Send<Zorvo::EnteredMenuMessage>();
  w.t.StepSeconds(2);
  EXPECT_EQ(lost.count, 0);
  EXPECT_NE(PlayWorld::Menu(), "ContinueMenu");
}

TEST_F(StageDelays, ANewRunCancelsTheEarlierRunsPendingSteps) {
  PlayWorld::Send<Zorvo::MainBlobEatenByMonsterMessage>();
  w.t.StepSeconds(0.5);
  PlayWorld::Send<Zorvo::RequestStartGameMessage>();
  w.t.StepSeconds(2);
  EXPECT_EQ(lost.count, 0);
  EXPECT_TRUE(PlayWorld::Run().IsGameRunning);
  // A continue's resumption is cancelled by game over.
  PlayWorld::Send<Zorvo::RequestContinueStageMessage>();
  // One second into the three-second delay of a continue. Game over comes next, and the 3 s
  // stepped after it reach 4 s, past the time spawning would have resumed.
  w.t.StepSeconds(1);
  PlayWorld::Send<Zorvo::RequestGameOverMessage>();
  w.t.StepSeconds(3);
  EXPECT_EQ(resumed.count, 0);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
}

TEST_F(StageDelays, AContinueResumesSpawningAfterItsDelay) {
  PlayWorld::Send<Zorvo::RequestContinueStageMessage>();
  const double at = engine::Time::time();
  ASSERT_TRUE(w.StepUntil([&] { return resumed.count == 1; }, 5));
  EXPECT_NEAR(engine::Time::time() - at, 3, 0.05);
}

}  // namespace
