/*
 * Forwards the recording bridge's events to per-world events that the UI can subscribe to, and
 * updates the shared recording state before each start or stop is announced. A broadcast start
 * clears the pause, stamps the time, fetches the indicator, resets its timer and draws it; a
 * broadcast end hides the indicator and clears the pause again. A plain recording touches only the
 * start time. The relays exist between OnCreate and OnDestroy, while the state belongs to the
 * world.
 */
#include "ui/recording/ReplayKitManager.h"

#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "social/recording/ReplayKitBridge.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {
namespace {

engine::PerWorldEvent<bool> permissionsGranted;
engine::PerWorldEvent<> startBroadcasting, stopBroadcasting, startRecording, stopRecording;

struct RecordingState {
  float startTime = 0;
  engine::Ref<engine::SceneObject> indicator;
  bool paused = false;
  engine::Ref<CountUpText> timer;
};
engine::PerWorld<RecordingState> recording;

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

}  // namespace

engine::Event<bool>& ReplayKitManager::OnPermissionsGranted() { return permissionsGranted; }
engine::Event<>& ReplayKitManager::OnStartBroadcastingEvent() { return startBroadcasting; }
engine::Event<>& ReplayKitManager::OnStopBroadcastingEvent() { return stopBroadcasting; }
engine::Event<>& ReplayKitManager::OnStartRecordingEvent() { return startRecording; }
engine::Event<>& ReplayKitManager::OnStopRecordingEvent() { return stopRecording; }

float ReplayKitManager::RecordingStartTime() { return recording->startTime; }

engine::Ref<engine::SceneObject> ReplayKitManager::RecordingIndicator() { return recording->indicator; }

bool ReplayKitManager::IsBroadcastingPaused() { return recording->paused; }

void ReplayKitManager::SetBroadcastingPaused(bool paused) {
  recording->paused = paused;
  if (engine::Ref<CountUpText> timer = RecordingTimer()) timer->PauseTimer(paused);
}

// Searches below the indicator, inactive objects included, only while no timer is cached. The
// result is unset until an indicator with such a timer exists, so callers test it before use.
engine::Ref<CountUpText> ReplayKitManager::RecordingTimer() {
  if (!recording->timer && recording->indicator) {
    auto timers = recording->indicator->GetComponentsInChildren<CountUpText>(true);
    if (!timers.empty()) recording->timer = timers.front();
  }
  return recording->timer;
}

void ReplayKitManager::OnCreate() {
  ZorvoBehaviour::OnCreate();
  relays_[0] = ReplayKitBridge::OnStartBroadcastingEvent().Subscribe([] { BroadcastBegan(); });
  relays_[1] = ReplayKitBridge::OnStopBroadcastingEvent().Subscribe([] { BroadcastEnded(); });
  // A broadcast that fails ends by the same path as a normal stop, so listeners have a single stop
  // event to handle.
  relays_[2] = ReplayKitBridge::OnFinishedBroadcastingWithErrorEvent().Subscribe([] { BroadcastEnded(); });
  relays_[3] = ReplayKitBridge::OnPermissionsGrantedEvent().Subscribe(
      [](bool granted) { OnPermissionsGranted().Invoke(granted); });
  relays_[4] = ReplayKitBridge::OnStartRecordingEvent().Subscribe([] {
    // Stamped before the event goes out, so a handler that reads RecordingStartTime gets the new
    // start.
    recording->startTime = Now();
    OnStartRecordingEvent().Invoke();
  });
  relays_[5] = ReplayKitBridge::OnStopRecordingEvent().Subscribe([] { OnStopRecordingEvent().Invoke(); });
}

void ReplayKitManager::OnDestroy() {
  for (engine::Subscription& relay : relays_) relay.Unsubscribe();
}

void ReplayKitManager::BroadcastBegan() {
  // At the first broadcast there is no timer yet and this only clears the flag; later it also
  // resumes the cached timer.
  SetBroadcastingPaused(false);
  recording->startTime = Now();
  if (engine::Ref<UIManager> manager = UIManager::instance)
    recording->indicator = manager->GetTemplate("Gui", "RecordingIndicator", true);
  // Must follow the fetch of the indicator, because the first lookup can find the timer only below
  // it.
  if (engine::Ref<CountUpText> timer = RecordingTimer()) timer->ResetCounter();
  if (recording->indicator) ZorvoMenu::DrawUI(*recording->indicator, false, false);
  OnStartBroadcastingEvent().Invoke();
}

void ReplayKitManager::BroadcastEnded() {
  // The indicator is hidden but its reference is kept, so RecordingIndicator still returns it
  // afterwards.
  if (recording->indicator) recording->indicator->SetActive(false);
  SetBroadcastingPaused(false);
  OnStopBroadcastingEvent().Invoke();
}

ENGINE_REGISTER_TYPE(ReplayKitManager, "Zorvo.ReplayKitManager");

}  // namespace Zorvo
