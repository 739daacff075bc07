#pragma once

#include <cmath>

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"
#include "services/maths/MathsUtils.h"

namespace Zorvo {

/// The difficulty figures of one stage: how long it should last, the reaction times the
/// player gets after each friendly blob and after each monster (seconds, drawn per entity
/// from the ranges), and the share of friendly blobs among its entities.
struct StageDifficultyModel {
  float desiredStageTime = 10;
  MathsUtils::FloatRange afterBlobReactionTime;
  MathsUtils::FloatRange afterMonsterReactionTime;
  float blobsPercentOutOfTotalEntities = 0.2f;

  /// ceil(desired time ÷ lerp(mean after-monster time, mean after-blob time, blob share)).
  int CalculateEntitiesInStage() const;
  void Fields(engine::FieldVisitor& v);
};

/// The current stage of a run (the one registered with the service locator) or a stage
/// template. This form holds what the shop, the advertising rules and the analytics read;
/// the run completes it.
class StageModel : public ZorvoAsset {
 public:
  /// The current stage number; 0 during the first-time stages.
  int StageNumber = 0;
  /// The stage's monster kind; its name is reported to analytics.
  engine::Ref<ZorvoAsset> MonsterType;
  StageDifficultyModel DifficultyModel;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
