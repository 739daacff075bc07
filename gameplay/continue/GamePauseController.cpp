/*
 * Turns pause and resume requests into matching changes to the popup, the time scale and the
 * music. Requests come in as hub messages, through the back key or from the application's pause
 * callback, and PauseGame acts only while the run model reports a running game. OnGameAwake has to
 * run first, because without that model PauseGame returns at once.
 */
#include "gameplay/continue/GamePauseController.h"

#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/run/GameRunModel.h"
#include "gameplay/time/TimeManager.h"
#include "services/audio/AudioManager.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {
namespace {

constexpr const char* PAUSE_POPUP = "PausePopup";

void SetTimeScale(float scale) {
  if (TimeManager::instance) TimeManager::instance->SetTimeScale(scale);
}

}  // namespace

void GamePauseController::OnGameAwake() {
  gameRunModel = ServiceLocator::Get<GameRunModel>();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestUnpauseGameMessage>(this);
  hub.Subscribe<RequestPauseGameMessage>(this);
  engine::Ref<GamePauseController> self(this);
  backButton_ = UIManager::OnBackButton().Subscribe([self](MutableBool& handled) {
    // Outside a running game the flag stays untouched, so this handler doesn't claim the key
    // press.
    if (!self || !self->gameRunModel || !self->gameRunModel->IsGameRunning) return;
    handled.value = true;
    self->PauseGame();
  });
}

void GamePauseController::OnGameSceneLoaded() {
  // Pausing sets the scale to 0 but leaves this copy alone, so UnpauseGame has a value to go back
  // to.
  if (TimeManager::instance) desiredTimeScale = TimeManager::instance->desiredTimeScale;
}

void GamePauseController::OnGamePause(bool paused) {
  // Coming back to the application doesn't resume the game; that waits for UnpauseGame.
  if (paused) PauseGame();
}

void GamePauseController::OnMessage(const Message& message) {
  if (message.Is<RequestPauseGameMessage>())
    PauseGame();
  else if (message.Is<RequestUnpauseGameMessage>())
    UnpauseGame();
}

void GamePauseController::PauseGame() {
  if (!gameRunModel || !gameRunModel->IsGameRunning) return;
  if (UIManager::instance) UIManager::instance->ShowPopup(PAUSE_POPUP, nullptr, false, false);
  SetTimeScale(0);
  AudioManager::PauseMusic();
}

void GamePauseController::UnpauseGame() {
  if (UIManager::instance && UIManager::instance->IsPopupShown(PAUSE_POPUP))
    UIManager::instance->HidePopup(PAUSE_POPUP, false);
  // Runs even when the popup wasn't up.
  SetTimeScale(desiredTimeScale);
  AudioManager::UnpauseMusic();
}

void GamePauseController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("desiredTimeScale", desiredTimeScale);
}

ENGINE_REGISTER_TYPE(GamePauseController, "Zorvo.GamePauseController");

}  // namespace Zorvo
