/*
 * Turns a stage number into concrete, partly random difficulty figures. The number is split by the
 * group size: the quotient gives a level that is constant within a group, and the remainder picks
 * which part of each range the stage uses. GetDifficultyModelForStage feeds both into every
 * parameter's GetRange and draws from the results, so two calls for one stage can differ. The
 * group size comes from another model, fetched on first use.
 */
#include "gameplay/difficulty/GlobalDifficultyModel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/random/RandomUtils.h"
#include "core/lifecycle/ServiceLocator.h"
#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/stages/StageSettingsModel.h"

namespace Zorvo {

MathsUtils::FloatRange GlobalDifficultyModel::GlobalDifficultyParameter::GetRange(
    float difficultyLevel, MathsUtils::FloatRange difficultyRangeForStage) const {
  // With a range of 10 to 20 and curves giving 0.2 and 0.6, the span is 12 to 16; a stage part of
  // 0.5 to 1 narrows it to 14 to 16.
  const float lo = range.Lerp(minCurve.Evaluate(difficultyLevel));
  const float hi = range.Lerp(maxCurve.Evaluate(difficultyLevel));
  const MathsUtils::FloatRange span{lo, hi};
  const float min = span.Lerp(difficultyRangeForStage.min);
  const float max = span.Lerp(difficultyRangeForStage.max);
  // Only the upper end moves to reach the least width, and it may pass the span: 14 to 16 with a
  // minRangeSize of 3 becomes 14 to 17.
  return {min, std::max(max, min + minRangeSize)};
}

void GlobalDifficultyModel::GlobalDifficultyParameter::Fields(engine::FieldVisitor& v) {
  v("range", range);
  v("minCurve", minCurve);
  v("maxCurve", maxCurve);
  v("minRangeSize", minRangeSize);
}

int GlobalDifficultyModel::GroupSize() {
  if (!stageSettingsModel) stageSettingsModel = ServiceLocator::Get<StageSettingsModel>();
  return stageSettingsModel->stagesInGroup;
}

float GlobalDifficultyModel::DifficultyLevel(int stageNumber) {
  const int g = GroupSize();
  // A maximum below one group would divide by 0; it counts as one group.
  const int divisor = std::max(1, maxDifficultyAtStage / g);
  // With groups of 5 and a maximum of 50, stage 23 gives 4 / 10 = 0.4. Nothing caps the level
  // here: stage 60 gives 1.2, which goes to the curves as it is.
  return static_cast<float>(stageNumber / g) / static_cast<float>(divisor);
}

StageDifficultyModel GlobalDifficultyModel::GetDifficultyModelForStage(int stageNumber) {
  const int g = GroupSize();
  // Positions count from 1, and a multiple of the group size gives 0, which the check below
  // rejects along with negative numbers.
  const int position = stageNumber % g;
  if (position < 1 || position > static_cast<int>(stagesDifficultyDistribution.size()))
    throw std::out_of_range("GlobalDifficultyModel: stage " + std::to_string(stageNumber) + " has position " +
                            std::to_string(position) + " in its group, and the distribution has " +
                            std::to_string(stagesDifficultyDistribution.size()) + " entries");
  const float level = DifficultyLevel(stageNumber);
  const MathsUtils::FloatRange part = stagesDifficultyDistribution[static_cast<std::size_t>(position - 1)];
  StageDifficultyModel result;
  result.desiredStageTime = RandomUtils::Range(desiredStageTime.GetRange(level, part));

  // Keeps the pair ordered and at least leastWidth apart: a low draw of 1.0 and a high draw of 1.1
  // with a width of 0.2 give 1.0 to 1.2, even if 1.2 lies above the high range.
  auto drawPair = [&](const GlobalDifficultyParameter& low, const GlobalDifficultyParameter& high, float leastWidth) {
    const MathsUtils::FloatRange lowRange = low.GetRange(level, part);
    const MathsUtils::FloatRange highRange = high.GetRange(level, part);
    const float a = RandomUtils::Range(lowRange);
    const float b = std::max(RandomUtils::Range(highRange), a + leastWidth);
    return MathsUtils::FloatRange{a, b};
  };
  result.afterBlobReactionTime =
      drawPair(minAfterBlobReactionTime, maxAfterBlobReactionTime, minAfterBlobReactionTimeRangeSize);
  result.afterMonsterReactionTime =
      drawPair(minAfterMonsterReactionTime, maxAfterMonsterReactionTime, minAfterMonsterReactionTimeRangeSize);
  result.blobsPercentOutOfTotalEntities = RandomUtils::Range(blobsPercentOutOfTotalEntities.GetRange(level, part));
  return result;
}

void GlobalDifficultyModel::OnLoaded(engine::DataReader& reader) {
  if (maxDifficultyAtStage < 1) engine::FailAt(reader, "maxDifficultyAtStage", "must be at least 1");
  // An empty list would make every stage number fail in GetDifficultyModelForStage, so it is
  // reported at load time.
  if (stagesDifficultyDistribution.empty())
    engine::FailAt(reader, "stagesDifficultyDistribution", "needs one entry per non-boss position of a group");
}

void GlobalDifficultyModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("maxDifficultyAtStage", maxDifficultyAtStage);
  v("stagesDifficultyDistribution", stagesDifficultyDistribution);
  v("desiredStageTime", desiredStageTime);
  v("minAfterBlobReactionTime", minAfterBlobReactionTime);
  v("maxAfterBlobReactionTime", maxAfterBlobReactionTime);
  v("minAfterBlobReactionTimeRangeSize", minAfterBlobReactionTimeRangeSize);
  v("minAfterMonsterReactionTime", minAfterMonsterReactionTime);
  v("maxAfterMonsterReactionTime", maxAfterMonsterReactionTime);
  v("minAfterMonsterReactionTimeRangeSize", minAfterMonsterReactionTimeRangeSize);
  v("blobsPercentOutOfTotalEntities", blobsPercentOutOfTotalEntities);
}

ENGINE_REGISTER_TYPE(GlobalDifficultyModel, "Zorvo.GlobalDifficultyModel");

}  // namespace Zorvo
