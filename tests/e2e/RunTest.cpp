// Whole runs on the real first scene, a fresh data folder and the manual clock, played by
// the scripted player through the game's own controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/FrameworkMessages.h"
#include "engine/time/Time.h"
#include "gameplay/bosses/BossMonsterModel.h"
#include "gameplay/entities/EntitiesController.h"
#include "gameplay/glue/AutoPlayer.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/products/IItemModel.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/SimulatedAdMediationSdk.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/SimulatedGameServicesSdk.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::PlayWorld;
using Zorvo::AutoPlayer;
using Zorvo::GameState;

/// When each watched message was last dispatched (game seconds), and how often.
class Timeline : public Zorvo::IMessageHandler {
 public:
  // Ties a message type to the name the tests look it up by, then subscribes. The name is stored
  // first because OnMessage reads it with at(), which throws std::out_of_range for a type that was
  // not registered here.
  template <class M>
  void Watch(const std::string& name) {
    names_[std::type_index(typeid(M))] = name;
    Zorvo::GlobalMessagesHub::Instance().Subscribe<M>(this);
  }
  // One handler serves every watched type: the runtime type of the message picks the name, and
  // both maps are updated under it. A repeated message overwrites the time but adds to the count,
  // so two losses leave the time of the second and a count of 2.
  void OnMessage(const Zorvo::Message& m) override {
    const std::string& name = names_.at(m.Type());
    at[name] = engine::Time::time();
    ++count[name];
    // As gives null for other message types, so they skip this. Keeping the boss model lets a test
    // look at its path and its gun after the fight.
    if (const auto* boss = m.As<Zorvo::BossDefeatedMessage>()) defeated.push_back(boss->bossModel);
  }
  // Game time of the latest dispatch by name. It is meaningful after the message has arrived;
  // reading a name with no entry through [] inserts 0.
  std::map<std::string, double> at;
  // Reading through [] gives 0 for a message that has not come yet, which is what the waiting
  // conditions rely on.
  std::map<std::string, int> count;
  std::vector<engine::Ref<Zorvo::BossMonsterModel>> defeated;

 private:
  std::map<std::type_index, std::string> names_;
};

// Number of entities now on the field. The controller is looked up again on each call, so the
// result follows the current world, and the world must be booted first.
std::size_t FieldSize() { return Zorvo::ServiceLocator::Get<Zorvo::EntitiesController>()->activeEntities.size(); }

