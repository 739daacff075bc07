// Stage groups on the real game: the first-time stages, numbered stages and the boss
// stage closing a group.
#include <gtest/gtest.h>

#include "core/lifecycle/ServiceLocator.h"
#include "engine/data/Resources.h"
#include "gameplay/bosses/BossMonsterModel.h"
#include "gameplay/stages/StageGroupController.h"
#include "gameplay/stages/StageSettingsModel.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::PlayWorld;
using Zorvo::AutoPlayer;
using Zorvo::GameState;

// Notes the boss and the stage number while the message is being dispatched. Reading the stage
// later would give the next one, since the run moves on after the defeat. A stage of -1 means no
// defeat was seen, and a message without a boss is recorded as an empty name.
class BossWatcher : public Zorvo::IMessageHandler {
 public:
  BossWatcher() { Zorvo::GlobalMessagesHub::Instance().Subscribe<Zorvo::BossDefeatedMessage>(this); }
  std::vector<std::string> bosses;
  int stageWhenDefeated = -1;
  void OnMessage(const Zorvo::Message& m) override {
    if (const auto* defeated = m.As<Zorvo::BossDefeatedMessage>()) {
      bosses.push_back(defeated->bossModel ? defeated->bossModel->Name() : "");
      stageWhenDefeated = PlayWorld::Stage().StageNumber;
    }
  }
};

// Dereferences what the locator holds, so it needs a world that has booted.
Zorvo::StageGroupModel& Group() { return *Zorvo::ServiceLocator::Get<Zorvo::StageGroupModel>(); }

// Two first-time stages are played under stage number 0, told apart by `FtueStageIndex`, and
// `MaxStage` stays 0 through both. Stage 1 then follows in group 0 with the same boss.
TEST(StageGroups, ANewPlayerPlaysTheFirstTimeStagesAsStageZeroThenStageOneInTheSameGroup) {
  PlayWorld w;
  w.Boot();
  AutoPlayer player({});
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Run().IsGameRunning; }, 5));
  EXPECT_EQ(PlayWorld::Stage().StageNumber, 0);
  EXPECT_EQ(Group().FtueStageIndex, 0);
  const auto boss = Group().BossModel;
  ASSERT_TRUE(boss);
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return Group().FtueStageIndex == 1; }, 60));
  EXPECT_EQ(PlayWorld::Stage().StageNumber, 0);
  EXPECT_EQ(GameState::Instance().MaxStage, 0u);
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 1; }, 60));
  EXPECT_EQ(GameState::Instance().MaxStage, 1u);
  EXPECT_EQ(Group().Index, 0);
  EXPECT_EQ(Group().BossModel, boss);
  // Memory already holds 1 here. The pause gives the game time to hand over a save, and the file
  // must then agree.
  w.t.StepSeconds(2);
  EXPECT_EQ(w.SavedState()->MaxStage, 1u);
  // Two first-time stages and stage 1 make three starts.
  EXPECT_EQ(PlayWorld::Events("StageStarted").size(), 3u);
}

TEST(StageGroups, ClearingTheBossStageDefeatsTheGroupsBossAndStartsTheNextGroup) {
  PlayWorld w;
  w.Boot();
  // Set before the run begins. With a `MaxStage` above zero the run opens at stage 1 instead of
  // the first-time stage 0, and it does not jump ahead to stage 4.
  GameState::Instance().MaxStage = 4;
  BossWatcher watcher;
  AutoPlayer player({});
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Run().IsGameRunning; }, 5));
  EXPECT_EQ(PlayWorld::Stage().StageNumber, 1);
  EXPECT_EQ(Group().BossModel->Name(), "Slime King");  // the one boss of group 0
  // The 200 is a ceiling in game seconds. `PlayUntil` returns as soon as the stage is reached.
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 5; }, 200));
  EXPECT_EQ(PlayWorld::Stage().MonsterType->resourcePath(), "Assets/Entities/Boss1");
  // Arriving at the boss stage must not count as a defeat; the message belongs to clearing it.
  EXPECT_TRUE(watcher.bosses.empty());
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 6; }, 120));
  // Comparing the whole list also catches a second message for the same boss.
  EXPECT_EQ(watcher.bosses, std::vector<std::string>{"Slime King"});
  EXPECT_EQ(watcher.stageWhenDefeated, 5);
  EXPECT_EQ(Group().Index, 1);
  EXPECT_EQ(Group().BossModel->Name(), "Frost Maw");
  EXPECT_EQ(PlayWorld::Stage().MonsterType->resourcePath(), "Assets/Entities/Monster");
}

