/*
 * Drives the order of stages from two hub messages: a start request opens a group, an advance
 * request moves on after a stage. Both paths end in SetupAndStartStage, which fills the one shared
 * StageModel in place and then dispatches the start message. GameState's MaxStage works as the
 * mode switch: while it is 0 the first-time stages are walked by FtueStageIndex, afterwards
 * StageNumber decides. OnGameAwake has to run before any message is handled, because it fetches
 * the models that the other methods dereference.
 */
#include "gameplay/stages/StageGroupController.h"

#include <stdexcept>

#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/bosses/BossMonsterModel.h"
#include "gameplay/difficulty/GlobalDifficultyModel.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/glue/GameBI.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/run/StageModel.h"
#include "gameplay/stages/StageSettingsModel.h"

namespace Zorvo {

std::string StageGroupModel::GetText(int) { return BossModel ? BossModel->Name() : std::string(); }

engine::Color StageGroupModel::GetColor(int) { return BossModel ? BossModel->bossColor : engine::Color(); }

void StageGroupModel::Fields(engine::FieldVisitor& v) { ZorvoAsset::Fields(v); }

void StageGroupController::OnGameAwake() {
  currentStageModel = ServiceLocator::Get<StageModel>();
  stageSettings = ServiceLocator::Get<StageSettingsModel>();
  difficultyModel = ServiceLocator::Get<GlobalDifficultyModel>();
  entitiesModel = ServiceLocator::Get<EntitiesModel>();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestStartStageGroupMessage>(this);
  hub.Subscribe<RequestAdvanceStageMessage>(this);
  subscribed_ = true;
  // The first-time sequence restarts from its first stage at each start-up, whatever value the
  // model asset held.
  model->FtueStageIndex = 0;
}

StageGroupController::~StageGroupController() {
  // Without OnGameAwake nothing was subscribed, so the hub is not touched at all.
  if (!subscribed_) return;
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Unsubscribe<RequestStartStageGroupMessage>(this);
  hub.Unsubscribe<RequestAdvanceStageMessage>(this);
}

void StageGroupController::OnMessage(const Message& message) {
  if (message.Is<RequestStartStageGroupMessage>())
    StartGroup();
  else if (message.Is<RequestAdvanceStageMessage>())
    AdvanceStage();
}

bool StageGroupController::IsBossStage() const {
  // With groups of 5 this holds for stages 5, 10 and 15. It also holds for 0, the number used
  // during first-time stages, so both callers test MaxStage before asking.
  return currentStageModel->StageNumber % stageSettings->stagesInGroup == 0;
}

void StageGroupController::StartGroup() {
  // Integer division: a run at stage number 0 gets group 0, and after the boss of stage 5 the
  // group is 5 / 5 = 1. The boss drawn from it stays in the model until the next StartGroup, so
  // the later boss stage finds the same one.
  model->Index = currentStageModel->StageNumber / stageSettings->stagesInGroup;
  model->BossModel = BossMonsterModel::GetRandomBossModel(model->Index);
  currentStageModel->StageNumber += 1;
  SetupAndStartStage();
}

void StageGroupController::SetupAndStartStage() {
  StageModel& stage = *currentStageModel;
  GameState& state = GameState::Instance();
  if (state.MaxStage == 0) {
    // Undoes the increment made by StartGroup: first-time stages are not numbered.
    stage.StageNumber = 0;
    engine::Ref<StageModel> ftue = stageSettings->GetFtueStageModel(model->FtueStageIndex);
    if (!ftue) {
      // Every first-time stage was cleared: from now on the player plays numbered stages.
      state.MaxStage = 1;
      GameStateManager::Save();
      stage.StageNumber = 1;
      // Recurses once only: MaxStage is now 1, so the second pass takes the numbered branches. The
      // boss drawn before the first-time stages serves this group.
      SetupAndStartStage();
      return;
    }
    stage.Set(*ftue);
  } else if (IsBossStage()) {
    engine::Ref<BossMonsterModel> boss = model->BossModel;
    if (!boss || !boss->bossStageModel)
      throw std::logic_error("StageGroupController: stage " + std::to_string(stage.StageNumber) +
                             " is a boss stage and its boss has no bossStageModel");
    stage.Set(*boss->bossStageModel);
  } else if (engine::Ref<StageModel> fixed = stageSettings->GetFixedStageModel(stage.StageNumber)) {
    stage.Set(*fixed);
  } else {
    // No template applies, for example stage 7 with an unset entry, so the stage is built from the
    // normal monster type and the difficulty for its number.
    stage.MonsterType = EntitiesModel::TypeOf(entitiesModel->normalMonsterTemplate);
    stage.DifficultyModel = difficultyModel->GetDifficultyModelForStage(stage.StageNumber);
    stage.GenerateRandomSpawnPoints = true;
    stage.ShouldSpawnCoinMonsters = true;
  }
  GlobalMessagesHub::Instance().Dispatch(RequestStartStageMessage::instance);
  GameBI::ReportGameEvent("StageStarted", stage, nullptr);
}

void StageGroupController::AdvanceStage() {
  if (GameState::Instance().MaxStage == 0) {
    model->FtueStageIndex += 1;
    SetupAndStartStage();
  } else if (IsBossStage()) {
    // Sent before StartGroup, which replaces BossModel with the next group's boss.
    GlobalMessagesHub::Instance().Dispatch(BossDefeatedMessage(model->BossModel));
    StartGroup();
  } else {
    currentStageModel->StageNumber += 1;
    SetupAndStartStage();
  }
}

void StageGroupController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("model", model);
}

ENGINE_REGISTER_TYPE(StageGroupModel, "Zorvo.StageGroupModel");
ENGINE_REGISTER_TYPE(StageGroupController, "Zorvo.StageGroupController");

}  // namespace Zorvo
