/*
 * Drives a run from start to game over in response to messages from the global hub, and writes the
 * results to the shared run model. Start-up fetches the models and subscribes, so it has to come
 * before the first request. Starting a run resets the per-run state and asks for the first stage
 * group; game over stops the run, raises the saved records and reports the results. In between,
 * each finished entity raises a count at once, while the message about it is queued.
 */
#include "gameplay/run/GameRunController.h"

#include <cmath>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/entities/EntitiesController.h"
#include "gameplay/glue/GameBI.h"
#include "gameplay/glue/GameEngine.h"
#include "gameplay/run/GameRunModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/run/StageModel.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {
namespace {

// Without a UI manager this does nothing, and the run's logic carries on without menus.
void ToggleTo(const char* menu) {
  if (UIManager::instance) UIManager::instance->ToggleMenu(menu, nullptr, false);
}

float Now() { return static_cast<float>(engine::Time::time()); }

}  // namespace

void GameRunController::OnGameAwake() {
  gameRunModel = ServiceLocator::Get<GameRunModel>();
  currentStageModel = ServiceLocator::Get<StageModel>();
  gameRunModel->IsGameRunning = false;
  // The callback tests this reference before using it, so a notice that arrives when the
  // controller can no longer be reached is dropped.
  engine::Ref<GameRunController> self(this);
  doneWithEntity_ = EntitiesController::OnDoneWithEntity().Subscribe([self](EntityController& entity) {
    if (self) self->OnDoneWithEntity(entity);
  });
  // One action, made once: it runs at the life-cycle controller's next queue run.
  sendEntityHandled_ = [] { GlobalMessagesHub::Instance().Dispatch(EntityHandledMessage::instance); };
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestStartGameMessage>(this);
  hub.Subscribe<RequestContinueStageMessage>(this);
  hub.Subscribe<RequestGameOverMessage>(this);
  hub.Subscribe<MainBlobEatenByMonsterMessage>(this);
  hub.Subscribe<MainBlobShotBlobMessage>(this);
  // Replaces the value that Fields exposes, so runs start at stage 1 unless this is changed after
  // start-up.
  startFromStageNumber = 1;
}

// The two loss messages only stop the run. Results are recorded on the separate game-over request,
// which leaves room for a continue in between.
void GameRunController::OnMessage(const Message& message) {
  if (message.Is<RequestStartGameMessage>())
    StartGame();
  else if (message.Is<RequestContinueStageMessage>())
    ContinueGame();
  else if (message.Is<RequestGameOverMessage>())
    GameOver();
  else if (message.Is<MainBlobEatenByMonsterMessage>() || message.Is<MainBlobShotBlobMessage>())
    gameRunModel->IsGameRunning = false;
}

void GameRunController::StartGame() {
  // The moment where nothing is on the field; this runtime has no collector to ask.
  gameOverInRun_ = false;
  gameRunModel->EntitiesHandled = 0;
  // One below the starting stage: a start value of 1 gives 0 here. The counters are set before the
  // stage group request goes out, so its handlers find the new run's values.
  currentStageModel->StageNumber = startFromStageNumber - 1;
  GlobalMessagesHub::Instance().Dispatch(RequestStartStageGroupMessage::instance);
  ToggleTo("GameGuiMenu");
  gameRunModel->StartTime = Now();
  GameState::SetGames(GameState::Games() + 1);
  // Set before GameStartedMessage is sent, so that its handlers see a running game.
  gameRunModel->IsGameRunning = true;
  GlobalMessagesHub::Instance().Dispatch(GameStartedMessage());
  GameBI::ReportGameEvent("GameStarted", *currentStageModel, nullptr);
}

// Leaves EntitiesHandled and StartTime alone, so the final results also cover the part of the run
// before the continue.
void GameRunController::ContinueGame() {
  gameRunModel->IsGameRunning = true;
  ToggleTo("GameGuiMenu");
  GameBI::ReportGameEvent("GameContinued", *currentStageModel, nullptr);
}

void GameRunController::GameOver() {
  if (gameOverInRun_) {
    // One game-over menu, one interstitial decision and one "GameOver" event per run.
    engine::Log::Warning("GameRunController: a second game over in the same run was ignored");
    BI::Error("GameRun", "a second game over was requested in the same run");
    return;
  }
  gameOverInRun_ = true;
  GameRunModel& run = *gameRunModel;
  run.IsGameRunning = false;
  run.HighScoreUpdated = false;
  if (run.MaxEntitiesHandled() < run.EntitiesHandled) run.SetMaxEntitiesHandled(run.EntitiesHandled);
  // Read before SetMaxStage overwrites it, because the analytics record below sends the old best
  // as lastLevel. With a best of 4 and stage 6 reached, 6 is stored and 4 is reported. Equalling
  // the best changes nothing.
  const int previousBest = run.MaxStage();
  const int stage = currentStageModel->StageNumber;
  if (previousBest < stage) {
    run.SetMaxStage(stage);
    run.HighScoreUpdated = true;
  }
  if (run.HighScoreUpdated) {
    GameStateManager::Save();
    if (GameEngine::instance) GameEngine::instance->PostScore();
  }
  ToggleTo("GameOverMenu");
  // Computed before GameOverMessage is dispatched, so its handlers can read the finished duration.
  run.LastGameDuration = Now() - run.StartTime;
  GlobalMessagesHub::Instance().Dispatch(GameOverMessage());
  BI::Record data = BI::GetDataObject();
  data->Set("lastLevel", engine::Json(previousBest));
  data->Set("score", engine::Json(run.EntitiesHandled));
  data->Set("time", engine::Json(static_cast<int>(std::floor(run.LastGameDuration))));
  GameBI::ReportGameEvent("GameOver", *currentStageModel, data);
}

// The count is raised before the message is queued, so handlers of EntityHandledMessage read a
// total that includes this entity. Without a life-cycle controller the entity is still counted,
// but no message is sent.
void GameRunController::OnDoneWithEntity(EntityController&) {
  gameRunModel->EntitiesHandled += 1;
  if (engine::Ref<GameController> controller = GameController::Instance())
    controller->ExecuteOnUpdate(sendEntityHandled_);
}

void GameRunController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("startFromStageNumber", startFromStageNumber);
}

ENGINE_REGISTER_TYPE(GameRunController, "Zorvo.GameRunController");

}  // namespace Zorvo
