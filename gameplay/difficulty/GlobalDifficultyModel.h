#pragma once

#include <vector>

#include "base/maths/MathsUtils.h"
#include "core/lifecycle/ZorvoAsset.h"
#include "engine/math/Curve.h"
#include "gameplay/run/StageModel.h"

namespace Zorvo {

class StageSettingsModel;

/// Maps a generated stage's number to a difficulty level, reads the curves at that level
/// and draws the stage's difficulty figures at random inside the resulting ranges.
class GlobalDifficultyModel : public ZorvoAsset {
 public:
  /// One figure: its absolute bounds, the curves over the level that give the lower and
  /// upper position (0 to 1) inside them, and the least width of the result.
  struct GlobalDifficultyParameter {
    MathsUtils::FloatRange range;
    engine::Curve minCurve;
    engine::Curve maxCurve;
    float minRangeSize = 0;

    /// (min, max(max, min + minRangeSize)) of the curves' span at the level, narrowed to
    /// the stage's part of it.
    MathsUtils::FloatRange GetRange(float difficultyLevel, MathsUtils::FloatRange difficultyRangeForStage) const;
    void Fields(engine::FieldVisitor& v);
  };

  /// Stage number at which the level reaches 1.
  int maxDifficultyAtStage = 50;
  /// Per position of a stage inside its group (1 to group size - 1): its part of the range.
  std::vector<MathsUtils::FloatRange> stagesDifficultyDistribution;
  GlobalDifficultyParameter desiredStageTime;
  GlobalDifficultyParameter minAfterBlobReactionTime;
  GlobalDifficultyParameter maxAfterBlobReactionTime;
  float minAfterBlobReactionTimeRangeSize = 0.2f;
  GlobalDifficultyParameter minAfterMonsterReactionTime;
  GlobalDifficultyParameter maxAfterMonsterReactionTime;
  float minAfterMonsterReactionTimeRangeSize = 0.6f;
  GlobalDifficultyParameter blobsPercentOutOfTotalEntities;
  /// The group size; from the service locator on first use.
  engine::Ref<StageSettingsModel> stageSettingsModel;

  /// The level of a stage: (n / G) / (maxDifficultyAtStage / G), integer divisions inside.
  float DifficultyLevel(int stageNumber);
  /// New figures for a generated stage (never a multiple of the group size); a number
  /// that is one, or a distribution too short for its position, is a std::out_of_range
  /// naming the stage.
  StageDifficultyModel GetDifficultyModelForStage(int stageNumber);

  /// Rejects a maxDifficultyAtStage below 1 and negative range widths.
  void OnLoaded(engine::DataReader& reader) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  int GroupSize();
};

}  // namespace Zorvo
