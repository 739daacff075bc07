/*
 * Drives the start-up of the game and forwards pause, quit and scene events to a list of assets.
 * OnCreate settles on one surviving controller per world and loads the saved state; StartUp then
 * takes the assets through two passes and either starts the scene load or finishes at once. A
 * later copy drops its list and uses its own StartUp to tell the survivor that the game scene is
 * there. OnGameSceneLoaded finally opens the gate for queued actions.
 */
#include "core/lifecycle/GameController.h"

#include "core/lifecycle/SingletonsContainer.h"
#include "core/loading/Loading.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/device/Application.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

struct ControllerState {
  engine::Ref<GameController> _instance;
  bool isGameLoaded = false;
};

ControllerState& State() {
  static engine::PerWorld<ControllerState> state;
  return *state;
}

}  // namespace

engine::Ref<GameController> GameController::Instance() {
  ControllerState& s = State();
  if (!s._instance) {
    // Covers a request made before the engine ran the component's creation step; OnCreate fills
    // the reference returned below.
    if (auto found = engine::World::Current().FindObjectOfType<GameController>()) found->OnCreate();
  }
  return s._instance;
}

bool GameController::IsGameLoaded() { return State().isGameLoaded; }

// Actions queued before the game is loaded are kept and run in order at the first update
// afterwards.
void GameController::ExecuteOnUpdate(std::function<void()> action) { tasksForUpdate.push_back(std::move(action)); }

void GameController::ExecuteOnFixedUpdate(std::function<void()> action) {
  tasksForFixedUpdate.push_back(std::move(action));
}

void GameController::OnCreate() {
  ControllerState& s = State();
  if (serviceLocator) serviceLocator->Init();
  // Cleared for a second copy as well, so the queues stand still until that copy's StartUp hands
  // over to the survivor.
  s.isGameLoaded = false;
  if (!s._instance) {
    s._instance = engine::Ref<GameController>(this);
    SingletonsContainer::MakeSingleton(transform());
  } else if (s._instance.Get() != this) {
    // The missing list marks this copy as the duplicate: StartUp takes the hand-over branch, and
    // OnPause and OnQuit do nothing.
    assets.reset();
    return;
  }
  if (!GameState::IsInitialized()) GameStateManager::Load();
  engine::Application::SetTargetFrameRate(targetFrameRate);
}

void GameController::OnStart() { StartRoutine(StartUp()); }

engine::Routine GameController::StartUp() {
  if (!assets) {
    engine::Log::Info("GameController: the game scene's copy hands over");
    if (auto instance = State()._instance) instance->OnGameSceneLoaded();
    sceneObject().RemoveComponent(*this);
    co_return;
  }
  double lastYield = engine::Time::realtimeSinceStartup();
  const std::size_t n = assets->size();
  // Each pass fills half the bar. With 4 assets the first reports 0.125 to 0.5 and the second
  // 0.625 to 1. An empty list makes this 0, but then neither loop divides by it.
  const float total = static_cast<float>(2 * n);

  engine::Log::Info("GameController: first start-up pass over " + std::to_string(n) + " assets");
  for (std::size_t i = 0; i < n; ++i) {
    (*assets)[i]->OnGameAwake();
    if (loadingScript) {
      loadingScript->OnLoadAssetsProgress(static_cast<float>(i + 1) / total);
      double now = engine::Time::realtimeSinceStartup();
      // Quick assets share a frame; the routine yields only once YIELD_INTERVAL has passed since
      // the last yield. Without a loading script it never yields, and both passes run in one go.
      if (now - lastYield >= YIELD_INTERVAL) {
        lastYield = now;
        co_await engine::EndOfFrame{};
      }
    }
  }
  engine::Log::Info("GameController: second start-up pass over " + std::to_string(n) + " assets");
  // Starts only after every asset has finished OnGameAwake, so OnGameLateAwake can rely on what
  // the others set up there, such as their AssetSingleton instance.
  for (std::size_t i = 0; i < n; ++i) {
    (*assets)[i]->OnGameLateAwake();
    if (loadingScript) {
      loadingScript->OnLoadAssetsProgress(static_cast<float>(i + 1) / total + 0.5f);
      double now = engine::Time::realtimeSinceStartup();
      if (now - lastYield >= YIELD_INTERVAL) {
        lastYield = now;
        co_await engine::EndOfFrame{};
      }
    }
  }
  // With a loading script the game is not yet marked as loaded here; that waits for the hand-over
  // from a later copy.
  if (loadingScript)
    loadingScript->LoadScene();
  else
    OnGameSceneLoaded();
}

void GameController::OnGameSceneLoaded() {
  if (assets)
    for (auto& asset : *assets) asset->OnGameSceneLoaded();
  engine::World::Current().resources().UnloadUnusedAssets();
  engine::Log::Info("GameController: dispatching GameLoadedMessage");
  GlobalMessagesHub::Instance().Dispatch(*GameLoadedMessage::instance);
  // Set last, so IsGameLoaded is still false inside the asset hooks and the message handlers, and
  // actions they queue wait for a later update.
  State().isGameLoaded = true;
}

void GameController::RunQueue(std::vector<std::function<void()>>& queue, std::vector<std::function<void()>>& run) {
  if (queue.empty()) return;
  // The queue is emptied before the run: actions queued meanwhile wait for the next
  // frame, and a throw drops the rest of this run. The two buffers trade places so a
  // steady frame allocates nothing.
  run.clear();
  run.swap(queue);
  for (auto& action : run)
    if (action) action();
  run.clear();
}

void GameController::OnUpdate() {
  if (State().isGameLoaded) RunQueue(tasksForUpdate, runningUpdate_);
}

void GameController::OnPhysicsStep() {
  if (State().isGameLoaded) RunQueue(tasksForFixedUpdate, runningFixedUpdate_);
}

void GameController::OnPause(bool paused) {
  if (!assets) return;
  for (auto& asset : *assets) asset->OnGamePause(paused);
}

void GameController::OnQuit() {
  if (!assets) return;
  for (auto& asset : *assets) asset->OnGameQuit();
}

void GameController::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("targetFrameRate", targetFrameRate);
  v("loadingScript", loadingScript);
  v("serviceLocator", serviceLocator);
  v("assets", assets);
}

ENGINE_REGISTER_TYPE(GameController, "Zorvo.GameController");

}  // namespace Zorvo
