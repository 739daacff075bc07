#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/maths/MathsUtils.h"
#include "core/lifecycle/ZorvoAsset.h"
#include "core/models/ITextModel.h"
#include "engine/core/Ref.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/spawning/SpawningModel.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

class StageSettingsModel;

/// The difficulty figures of one stage: how long it should last, the reaction times the
/// player gets after each friendly blob and after each monster (seconds, drawn per entity
/// from the ranges), and the share of friendly blobs among its entities.
struct StageDifficultyModel {
  float desiredStageTime = 10;
  MathsUtils::FloatRange afterBlobReactionTime;
  MathsUtils::FloatRange afterMonsterReactionTime;
  float blobsPercentOutOfTotalEntities = 0.2f;

  float DesiredStageTime() const { return desiredStageTime; }
  void SetDesiredStageTime(float v) { desiredStageTime = v; }
  MathsUtils::FloatRange AfterBlobReactionTime() const { return afterBlobReactionTime; }
  void SetAfterBlobReactionTime(MathsUtils::FloatRange v) { afterBlobReactionTime = v; }
  MathsUtils::FloatRange AfterMonsterReactionTime() const { return afterMonsterReactionTime; }
  void SetAfterMonsterReactionTime(MathsUtils::FloatRange v) { afterMonsterReactionTime = v; }
  float BlobsPercentOutOfTotalEntities() const { return blobsPercentOutOfTotalEntities; }
  void SetBlobsPercentOutOfTotalEntities(float v) { blobsPercentOutOfTotalEntities = v; }

  /// ceil(desired time ÷ lerp(mean after-monster time, mean after-blob time, blob share));
  /// 0 when the mean gap is not positive or the result is not a finite count.
  int CalculateEntitiesInStage() const;
  /// Why a stage with these figures cannot be played (no entity, or no positive gap), or nothing.
  std::optional<std::string> Problem() const;
  void Fields(engine::FieldVisitor& v);
};

/// The current stage of a run (the one registered with the service locator) or a stage
/// template (first-time, fixed and boss stages) whose values are copied into it. Read by
/// the spawning, the continue rule, the analytics and the user interface.
class StageModel : public ZorvoAsset, public ITextModel, public IProgressModel {
 public:
  /// Build new spawn points for this stage; false keeps the template's points.
  bool GenerateRandomSpawnPoints = true;
  /// Monsters of this stage may carry coins.
  bool ShouldSpawnCoinMonsters = true;
  /// Use coinMonsterChanceInStage instead of the settings' chance.
  bool overrideCoinMonsterChance = false;
  float coinMonsterChanceInStage = 1;
  /// The current stage number; 0 during the first-time stages.
  int StageNumber = 0;
  /// The one monster kind of the stage; its name is reported to analytics.
  engine::Ref<EntityTypeModel> MonsterType;
  StageDifficultyModel DifficultyModel;
  /// Spawn and target points (placed by the spawning).
  std::vector<SpawningPointModel> SpawningPoints;
  /// The timed entities of the stage (built by the spawning; not authored).
  std::vector<SpawningSequenceEntry> SpawningSequence;
  /// Sequence entries not yet dealt with.
  int EntitiesLeftInStage = 0;
  /// Taken from the service locator on first use.
  engine::Ref<StageSettingsModel> stageSettingsModel;

  /// Copies the template's flags, coin chance, monster kind, difficulty, points and
  /// sequence; the stage number and the entities left stay.
  void Set(const StageModel& other);
  /// Every sequence entry not done; the entities left are the sequence's length.
  void ResetStage();
  /// Whether the next monster carries a coin (no draw when the stage spawns none).
  bool ShouldSpawnCoinMonsterNow();

  int TotalEntitesInStage() const { return static_cast<int>(SpawningSequence.size()); }
  int EntitiesHandledInStage() const { return TotalEntitesInStage() - EntitiesLeftInStage; }
  /// (StageNumber - 1) remainder the group size, with the dividend's sign (-1 for stage 0).
  int StageInGroupIndex();

  /// 0 stage number, 1 handled, 2 total, 3 left; others empty.
  std::string GetText(int index) override;
  /// 1 handled ÷ total, 0 left ÷ total; others 0 (and 0 for a stage without entities).
  float GetProgress(int index) override;

  /// Why this stage, as a template, cannot be played (no monster kind, no entity, or preset
  /// points lacking a kind the stage needs), or nothing.
  std::optional<std::string> TemplateProblem() const;

  void Fields(engine::FieldVisitor& v) override;

 private:
  StageSettingsModel& Settings();
};

}  // namespace Zorvo
