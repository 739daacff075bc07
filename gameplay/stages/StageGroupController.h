#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "core/models/ITextModel.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

class BossMonsterModel;
class EntitiesModel;
class GlobalDifficultyModel;
class StageModel;
class StageSettingsModel;

/// The current stage group: its number, its boss and the current first-time stage.
class StageGroupModel : public ZorvoAsset, public ITextModel, public IColorModel {
 public:
  /// The group number, 0 for stages 1 to 5.
  int Index = 0;
  /// The boss drawn for the group.
  engine::Ref<BossMonsterModel> BossModel;
  /// Index of the current first-time stage (in memory only).
  int FtueStageIndex = 0;

  /// The boss's display name, whatever the index (empty without a boss).
  std::string GetText(int index) override;
  /// The boss's colour, whatever the index (white without a boss).
  engine::Color GetColor(int index) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Chooses and sets up the stages of a run: first-time stages for a new player, then
/// numbered stages in groups, each group closed by its boss's stage; hand-made stages
/// where configured, else generated from the difficulty. Runs inside message dispatch.
/// Its subscriptions are made in the first start-up pass and end with the asset.
class StageGroupController : public ZorvoAsset, public IMessageHandler {
 public:
  /// Set in the asset.
  engine::Ref<StageGroupModel> model;
  /// From the service locator in the first start-up pass.
  engine::Ref<StageModel> currentStageModel;
  engine::Ref<StageSettingsModel> stageSettings;
  engine::Ref<GlobalDifficultyModel> difficultyModel;
  engine::Ref<EntitiesModel> entitiesModel;

  /// The current stage number is a multiple of the group size.
  bool IsBossStage() const;
  /// Draws the group's boss, moves to the next stage number and sets it up.
  void StartGroup();
  /// Copies or generates the current stage, then starts it and reports "StageStarted".
  void SetupAndStartStage();
  /// After a cleared stage: the next first-time stage, the boss's defeat and a new
  /// group, or the next stage.
  void AdvanceStage();

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  ~StageGroupController() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool subscribed_ = false;
};

}  // namespace Zorvo
