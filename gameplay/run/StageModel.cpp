/*
 * Holds the figures of one stage, works out how many entities fill its time, and checks whether a
 * template can be played. A template's values are copied into the current stage with Set, and
 * ResetStage then recounts the entities from the sequence. Progress and text are derived from the
 * sequence's length and the number left, so those two have to agree. Group size and the usual coin
 * chance come from shared settings fetched on first need.
 */
#include "gameplay/run/StageModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/random/RandomUtils.h"
#include "core/lifecycle/ServiceLocator.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/stages/StageSettingsModel.h"

namespace Zorvo {

// Works with the middle of each reaction range. With a monster mean of 2 seconds, a blob mean of 1
// and a blob share of 0.2, an entity takes 1.8 seconds on average, so a 10 second stage gets
// ceil(5.56) = 6 entities.
int StageDifficultyModel::CalculateEntitiesInStage() const {
  const float monster = (afterMonsterReactionTime.min + afterMonsterReactionTime.max) / 2;
  const float blob = (afterBlobReactionTime.min + afterBlobReactionTime.max) / 2;
  const float perEntity = MathsUtils::FloatRange{monster, blob}.Lerp(blobsPercentOutOfTotalEntities);
  // The negated test also catches NaN, and it keeps the division below away from 0.
  if (!(perEntity > 0)) return 0;
  const double count = std::ceil(static_cast<double>(desiredStageTime) / perEntity);
  // Checked while still a double, because converting a value outside the range of int is
  // undefined.
  if (!std::isfinite(count) || count < 0 || count > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(count);
}

// Tests the mean time separately because CalculateEntitiesInStage returns 0 for several causes,
// and the author of a template needs to know which figure to change.
std::optional<std::string> StageDifficultyModel::Problem() const {
  const float monster = (afterMonsterReactionTime.min + afterMonsterReactionTime.max) / 2;
  const float blob = (afterBlobReactionTime.min + afterBlobReactionTime.max) / 2;
  if (!(MathsUtils::FloatRange{monster, blob}.Lerp(blobsPercentOutOfTotalEntities) > 0))
    return "the mean reaction time is not above 0 seconds, so the stage has no entity count";
  if (CalculateEntitiesInStage() < 1) return "the stage has no entities (desiredStageTime must be above 0)";
  return std::nullopt;
}

void StageDifficultyModel::Fields(engine::FieldVisitor& v) {
  v("desiredStageTime", desiredStageTime);
  v("afterBlobReactionTime", afterBlobReactionTime);
  v("afterMonsterReactionTime", afterMonsterReactionTime);
  v("blobsPercentOutOfTotalEntities", blobsPercentOutOfTotalEntities);
}

// The result is dereferenced at once, so the settings must be registered before the first call.
StageSettingsModel& StageModel::Settings() {
  if (!stageSettingsModel) stageSettingsModel = ServiceLocator::Get<StageSettingsModel>();
  return *stageSettingsModel;
}

// The sequence is copied by value, so IsDone marks set on this stage do not reach the template.
// EntitiesLeftInStage keeps its old value until ResetStage recounts it.
void StageModel::Set(const StageModel& other) {
  GenerateRandomSpawnPoints = other.GenerateRandomSpawnPoints;
  ShouldSpawnCoinMonsters = other.ShouldSpawnCoinMonsters;
  overrideCoinMonsterChance = other.overrideCoinMonsterChance;
  coinMonsterChanceInStage = other.coinMonsterChanceInStage;
  MonsterType = other.MonsterType;
  DifficultyModel = other.DifficultyModel;
  SpawningPoints = other.SpawningPoints;
  SpawningSequence = other.SpawningSequence;
}

void StageModel::ResetStage() {
  EntitiesLeftInStage = TotalEntitesInStage();
  for (auto& entry : SpawningSequence) entry.IsDone = false;
}

bool StageModel::ShouldSpawnCoinMonsterNow() {
  if (!ShouldSpawnCoinMonsters) return false;
  // The shared settings are consulted only when the stage does not override the chance.
  const float chance = overrideCoinMonsterChance ? coinMonsterChanceInStage : Settings().coinMonsterChance;
  return RandomUtils::RandBool(chance);
}

// With 5 stages in a group, stage 6 gives 0 and stage 7 gives 1. The group size must not be 0,
// since it is the divisor.
int StageModel::StageInGroupIndex() { return (StageNumber - 1) % Settings().stagesInGroup; }

std::string StageModel::GetText(int index) {
  switch (index) {
    case 0: return std::to_string(StageNumber);
    case 1: return std::to_string(EntitiesHandledInStage());
    case 2: return std::to_string(TotalEntitesInStage());
    case 3: return std::to_string(EntitiesLeftInStage);
    default: return {};
  }
}

float StageModel::GetProgress(int index) {
  const float total = static_cast<float>(TotalEntitesInStage());
  // Avoids dividing by zero before a sequence has been built. With 10 entries and 4 left, index 0
  // gives 0.4 and index 1 gives 0.6.
  if (total <= 0) return 0;
  if (index == 1) return static_cast<float>(EntitiesHandledInStage()) / total;
  if (index == 0) return static_cast<float>(EntitiesLeftInStage) / total;
  return 0;
}

// Reports only the first problem found. Preset points are checked last, and not at all when the
// stage generates its own.
std::optional<std::string> StageModel::TemplateProblem() const {
  if (!MonsterType) return "MonsterType: a stage needs a monster kind";
  if (auto problem = DifficultyModel.Problem()) return "DifficultyModel: " + *problem;
  if (GenerateRandomSpawnPoints) return std::nullopt;
  const bool monsters = std::any_of(SpawningPoints.begin(), SpawningPoints.end(),
                                    [](const SpawningPointModel& p) { return !p.IsSpawningBlobs; });
  const bool blobs = std::any_of(SpawningPoints.begin(), SpawningPoints.end(),
                                 [](const SpawningPointModel& p) { return p.IsSpawningBlobs; });
  if (!monsters) return "SpawningPoints: preset points need at least one monster point";
  // A blob share of 0 needs no blob point, whereas a monster point is required whatever the share.
  if (!blobs && DifficultyModel.blobsPercentOutOfTotalEntities > 0)
    return "SpawningPoints: a stage with friendly blobs needs at least one blob point";
  return std::nullopt;
}

// SpawningSequence, EntitiesLeftInStage and the settings reference are left out because they are
// filled in at run time.
void StageModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("GenerateRandomSpawnPoints", GenerateRandomSpawnPoints);
  v("ShouldSpawnCoinMonsters", ShouldSpawnCoinMonsters);
  v("overrideCoinMonsterChance", overrideCoinMonsterChance);
  v("coinMonsterChanceInStage", coinMonsterChanceInStage);
  v("StageNumber", StageNumber);
  v("MonsterType", MonsterType);
  v("DifficultyModel", DifficultyModel);
  v("SpawningPoints", SpawningPoints);
}

ENGINE_REGISTER_TYPE(StageModel, "Zorvo.StageModel");

}  // namespace Zorvo
