// The continue offer after a loss, and pausing, on the real game.
#include <gtest/gtest.h>

#include "base/values/MutableBool.h"
#include "core/messages/FrameworkMessages.h"
#include "engine/time/Time.h"
#include "gameplay/continue/ContinueController.h"
#include "monetisation/ads/AdMessages.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/SimulatedAdMediationSdk.h"
#include "tests/gameplay/support/PlayWorld.h"
#include "ui/menus/UIManager.h"

namespace {

using gameplay_support::MessageCounter;
using gameplay_support::PlayWorld;

class ContinueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Boot();
    Zorvo::GameState::Instance().MaxStage = 10;  // past the first-time stages
  }
  /// A run that lost at `stage` (the loss settled: PlayerLostMessage).
  void LoseAt(int stage) {
    if (!started_) {
      PlayWorld::Send<Zorvo::RequestStartGameMessage>();
      started_ = true;
    }
    PlayWorld::Stage().StageNumber = stage;
    PlayWorld::Send<Zorvo::MainBlobEatenByMonsterMessage>();
    PlayWorld::Send<Zorvo::PlayerLostMessage>();
    w.t.Step();
  }
  PlayWorld w;
  MessageCounter<Zorvo::RequestGameOverMessage> gameOvers;
  bool started_ = false;
};

TEST_F(ContinueTest, FromTheMinimumStageOnAVideoContinueIsOffered) {
  LoseAt(2);
  EXPECT_EQ(gameOvers.count, 1);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
  started_ = false;
  LoseAt(3);
  EXPECT_EQ(gameOvers.count, 1);
  EXPECT_EQ(PlayWorld::Menu(), "ContinueMenu");
  EXPECT_FALSE(PlayWorld::Run().IsGameRunning);
  EXPECT_NEAR(PlayWorld::Continue().startTime, engine::Time::time(), 0.05);
  EXPECT_EQ(PlayWorld::Continue().GetTimestamp(0), PlayWorld::Continue().startTime + 10);
}

TEST_F(ContinueTest, APaidVideoContinuesTheStageOnceAndTheNextLossEndsTheRun) {
  LoseAt(7);
  ASSERT_EQ(PlayWorld::Menu(), "ContinueMenu");
  MessageCounter<Zorvo::RequestContinueStageMessage> continues;
  Zorvo::GlobalMessagesHub::Instance().Dispatch(Zorvo::RequestContinueRewardedVideoMessage("Continue"));
  // The countdown can no longer end the run once the video was asked for.
  PlayWorld::Send<Zorvo::ContinueTimeoutMessage>();
  EXPECT_EQ(gameOvers.count, 0);
  ASSERT_TRUE(w.StepUntil([&] { return continues.count > 0; }, 6));
  w.t.Step(2);
  EXPECT_TRUE(PlayWorld::Continue().ContinueUsed);
  EXPECT_TRUE(PlayWorld::Run().IsGameRunning);
  EXPECT_EQ(PlayWorld::Menu(), "GameGuiMenu");
  EXPECT_EQ(PlayWorld::Events("GameContinued").size(), 1u);
  LoseAt(7);
  EXPECT_EQ(gameOvers.count, 1);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
}

TEST_F(ContinueTest, TheCountdownEndsTheOfferedRun) {
  LoseAt(4);
  ASSERT_EQ(PlayWorld::Menu(), "ContinueMenu");
  PlayWorld::Send<Zorvo::ContinueTimeoutMessage>();
  w.t.Step();
  EXPECT_EQ(gameOvers.count, 1);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
  // The offer's subscriptions ended with its menu: a late timeout changes nothing.
  w.t.StepSeconds(1);
  PlayWorld::Send<Zorvo::ContinueTimeoutMessage>();
  EXPECT_EQ(gameOvers.count, 1);
}

TEST_F(ContinueTest, AFailedVideoEndsTheRunInsteadOfLeavingItWaiting) {
  platform::AdMediationSdk::Simulated().rewardedVideo.failToShow = true;
  LoseAt(5);
  ASSERT_EQ(PlayWorld::Menu(), "ContinueMenu");
  Zorvo::GlobalMessagesHub::Instance().Dispatch(Zorvo::RequestContinueRewardedVideoMessage("Continue"));
  ASSERT_TRUE(w.StepUntil([&] { return gameOvers.count > 0; }, 5));
  w.t.Step();
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
  EXPECT_FALSE(PlayWorld::Continue().ContinueUsed);
}

TEST_F(ContinueTest, WithoutAVideoTheRunEndsAtOnceWhateverTheStage) {
  platform::AdMediationSdk::Simulated().SetRewardedVideoAvailable(false);
  w.t.Step(2);
  LoseAt(9);
  EXPECT_EQ(gameOvers.count, 1);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
}

class PauseTest : public ContinueTest {};

TEST_F(PauseTest, TheBackKeyPausesARunningRunAndIsLeftAloneInMenus) {
  Zorvo::MutableBool inMenu;
  Zorvo::UIManager::OnBackButton().Invoke(inMenu);
  EXPECT_FALSE(inMenu.value);
  EXPECT_FALSE(Zorvo::UIManager::instance->IsPopupShown("PausePopup"));
  PlayWorld::Send<Zorvo::RequestStartGameMessage>();
  w.t.Step();
  Zorvo::MutableBool inRun;
  Zorvo::UIManager::OnBackButton().Invoke(inRun);
  EXPECT_TRUE(inRun.value);
  w.t.Step(2);
  EXPECT_TRUE(Zorvo::UIManager::instance->IsPopupShown("PausePopup"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  PlayWorld::Send<Zorvo::RequestUnpauseGameMessage>();
  w.t.Step(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Zorvo::UIManager::instance->IsPopupShown("PausePopup"));
}

TEST_F(PauseTest, GoingToTheBackgroundPausesOnlyARunningRun) {
  LoseAt(6);
  ASSERT_EQ(PlayWorld::Menu(), "ContinueMenu");
  w.t.world().NotifyPause(true);
  w.t.world().NotifyPause(false);
  w.t.Step(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Zorvo::UIManager::instance->IsPopupShown("PausePopup"));
}

}  // namespace