// Plays one long run in order: first-time stages, a boss, a deliberate loss, a continue, and a
// final loss. The later steps depend on the state left by the earlier ones, such as the continue
// already being used up when the second loss comes.
TEST(Run, ACarefulRunThroughTheFirstGroupsContinuesOnceAndRecordsItsBestStage) {
  PlayWorld w;
  w.Boot();
  Timeline timeline;
  timeline.Watch<Zorvo::BossDefeatedMessage>("BossDefeated");
  timeline.Watch<Zorvo::PlayerLostMessage>("PlayerLost");
  timeline.Watch<Zorvo::RequestContinueStageMessage>("ContinueStage");
  timeline.Watch<Zorvo::RequestContinueSpawningMessage>("ContinueSpawning");
  timeline.Watch<Zorvo::GameOverMessage>("GameOver");
  AutoPlayer player({});

  // A new player first plays the first-time stages, as stage 0.
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Run().IsGameRunning; }, 5));
  EXPECT_EQ(PlayWorld::Stage().StageNumber, 0);
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 1; }, 90));
  // The condition is never true, so this just plays on for two seconds before the saved file is
  // read. The result is not checked, because it cannot be a success.
  w.PlayUntil(
      player, [] { return false; }, 2);
  EXPECT_EQ(w.SavedState()->MaxStage, 1u);

  // The boss of the first group falls at stage 5 and leaves its gun.
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 7; }, 400));
  // Reaching stage 7 means the boss stage is over, and exactly one boss may have been defeated on
  // the way.
  ASSERT_EQ(timeline.defeated.size(), 1u);
  ASSERT_TRUE(timeline.defeated[0]);
  EXPECT_EQ(timeline.defeated[0]->resourcePath(), "Assets/Bosses/Boss1");
  engine::Ref<Zorvo::IItemModel> gun = timeline.defeated[0]->ItemEarnedByPassingBoss();
  ASSERT_TRUE(gun);
  EXPECT_TRUE(gun->IsUnlocked());

  // Stage 7 is lost on purpose; the continue offer is answered with a video that pays.
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return FieldSize() > 0; }, 10));
  // From here on the player does not shoot, through both losses. Waiting for an entity first means
  // the loss happens with something on the field, which gives the later check for an empty field
  // its meaning.
  player.holdFire = true;
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Menu() == "ContinueMenu"; }, 30));
  EXPECT_EQ(PlayWorld::Stage().StageNumber, 7);
  // Kept to prove that continuing resumes the stage where it stood and does not refill its count.
  const int leftAtLoss = PlayWorld::Stage().EntitiesLeftInStage;
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return timeline.count["ContinueStage"] == 1; }, 10));
  // A single frame is allowed between the accepted continue and the running game with its normal
  // menu.
  w.t.Step();
  EXPECT_TRUE(PlayWorld::Run().IsGameRunning);  // at once
  EXPECT_EQ(PlayWorld::Menu(), "GameGuiMenu");
  EXPECT_TRUE(PlayWorld::Continue().ContinueUsed);
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return timeline.count["ContinueSpawning"] == 1; }, 5));
  // Spawning resumes three seconds after the stage does, with a small allowance because messages
  // fall on frames.
  EXPECT_NEAR(timeline.at["ContinueSpawning"] - timeline.at["ContinueStage"], 3, 0.05);
  const double resumed = timeline.at["ContinueSpawning"];
  // The entities that were there at the loss must be gone by the time spawning resumes.
  EXPECT_EQ(FieldSize(), 0u);
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return FieldSize() > 0; }, 3));
  // The first new entity comes one second after spawning resumes, so about 3 + 1 = 4 seconds after
  // the continue was accepted.
  EXPECT_NEAR(engine::Time::time() - resumed, 1, 0.05);
  EXPECT_EQ(PlayWorld::Stage().EntitiesLeftInStage, leftAtLoss);

  // The second loss ends the run: the best stage is saved, posted and reported.
  platform::SimulatedGameServicesSdk& services = platform::GameServices::Simulated();
  // Drops the calls recorded so far, so the score counts below cover just the end of this run.
  services.ClearCalls();
  // Firing is still held, so the second loss comes by itself. The continue is used up, so this
  // loss leads to the game over menu.
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return timeline.count["GameOver"] == 1; }, 30));
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
  // Two losses but one game over: the first loss was undone by the continue.
  EXPECT_EQ(timeline.count["PlayerLost"], 2);
  EXPECT_EQ(GameState::Instance().MaxStage, 7u);
  EXPECT_TRUE(PlayWorld::Run().HighScoreUpdated);
  // The saved file is read two seconds after the end of the run, while the value in memory was
  // checked at once.
  w.t.StepSeconds(2);
  EXPECT_EQ(w.SavedState()->MaxStage, 7u);
  const auto over = PlayWorld::Events("GameOver");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(PlayWorld::Field(over[0], "level"), 7);
  // The event carries the best stage from before this run ended: 1, as saved after the first-time
  // stages, although MaxStage is 7 by now.
  EXPECT_EQ(PlayWorld::Field(over[0], "lastLevel"), 1);
  EXPECT_EQ(PlayWorld::Field(over[0], "score"), PlayWorld::Run().EntitiesHandled);
  // The cast drops the fraction, so a run of 93.8 seconds is expected as 93.
  EXPECT_EQ(PlayWorld::Field(over[0], "time"), static_cast<int>(PlayWorld::Run().LastGameDuration));
  EXPECT_GT(PlayWorld::Run().EntitiesHandled, 20);
  // These fields are checked for presence alone; their values are left open.
  for (const char* key : {"id", "duration", "size", "difficulty", "mana", "damage", "energy", "hp", "coins"})
    EXPECT_TRUE(over[0].Contains(key)) << key;
  EXPECT_EQ(PlayWorld::Events("GameContinued").size(), 1u);
  // The first count wants the report of stage 7 on this board, the second wants no other score
  // report beside it. Together they rule out a duplicate and a report with another number.
  EXPECT_EQ(services.CountCalls("ReportScore(7,brimlow.best_stage)"), 1u);
  EXPECT_EQ(services.CountCalls("ReportScore("), 1u);
  EXPECT_TRUE(w.t.LogsOfType(engine::LogType::Exception).empty());
}

// The counterpart of the long run: losing while still in stage 0 must not count as a new best
// stage, so nothing is saved above 0 and no score is reported.
TEST(Run, ARunLostInTheFirstTimeStagesKeepsTheBestStageAtZero) {
  PlayWorld w;
  w.Boot();
  AutoPlayer::Options careless;
  careless.style = AutoPlayer::Style::Careless;
  AutoPlayer player(careless);
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Run().IsGameRunning; }, 5));
  platform::SimulatedGameServicesSdk& services = platform::GameServices::Simulated();
  services.ClearCalls();
  // The scripted player's result list is empty until a run has ended, so it serves here as the end
  // signal without a Timeline.
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return !player.results().empty(); }, 120));
  EXPECT_EQ(services.CountCalls("ReportScore("), 0u);
  EXPECT_EQ(player.results()[0].stage, 0);
  EXPECT_EQ(GameState::Instance().MaxStage, 0u);
  EXPECT_FALSE(PlayWorld::Run().HighScoreUpdated);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");  // no continue before stage 3
  EXPECT_EQ(w.SavedState()->MaxStage, 0u);
  // at(0) throws when there is no event, so a missing event fails the test and does not read past
  // the end.
  EXPECT_EQ(PlayWorld::Field(PlayWorld::Events("GameOver").at(0), "lastLevel"), 0);
}

