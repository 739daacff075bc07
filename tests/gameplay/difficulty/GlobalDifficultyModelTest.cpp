// The difficulty figures of generated stages: the level, the stage's part of each range,
// the least widths and the entity count.
#include <gtest/gtest.h>

#include "core/lifecycle/ServiceLocator.h"
#include "engine/data/Resources.h"
#include "gameplay/difficulty/GlobalDifficultyModel.h"
#include "gameplay/stages/StageSettingsModel.h"
#include "tests/support/TestWorld.h"

namespace {

using Zorvo::GlobalDifficultyModel;
using Zorvo::MathsUtils;
using Zorvo::StageDifficultyModel;

using Parameter = GlobalDifficultyModel::GlobalDifficultyParameter;

// Checks the figures a stage number leads to, using hand-made curves whose results can be worked
// out on paper. A parameter's curves pick a span of its range by difficulty level, the
// distribution entry for the stage's place in its group narrows that span, and a least width keeps
// it from closing. Parameters built here have the same constant for both curves, so their span is
// a single point at every level. The last test leaves the model out and derives the entity count
// from figures set directly.
Parameter Flat(float lo, float hi, float position, float leastWidth = 0) {
  Parameter p;
  p.range = {lo, hi};
  p.minCurve = engine::Curve::Constant(position);
  p.maxCurve = engine::Curve::Constant(position);
  p.minRangeSize = leastWidth;
  return p;
}

class DifficultyTest : public ::testing::Test {
 protected:
  DifficultyTest() {
    auto& locator = t.world().resources().CreateAsset<Zorvo::ServiceLocator>();
    locator.Init();
    auto& settings = t.world().resources().CreateAsset<Zorvo::StageSettingsModel>();
    // The locator is initialised before anything is registered with it, and the settings are in
    // place before a test asks the model for figures.
    Zorvo::ServiceLocator::Register<Zorvo::StageSettingsModel>(engine::Ref<engine::Object>(&settings));
    model = &t.world().resources().CreateAsset<GlobalDifficultyModel>();
    // Each entry of the distribution is recognisable by where it puts a flat range.
    model->stagesDifficultyDistribution = {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}};
    // The curves at 0 and 1 leave the whole range 0 to 100 open at every level, so an entry at
    // 0.25 gives a stage time of 25.
    model->desiredStageTime.range = {0, 100};
    model->desiredStageTime.minCurve = engine::Curve::Constant(0);
    model->desiredStageTime.maxCurve = engine::Curve::Constant(1);
    model->minAfterBlobReactionTime = Flat(1, 1, 0);
    model->maxAfterBlobReactionTime = Flat(2, 2, 0);
    model->minAfterMonsterReactionTime = Flat(1, 1, 0);
    model->maxAfterMonsterReactionTime = Flat(2, 2, 0);
    model->blobsPercentOutOfTotalEntities = Flat(0.2f, 0.2f, 0);
  }
  testing_support::TestWorld t;
  GlobalDifficultyModel* model = nullptr;
};

TEST_F(DifficultyTest, TheLevelGrowsByGroupAndTheDistributionFollowsThePositionInTheGroup) {
  // The level rises by 0.1 for each full five stages: 4 has none, 12 has two and gives 0.2, and 61
  // has twelve and gives 1.2, so it is not capped at 1.
  EXPECT_FLOAT_EQ(model->DifficultyLevel(1), 0);
  EXPECT_FLOAT_EQ(model->DifficultyLevel(4), 0);
  EXPECT_FLOAT_EQ(model->DifficultyLevel(6), 0.1f);
  EXPECT_FLOAT_EQ(model->DifficultyLevel(12), 0.2f);
  EXPECT_FLOAT_EQ(model->DifficultyLevel(54), 1.0f);
  EXPECT_FLOAT_EQ(model->DifficultyLevel(61), 1.2f);
  // The stage time lies where the stage's entry puts it: 12 uses entry 1, 13 entry 2.
  EXPECT_FLOAT_EQ(model->GetDifficultyModelForStage(12).desiredStageTime, 25);
  EXPECT_FLOAT_EQ(model->GetDifficultyModelForStage(13).desiredStageTime, 50);
  EXPECT_FLOAT_EQ(model->GetDifficultyModelForStage(14).desiredStageTime, 100);
}

