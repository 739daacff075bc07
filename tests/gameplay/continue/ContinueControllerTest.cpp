// The continue offer after a loss, and pausing, on the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/values/MutableBool.h"
#include "core/messages/FrameworkMessages.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "gameplay/continue/ContinueController.h"
#include "monetisation/ads/AdMessages.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/SimulatedAdMediationSdk.h"
#include "tests/gameplay/support/PlayWorld.h"
#include "ui/menus/UIManager.h"

namespace {

using gameplay_support::MessageCounter;
using gameplay_support::PlayWorld;

// Plays runs on a booted game up to a loss and checks what comes next: the continue offer, the end
// of the run, or the stage going on after a rewarded video. The tests drive the game by messages
// and read the outcome from the shown menu, the run's state and counted messages. The pause tests
// reuse the same setup for the back key and for going to the background. A message takes effect
// over the following steps, so the world is stepped before most results are read.
class ContinueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Boot();
    Zorvo::GameState::Instance().MaxStage = 10;  // past the first-time stages
  }
  /// A run that lost at `stage` (the loss settled: PlayerLostMessage).
  void LoseAt(int stage) {
    // A run is started by the first loss alone. A test that continued its run loses again in the
    // same run, with the continue still marked as used; one that wants a new run clears started_
    // first.
    if (!started_) {
      PlayWorld::Send<Zorvo::RequestStartGameMessage>();
      started_ = true;
    }
    // The number is written straight into the stage, so a test can lose at stage 9 without playing
    // the stages before it.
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
  // The first run ended at game over, so the next loss needs a new one.
  started_ = false;
  LoseAt(3);
  // Still the one from stage 2: the loss at stage 3 leads to the offer instead of ending the run.
  EXPECT_EQ(gameOvers.count, 1);
  EXPECT_EQ(PlayWorld::Menu(), "ContinueMenu");
  EXPECT_FALSE(PlayWorld::Run().IsGameRunning);
  EXPECT_NEAR(PlayWorld::Continue().startTime, engine::Time::time(), 0.05);
  // With 0 as its argument the timestamp lies 10 seconds after the offer began.
  EXPECT_EQ(PlayWorld::Continue().GetTimestamp(0), PlayWorld::Continue().startTime + 10);
}

TEST_F(ContinueTest, APaidVideoContinuesTheStageOnceAndTheNextLossEndsTheRun) {
  LoseAt(7);
  ASSERT_EQ(PlayWorld::Menu(), "ContinueMenu");
  // Made after the loss, so it counts from the offer on.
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
  // started_ is still true, so this is the continued run. Stage 7 would qualify for an offer, but
  // ContinueUsed is set and the run ends.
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
  // Were the offer still listening, this second timeout would raise the count to 2.
  PlayWorld::Send<Zorvo::ContinueTimeoutMessage>();
  EXPECT_EQ(gameOvers.count, 1);
}

/// Presses the continue menu's button at `path` (under its root); false when it cannot be pressed.
bool PressContinueButton(const std::string& path) {
  engine::Ref<engine::SceneObject> at = Zorvo::UIManager::instance->GetTemplate("Menus", "ContinueMenu", false);
  // Takes one name of the path per pass. For "Panel/VideoButton" the slash at 5 gives "Panel" and
  // start 6; then no slash is found, min turns npos into the length 17, the rest is the name, and
  // start 18 ends the loop. A missing child empties `at` and ends it too.
  for (std::size_t start = 0; at && start < path.size();) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, slash - start);
    engine::Ref<engine::SceneObject> next;
    for (std::size_t i = 0; i < at->childCount(); ++i)
      if (at->childAt(i).name() == name) next = engine::Ref<engine::SceneObject>(&at->childAt(i));
    at = next;
    start = slash + 1;
  }
  engine::Ref<engine::Button> button = at ? at->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
  button->Press();
  return true;
}

TEST(ContinueOffer, AFailedVideoLeavesTheOfferUpUntilThePlayerSaysNoThanks) {
  {
    PlayWorld w;
    w.Boot();
    Zorvo::GameState::Instance().MaxStage = 10;
    MessageCounter<Zorvo::RequestGameOverMessage> ends;
    MessageCounter<Zorvo::RewardedVideoFailedMessage> failures;
    platform::AdMediationSdk::Simulated().rewardedVideo.failToShow = true;
    PlayWorld::Send<Zorvo::RequestStartGameMessage>();
    PlayWorld::Stage().StageNumber = 5;
    PlayWorld::Send<Zorvo::MainBlobEatenByMonsterMessage>();  // the stage reports the loss a moment later
    // Here the stage reports the loss by itself, so the offer has to be waited for; LoseAt sends
    // PlayerLostMessage directly instead.
    ASSERT_TRUE(w.StepUntil([] { return PlayWorld::Menu() == "ContinueMenu"; }, 3));
    w.t.StepSeconds(0.5);
    ASSERT_TRUE(PressContinueButton("Panel/VideoButton"));
    ASSERT_TRUE(w.StepUntil([&] { return failures.count == 1; }, 5));
    // Nothing follows: the offer stays, and the countdown no longer ends it.
    w.t.StepSeconds(12);
    PlayWorld::Send<Zorvo::ContinueTimeoutMessage>();
    w.t.Step();
    // The 12 seconds stepped exceed the offer's 10, and a timeout was sent as well, yet neither
    // ended the run.
    EXPECT_EQ(ends.count, 0);
    EXPECT_EQ(PlayWorld::Menu(), "ContinueMenu");
    EXPECT_FALSE(PlayWorld::Run().IsGameRunning);
    EXPECT_FALSE(PlayWorld::Continue().ContinueUsed);
    // The player leaves it.
    ASSERT_TRUE(PressContinueButton("Panel/NoThanksButton"));
    w.t.StepSeconds(1);
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
    // A video that failed does not use up the run's continue.
    EXPECT_FALSE(PlayWorld::Continue().ContinueUsed);
  }
}

TEST_F(ContinueTest, WithoutAVideoTheRunEndsAtOnceWhateverTheStage) {
  // Stage 9 is past the minimum stage for an offer, so the missing video is what ends the run.
  platform::AdMediationSdk::Simulated().SetRewardedVideoAvailable(false);
  w.t.Step(2);
  LoseAt(9);
  EXPECT_EQ(gameOvers.count, 1);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
}

class PauseTest : public ContinueTest {};

TEST_F(PauseTest, TheBackKeyPausesARunningRunAndIsLeftAloneInMenus) {
  Zorvo::MutableBool inMenu;
  // The handlers answer through the MutableBool they are given: it stays false when no one took
  // the key and turns true when the pause did.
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
  // Stepping still advances the game's frames at time scale 0, which is how the request gets
  // handled while paused.
  PlayWorld::Send<Zorvo::RequestUnpauseGameMessage>();
  w.t.Step(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Zorvo::UIManager::instance->IsPopupShown("PausePopup"));
}

TEST_F(PauseTest, GoingToTheBackgroundPausesOnlyARunningRun) {
  LoseAt(6);
  // The offer is up and the run no longer counts as running, so the trip to the background must
  // leave the time scale at 1.
  ASSERT_EQ(PlayWorld::Menu(), "ContinueMenu");
  w.t.world().NotifyPause(true);
  w.t.world().NotifyPause(false);
  w.t.Step(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Zorvo::UIManager::instance->IsPopupShown("PausePopup"));
}

}  // namespace