// The values follow (stage - 1) % 5: 7 gives 6 % 5 = 1, and 5 gives 4. Stage 0 gives -1, because
// the C++ remainder takes the sign of the dividend.
TEST(StageModel, StageInGroupIndexFollowsTheGroupSizeWithTheSignOfTheStage) {
  PlayWorld w;
  w.Boot();
  Zorvo::StageModel& stage = PlayWorld::Stage();
  stage.StageNumber = 7;
  EXPECT_EQ(stage.StageInGroupIndex(), 1);
  stage.StageNumber = 5;
  EXPECT_EQ(stage.StageInGroupIndex(), 4);
  stage.StageNumber = 0;
  EXPECT_EQ(stage.StageInGroupIndex(), -1);
}

TEST(StageSettings, FixedStagesAreFoundByNumberAndNothingPastTheirEnd) {
  testing_support::TestWorld t;
  auto& settings = t.world().resources().CreateAsset<Zorvo::StageSettingsModel>();
  auto& first = t.world().resources().CreateAsset<Zorvo::StageModel>();
  auto& third = t.world().resources().CreateAsset<Zorvo::StageModel>();
  // Stage numbers start at 1, so stage 1 is slot 0. The empty middle slot shows that a gap yields
  // no stage and does not shift stage 3.
  settings.fixedStages = {engine::Ref<Zorvo::StageModel>(&first), {}, engine::Ref<Zorvo::StageModel>(&third)};
  ASSERT_TRUE(settings.GetFixedStageModel(1));
  EXPECT_EQ(settings.GetFixedStageModel(1), engine::Ref<Zorvo::StageModel>(&first));
  EXPECT_FALSE(settings.GetFixedStageModel(2));
  EXPECT_EQ(settings.GetFixedStageModel(3), engine::Ref<Zorvo::StageModel>(&third));
  EXPECT_FALSE(settings.GetFixedStageModel(4));
  EXPECT_FALSE(settings.GetFtueStageModel(0));
}

}  // namespace

namespace {

TEST(StageModelViews, TheStageIsFoundAsAModelAndShowsItsProgressAndTexts) {
  testing_support::TestWorld t;
  auto& stage = t.world().resources().CreateAsset<Zorvo::StageModel>();
  engine::Ref<Zorvo::StageModel> ref(&stage);
  ASSERT_TRUE(ref.As<Zorvo::IModel>()) << "one model, whichever interface views read it by";
  auto progress = ref.As<Zorvo::IProgressModel>();
  ASSERT_TRUE(progress);
  // Checked before the sequence is filled, while there is no total to divide by.
  EXPECT_EQ(progress->GetProgress(1), 0) << "a stage without entities has no progress";
  stage.SpawningSequence.resize(4);
  // With 4 entities and 3 left, index 1 gives the share done, (4 - 3) / 4 = 0.25, and index 0 the
  // share left, 3 / 4 = 0.75.
  stage.EntitiesLeftInStage = 3;
  EXPECT_FLOAT_EQ(progress->GetProgress(1), 0.25f);
  EXPECT_FLOAT_EQ(progress->GetProgress(0), 0.75f);
  EXPECT_EQ(ref.As<Zorvo::ITextModel>()->GetText(1), "1");
}

}  // namespace