TEST_F(DifficultyTest, ABossStageNumberOrAShortDistributionIsAnErrorNamingTheStage) {
  // Stage 10 closes a group of five and has no entry in the distribution, although all four
  // entries are present.
  EXPECT_THROW(model->GetDifficultyModelForStage(10), std::out_of_range);
  // Leaves entries 0 and 1, while stage 13 needs entry 2.
  model->stagesDifficultyDistribution.resize(2);
  try {
    model->GetDifficultyModelForStage(13);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("stage 13"), std::string::npos) << e.what();
  }
}

TEST(DifficultyParameter, GetRangeNarrowsTheCurvesSpanAndKeepsTheLeastWidth) {
  // Position 0.5 of 1 to 3 puts both ends at 2. The width of 0 is below the least width of 0.25,
  // so the upper end moves up to 2.25 and the lower one stays.
  EXPECT_EQ(Flat(1, 3, 0.5f, 0.25f).GetRange(0, {0, 1}).min, 2);
  EXPECT_EQ(Flat(1, 3, 0.5f, 0.25f).GetRange(0, {0, 1}).max, 2.25f);
  Parameter spread;
  spread.range = {0, 10};
  spread.minCurve = engine::Curve::Linear(0, 0.2f, 1, 0.4f);
  spread.maxCurve = engine::Curve::Linear(0, 0.6f, 1, 1.0f);
  // At level 0 the curves give 0.2 and 0.6 of 0 to 10, a span of 2 to 6; its upper half is 4 to 6.
  const MathsUtils::FloatRange atStart = spread.GetRange(0, {0.5f, 1});
  EXPECT_FLOAT_EQ(atStart.min, 4);
  EXPECT_FLOAT_EQ(atStart.max, 6);
  // Beyond the last key the curves keep their last value, and the part is clamped.
  const MathsUtils::FloatRange beyond = spread.GetRange(3, {-1, 2});
  // Level 3 reads the curves' last values, 0.4 and 1.0, and the part -1 to 2 becomes 0 to 1, so
  // the span 4 to 10 is kept whole.
  EXPECT_FLOAT_EQ(beyond.min, 4);
  EXPECT_FLOAT_EQ(beyond.max, 10);
}

TEST_F(DifficultyTest, ReactionBoundsKeepTheirLeastWidth) {
  model->minAfterBlobReactionTimeRangeSize = 0.2f;
  model->minAfterBlobReactionTime = Flat(0.9f, 0.9f, 0);
  model->maxAfterBlobReactionTime = Flat(1.0f, 1.0f, 0);
  const StageDifficultyModel figures = model->GetDifficultyModelForStage(3);
  EXPECT_FLOAT_EQ(figures.afterBlobReactionTime.min, 0.9f);
  // The bounds 0.9 and 1.0 are 0.1 apart, less than the 0.2 asked for, so the maximum becomes 0.9
  // + 0.2.
  EXPECT_FLOAT_EQ(figures.afterBlobReactionTime.max, 1.1f);
  EXPECT_FLOAT_EQ(figures.afterMonsterReactionTime.min, 1);
  EXPECT_FLOAT_EQ(figures.afterMonsterReactionTime.max, 2);
}

TEST(StageDifficulty, TheEntityCountDividesTheStageTimeByTheMeanGap) {
  StageDifficultyModel figures;
  figures.desiredStageTime = 10;
  figures.afterMonsterReactionTime = {1, 2};
  figures.afterBlobReactionTime = {3, 5};
  figures.blobsPercentOutOfTotalEntities = 0.2f;
  // The mean gaps are 1.5 after a monster and 4 after a blob. Weighted by the share of blobs they
  // give 0.8 * 1.5 + 0.2 * 4 = 2, and 10 / 2 is 5.
  EXPECT_EQ(figures.CalculateEntitiesInStage(), 5);
  EXPECT_FALSE(figures.Problem());
  // No positive gap, or no time: no count, and the figures say why they cannot be played.
  figures.afterMonsterReactionTime = {0, 0};
  figures.afterBlobReactionTime = {0, 0};
  EXPECT_EQ(figures.CalculateEntitiesInStage(), 0);
  ASSERT_TRUE(figures.Problem());
  figures.afterMonsterReactionTime = {1, 1};
  figures.desiredStageTime = 0;
  // The gap is positive again, so the missing time is the problem now. The assertion has to stop
  // the test here when there is none, because the next line dereferences it.
  ASSERT_TRUE(figures.Problem());
  EXPECT_NE(figures.Problem()->find("no entities"), std::string::npos);
}

}  // namespace
