/*
 * Carries out the common start-up steps of a game scene and relays application pauses to
 * subscribers. OnCreate publishes the instance; later the derived engine calls BaseStart, which
 * resets time, prepares a first visit and schedules the opening of the gate. The focus events live
 * outside the component, one per world, so handlers can subscribe without an Engine instance.
 */
#include "gameplay/startup/Engine.h"

#include <exception>
#include <stdexcept>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/GameInitialization.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/time/Time.h"
#include "gameplay/time/TimeManager.h"
#include "monetisation/currency/CurrencyManager.h"
#include "social/facebook/FacebookController.h"
#include "ui/menus/UIManager.h"

ENGINE_REGISTER_TYPE(Zorvo::Engine, "Zorvo.Engine");

namespace Zorvo {
namespace {

engine::Subscription SubscribeWhileAlive(engine::Event<>& event, engine::Component& subscriber,
                                         std::function<void()> handler) {
  // The wrapper holds a reference to the component and tests it at each raise, so a handler whose
  // component was destroyed is skipped even while its token still exists.
  return event.Subscribe([owner = engine::Ref<engine::Component>(&subscriber), handler = std::move(handler)] {
    if (owner) handler();
  });
}

}  // namespace

engine::PerWorldRef<Engine> Engine::instance;

engine::Event<>& Engine::OnLostFocusEvent() {
  // A function-local static is built on the first call, so the event exists however early
  // something subscribes.
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Event<>& Engine::OnRegainedFocusEvent() {
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Subscription Engine::SubscribeOnLostFocus(engine::Component& subscriber, std::function<void()> handler) {
  return SubscribeWhileAlive(OnLostFocusEvent(), subscriber, std::move(handler));
}

engine::Subscription Engine::SubscribeOnRegainedFocus(engine::Component& subscriber, std::function<void()> handler) {
  return SubscribeWhileAlive(OnRegainedFocusEvent(), subscriber, std::move(handler));
}

void Engine::OnCreate() { instance = engine::Ref<Engine>(this); }

void Engine::BaseStart() {
  if (canPauseGame) {
    // The manager is required only when canPauseGame is set; a scene that cannot pause may do
    // without one.
    if (!TimeManager::instance) throw std::logic_error("Engine.BaseStart: the scene has no TimeManager");
    TimeManager::instance->SetTimeScale(1);
  }
  if (IsFirstVisit()) {
    CurrencyManager::SetInitialBalances();
    // A UIManager is needed only if there is a menu to show. The starting balances are set either
    // way.
    if (!UIManager::IsNoneMenu(specialMenuForFirstVisit)) {
      if (!UIManager::instance) throw std::logic_error("Engine.BaseStart: the scene has no UIManager");
      UIManager::instance->currentMenu = specialMenuForFirstVisit;
    }
  }
  engine::Ref<GameController> controller = GameController::Instance();
  if (!controller) throw std::logic_error("Engine.BaseStart: there is no GameController");
  // The gate opens on the controller's update and not here, so actions queued until then run after
  // the remaining start-up steps.
  controller->ExecuteOnUpdate(&Engine::NotifyGameInitialized);
  // Sent only when the game state marks a new version; version 1.2 would be logged as "v1.2".
  if (GameState::Instance().NewVersion) FacebookController::LogEvent("v" + CurrentBundleVersion::version);
}

void Engine::NotifyGameInitialized() { GameInitialization::NotifyGameInitialized(); }

void Engine::ExecuteWhenOrIfGameInitialized(std::function<void()> action) {
  GameInitialization::ExecuteWhenOrIfGameInitialized(std::move(action));
}

bool Engine::IsFirstVisit() { return GameInitialization::IsFirstVisit(); }

// The exact comparison works for transitions too: TimeManager snaps to its target once within
// 0.001, so a fade to 0 ends at exactly 0. Until then the game does not count as paused.
bool Engine::IsPaused() const { return engine::Time::timeScale() == 0; }

void Engine::OnPause(bool pausing) {
  // Binds a reference to one of the two shared events, so the handlers called are those of the
  // event itself.
  engine::Event<>& event = pausing ? OnLostFocusEvent() : OnRegainedFocusEvent();
  if (event.HasHandlers()) event.Invoke();
}

void Engine::LockOrientation() { engine::Screen::LockOrientation(); }

void Engine::AllowAutorotateToLandscapeOrientations() { engine::Screen::AllowAutorotateToLandscapeOrientations(); }

void Engine::AllowAutorotateToPortraitOrientations() { engine::Screen::AllowAutorotateToPortraitOrientations(); }

void Engine::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("specialMenuForFirstVisit", specialMenuForFirstVisit);
  v("canPauseGame", canPauseGame);
}

}  // namespace Zorvo
