// The achievements configuration granting through the game-services adapter.
#include <gtest/gtest.h>

#include "social/gameservices/GameCenterController.h"
#include "social/gameservices/SocialAchievements.h"
#include "tests/social/gameservices/GameServicesWorld.h"

namespace {

using games_testing::GameServicesWorld;
using Zorvo::SocialAchievements;

Zorvo::IncrementalAchievementConfig Threshold(const std::string& id, uint32_t value, uint32_t perStep) {
  Zorvo::IncrementalAchievementConfig c;
  c.googleId = id;
  c.value = value;
  c.valueToIncrement = perStep;
  return c;
}

/// Signed in, with a configuration of two single achievements (one name twice) and a
/// group of three thresholds.
struct Achievements : ::testing::Test {
  void SetUp() override {
    w.Boot();
    // The sign-in needs time to finish; if the assertion below fails in SetUp, the test body does
    // not run.
    w.Run(0.6);
    ASSERT_TRUE(w.controller()->IsLoggedIn());
    config = SocialAchievements::Instance();
    ASSERT_TRUE(config);
    Zorvo::SingleAchievementConfig first, replaced, later;
    first.achievement = "firstWin";
    first.googleId = "ach.first_win";
    replaced.achievement = "boss";
    replaced.googleId = "ach.boss.old";
    later.achievement = "boss";
    later.googleId = "ach.boss";
    // Two entries share the name "boss" with different ids, so a test can tell which one a lookup
    // by name reaches.
    config->_achievements = {first, replaced, later};
    Zorvo::AchievementsGroupConfig stages;
    stages.achievementsGroup = "stages";
    stages.achievements = {Threshold("ach.stage10", 10, 1), Threshold("ach.stage25", 25, 5),
                           Threshold("ach.stage50", 50, 5)};
    config->_achievementsGroups = {stages};
    // Called by hand after both lists are filled, so that it works from this configuration.
    config->OnGameAwake();
    // Drops the calls made while signing in, so each test sees just its own grants.
    w.sdk().ClearCalls();
  }
  GameServicesWorld w;
  engine::Ref<SocialAchievements> config;
};

TEST_F(Achievements, ASingleAchievementIsGrantedOnceAndALaterDuplicateWins) {
  config->GrantAchievement("firstWin");
  config->GrantAchievement("firstWin");
  config->GrantAchievement("boss");
  // An unknown name sends no report and does not throw.
  config->GrantAchievement("unknown");
  EXPECT_EQ(w.sdk().calls(),
            (std::vector<std::string>{"ReportProgress(ach.first_win,100)", "ReportProgress(ach.boss,100)"}));
  EXPECT_TRUE(config->_achievements[0].wasGranted);
  // The grant of "boss" went to the later entry at index 2, so the earlier one stays unmarked.
  EXPECT_FALSE(config->_achievements[1].wasGranted);
}

TEST_F(Achievements, AGroupGrantsTheThresholdsReachedAndReportsProgressTowardsTheRest) {
  // 12 reaches the threshold 10, which is reported as 100 percent. The other two have a step size
  // of 5, so both get 12 / 5 = 2 whole steps.
  config->GrantAchievementIfEligible("stages", 12);
  EXPECT_EQ(w.sdk().calls(),
            (std::vector<std::string>{"ReportProgress(ach.stage10,100)", "SetStepsAtLeast(ach.stage25,2)",
                                      "SetStepsAtLeast(ach.stage50,2)"}));
  // The index points at the first threshold not yet reached. The next call starts there, which is
  // why ach.stage10 is not reported again for 30.
  EXPECT_EQ(config->_achievementsGroups[0].index, 1);
  w.sdk().ClearCalls();
  // 30 passes 25 and leaves 50 open, whose progress is 30 / 5 = 6 steps.
  config->GrantAchievementIfEligible("stages", 30);
  EXPECT_EQ(w.sdk().calls(),
            (std::vector<std::string>{"ReportProgress(ach.stage25,100)", "SetStepsAtLeast(ach.stage50,6)"}));
  EXPECT_EQ(config->_achievementsGroups[0].index, 2);
  w.sdk().ClearCalls();
  // 40 is still below 50, so progress steps would be the one thing left to send, and a group that
  // is not incremental sends none.
  config->_achievementsGroups[0].incremental = false;
  config->GrantAchievementIfEligible("stages", 40);
  config->GrantAchievementIfEligible("nogroup", 99);
  EXPECT_TRUE(w.sdk().calls().empty());
}

TEST_F(Achievements, AThresholdWithoutStepSizeIsReportedAndEndsTheWalk) {
  // A reference, not a copy, so the change below reaches the live configuration.
  auto& group = config->_achievementsGroups[0];
  // With no step size there is nothing to divide the progress by. The walk stops at this
  // threshold, so ach.stage50 gets no steps although its own step size is valid.
  group.achievements[1].valueToIncrement = 0;
  config->GrantAchievementIfEligible("stages", 12);
  EXPECT_EQ(w.sdk().calls(), std::vector<std::string>{"ReportProgress(ach.stage10,100)"});
  const auto errors = GameServicesWorld::Events("ERRORAchievement");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->At("error").AsString(), "stages the achievement ach.stage25 has no valueToIncrement");
}

TEST(GameCenter, NeverLoggedInAndItsAnswerOnlyAnnouncesASuccess) {
  GameServicesWorld w;
  w.Boot();
  auto centre = Zorvo::GameCenterController::Instance();
  ASSERT_TRUE(centre);
  EXPECT_FALSE(centre->IsLoggedIn());
  EXPECT_FALSE(centre->UserId());
  EXPECT_TRUE(centre->showBanners);
  int announced = 0;
  auto listening = Zorvo::GameCenterController::OnLoggedIn().Subscribe([&] { ++announced; });
  centre->LoginCallback(false);
  EXPECT_EQ(announced, 0);
  centre->LoginCallback(true);
  EXPECT_EQ(announced, 1);
  // Two answers came in, but just the successful one is recorded. The count is taken before the
  // repost, so it says nothing about records made by that.
  EXPECT_EQ(GameServicesWorld::Events("GCLogin").size(), 1u);
  Zorvo::GameCenterController::RepostLoggedInEvent();
  EXPECT_EQ(announced, 2);
}

}  // namespace
