#include "gameplay/run/StageModel.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

int StageDifficultyModel::CalculateEntitiesInStage() const {
  const float monster = (afterMonsterReactionTime.min + afterMonsterReactionTime.max) / 2;
  const float blob = (afterBlobReactionTime.min + afterBlobReactionTime.max) / 2;
  const float perEntity = monster + (blob - monster) * blobsPercentOutOfTotalEntities;
  return static_cast<int>(std::ceil(desiredStageTime / perEntity));
}

void StageDifficultyModel::Fields(engine::FieldVisitor& v) {
  v("desiredStageTime", desiredStageTime);
  v("afterBlobReactionTime", afterBlobReactionTime);
  v("afterMonsterReactionTime", afterMonsterReactionTime);
  v("blobsPercentOutOfTotalEntities", blobsPercentOutOfTotalEntities);
}

void StageModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("StageNumber", StageNumber);
  v("MonsterType", MonsterType);
  v("DifficultyModel", DifficultyModel);
}

ENGINE_REGISTER_TYPE(StageModel, "Zorvo.StageModel");

}  // namespace Zorvo