TEST(Run, AnUnansweredContinueOfferEndsTheRunWhenItsCountdownRunsOut) {
  PlayWorld w;
  w.Boot();
  // Written straight into the live state after the boot and before the player starts, so the run
  // begins at the numbered stages.
  GameState::Instance().MaxStage = 3;  // past the first-time stages
  Timeline timeline;
  timeline.Watch<Zorvo::GameOverMessage>("GameOver");
  AutoPlayer player({});
  // The continue is offered from stage 3 on: play there, then stop shooting.
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 3; }, 200));
  player.holdFire = true;
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Menu() == "ContinueMenu"; }, 90))
      << PlayWorld::Menu() << " at stage " << PlayWorld::Stage().StageNumber;
  // The moment the offer is seen on the menu. The length is read from the menu itself, so the test
  // keeps working if the countdown is configured differently.
  const double offered = engine::Time::time();
  const int countdown = PlayWorld::Continue().timerDurationInSeconds;
  // Nobody answers: the player is no longer stepped.
  w.t.StepSeconds(countdown - 0.5);
  // Half a second before the end the offer must still be open. A 10 second countdown, for example,
  // would be looked at after 9.5 seconds.
  EXPECT_EQ(PlayWorld::Menu(), "ContinueMenu");
  EXPECT_EQ(timeline.count["GameOver"], 0);
  // StepUntil moves the world without the scripted player, so nothing can press a button and the
  // countdown alone ends the run.
  ASSERT_TRUE(w.StepUntil([] { return PlayWorld::Menu() == "GameOverMenu"; }, 2));
  EXPECT_NEAR(timeline.at["GameOver"] - offered, countdown, 0.2);
  EXPECT_EQ(timeline.count["GameOver"], 1);
  EXPECT_FALSE(PlayWorld::Continue().ContinueUsed);
}

TEST(Run, WhenTheContinueVideoFailsTheScriptedPlayerSaysNoThanksASecondLater) {
  PlayWorld w;
  w.Boot();
  GameState::Instance().MaxStage = 3;  // past the first-time stages
  // Set before play starts, so the video requested for the continue fails when it is shown and the
  // offer has to be declined.
  platform::AdMediationSdk::Simulated().rewardedVideo.failToShow = true;
  Timeline timeline;
  timeline.Watch<Zorvo::RewardedVideoFailedMessage>("VideoFailed");
  timeline.Watch<Zorvo::GameOverMessage>("GameOver");
  AutoPlayer player({});
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 3; }, 200));
  player.holdFire = true;
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return !player.results().empty(); }, 120))
      << PlayWorld::Menu() << " at stage " << PlayWorld::Stage().StageNumber;
  EXPECT_EQ(timeline.count["VideoFailed"], 1);
  EXPECT_EQ(timeline.count["GameOver"], 1);
  // Measured from the failure and not from the opening of the offer, since the time the player
  // needs to ask for the video is not what is tested.
  const double stayed = timeline.at["GameOver"] - timeline.at["VideoFailed"];
  EXPECT_GE(stayed, 0.95) << "the offer stayed until no thanks";
  EXPECT_LE(stayed, 2.5);
  EXPECT_FALSE(player.results()[0].continueUsed);
  w.t.StepSeconds(1);
  EXPECT_EQ(PlayWorld::Menu(), "GameOverMenu");
}

TEST(Run, PausingFreezesTheStageDelaysAndTheSpawning) {
  PlayWorld w;
  w.Boot();
  GameState::Instance().MaxStage = 3;
  Timeline timeline;
  timeline.Watch<Zorvo::StageClearedMessage>("StageCleared");
  timeline.Watch<Zorvo::RequestAdvanceStageMessage>("Advance");
  AutoPlayer player({});
  // Stops as soon as the stage is cleared, while the delay before the next stage is still running.
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return timeline.count["StageCleared"] == 1; }, 60));
  PlayWorld::Send<Zorvo::RequestPauseGameMessage>();
  // Five seconds is more than three times the 1.5 second delay, so an unfrozen delay would
  // certainly have run out here.
  w.t.StepSeconds(5);
  EXPECT_EQ(timeline.count["Advance"], 0);
  EXPECT_EQ(PlayWorld::Stage().StageNumber, 1);
  PlayWorld::Send<Zorvo::RequestUnpauseGameMessage>();
  ASSERT_TRUE(w.StepUntil([&] { return timeline.count["Advance"] == 1; }, 3));
  // Both times are game time, which stands still during the pause. If the five paused seconds
  // counted, the difference would be about 6.5 and not 1.5.
  EXPECT_NEAR(timeline.at["Advance"] - timeline.at["StageCleared"], 1.5, 0.05);
  EXPECT_EQ(PlayWorld::Stage().StageNumber, 2);
  // In the new stage, a pause holds the first spawn.
  PlayWorld::Send<Zorvo::RequestPauseGameMessage>();
  w.t.StepSeconds(5);
  EXPECT_EQ(FieldSize(), 0u);
  PlayWorld::Send<Zorvo::RequestUnpauseGameMessage>();
  // The entity has to come within 1.2 seconds of play after the pause, so the pause must not
  // restart or lengthen the wait by much.
  EXPECT_TRUE(w.StepUntil([] { return FieldSize() > 0; }, 1.2));
}

}  // namespace
