/*
 * Shows and switches the controls for broadcasting and screen recording. Two of the buttons
 * subscribe to broadcast events while enabled and redraw themselves or their panel when the state
 * changes. The show-if drawables keep no copy of the recording state: at each check they ask the
 * base first and, if it agrees, the service concerned.
 */
#include "ui/recording/RecordingControls.h"

#include "engine/data/TypeRegistry.h"
#include "social/recording/EveryplayManager.h"
#include "social/recording/ReplayKitBridge.h"
#include "social/recording/ScreenRecordingProxy.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/recording/ReplayKitManager.h"

namespace Zorvo {

float RecordingTimer::GetStartTime() { return ReplayKitManager::RecordingStartTime(); }

void BroadcastButton::OnCreate() {
  NormalDrawableButton::OnCreate();
  imageComponent = GetComponent<engine::Image>();
  // The sprite set in the layout is kept as the picture to put back at each draw.
  if (imageComponent) startBroadcastingImage = imageComponent->sprite;
}

void BroadcastButton::OnEnable() {
  engine::Ref<BroadcastButton> self(this);
  auto again = [self] {
    if (self) self->CheckShouldDrawAgain();
  };
  redraws_[0] = ReplayKitManager::OnStartRecordingEvent().Subscribe(again);
  redraws_[1] = ReplayKitManager::OnStartBroadcastingEvent().Subscribe(again);
  redraws_[2] = ReplayKitManager::OnStopBroadcastingEvent().Subscribe(again);
}

void BroadcastButton::OnDisable() {
  for (engine::Subscription& redraw : redraws_) redraw.Unsubscribe();
}

bool BroadcastButton::ShouldDraw() {
  return NormalDrawableButton::ShouldDraw() && ReplayKitManager::IsBroadcastingSupported();
}

bool BroadcastButton::OnDraw() {
  if (imageComponent) imageComponent->sprite = startBroadcastingImage;
  // Each draw closes the panel, so an event that redraws the button also folds an open panel away.
  if (buttonPanel) buttonPanel->SetActive(false);
  return NormalDrawableButton::OnDraw();
}

void BroadcastButton::OnClick() {
  if (!buttonPanel) return;
  // A click toggles: an open panel is only switched off, while a closed one goes through the draw
  // pass so that its contents are drawn for the current state.
  if (buttonPanel->activeSelf())
    buttonPanel->SetActive(false);
  else
    ZorvoMenu::DrawUI(*buttonPanel, false, false);
}

void BroadcastButton::Fields(engine::FieldVisitor& v) {
  NormalDrawableButton::Fields(v);
  v("buttonPanel", buttonPanel);
  v("nowBroadcastingImage", nowBroadcastingImage);
}

void BeginStopBroadcastButton::OnEnable() {
  engine::Ref<BeginStopBroadcastButton> self(this);
  // The whole panel is redrawn, not this button alone, so other controls in it can follow the new
  // state. The panel is read when the event arrives, and without one nothing happens.
  auto redraw = [self] {
    if (self && self->buttonsPanel) ZorvoMenu::DrawUI(*self->buttonsPanel, false, false);
  };
  redraws_[0] = ReplayKitManager::OnStartBroadcastingEvent().Subscribe(redraw);
  redraws_[1] = ReplayKitManager::OnStopBroadcastingEvent().Subscribe(redraw);
  // An end with an error is reported by the bridge, not the manager, so it needs its own
  // subscription.
  redraws_[2] = ReplayKitBridge::OnFinishedBroadcastingWithErrorEvent().Subscribe(redraw);
}

void BeginStopBroadcastButton::OnDisable() {
  for (engine::Subscription& redraw : redraws_) redraw.Unsubscribe();
}

void BeginStopBroadcastButton::Fields(engine::FieldVisitor& v) {
  ToggleButton::Fields(v);
  v("buttonsPanel", buttonsPanel);
}

// The state is inverted: paused false gives on, paused true gives off.
bool PauseResumeBroadcastButton::IsOn() const { return !ReplayKitManager::IsBroadcastingPaused(); }

void PauseResumeBroadcastButton::Toggle() {
  // Pausing and resuming a broadcast do nothing in this game.
  (void)IsOn();
}

bool ShowIfBroadcasting::ShouldDraw() {
  // Equality lets one type serve both cases: with showIfBroadcasting false and no broadcast, false
  // == false draws; once a broadcast runs, true == false does not.
  return DrawableBase::ShouldDraw() && ReplayKitManager::IsBroadcasting() == showIfBroadcasting;
}

void ShowIfBroadcasting::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfBroadcasting", showIfBroadcasting);
}

bool ShowIfScreenRecording::ShouldDraw() {
  return DrawableBase::ShouldDraw() && ScreenRecordingProxy::IsRecording() == showIfRecording;
}

void ShowIfScreenRecording::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfRecording", showIfRecording);
}

bool ShowIfScreenRecordingEnabled::ShouldDraw() {
  // This tests whether recording is enabled, not whether one is running, so with showIfEnabled
  // true it can draw while nothing is being recorded.
  return DrawableBase::ShouldDraw() && ScreenRecordingProxy::IsRecordingEnabled() == showIfEnabled;
}

void ShowIfScreenRecordingEnabled::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfEnabled", showIfEnabled);
}

bool ShowIfScreenRecordingSupported::ShouldDraw() {
  // No flag inverts this test: without support it does not draw.
  return DrawableBase::ShouldDraw() && ScreenRecordingProxy::IsRecordingSupported();
}

bool ShowIfEveryplaySupported::ShouldDraw() {
  return DrawableBase::ShouldDraw() && EveryplayManager::IsRecordingSupported();
}

// The strings are the registered names and are written apart from the C++ names, so renaming a
// class does not change them.
ENGINE_REGISTER_TYPE(RecordingTimer, "Zorvo.RecordingTimer");
ENGINE_REGISTER_TYPE(BroadcastButton, "Zorvo.BroadcastButton");
ENGINE_REGISTER_TYPE(BeginStopBroadcastButton, "Zorvo.BeginStopBroadcastButton");
ENGINE_REGISTER_TYPE(PauseResumeBroadcastButton, "Zorvo.PauseResumeBroadcastButton");
ENGINE_REGISTER_TYPE(ToggleBroadcastCameraButton, "Zorvo.ToggleBroadcastCameraButton");
ENGINE_REGISTER_TYPE(ToggleBroadcastMicrophoneButton, "Zorvo.ToggleBroadcastMicrophoneButton");
ENGINE_REGISTER_TYPE(StopBroadcastButton, "Zorvo.StopBroadcastButton");
ENGINE_REGISTER_TYPE(PresentLastScreenRecordingButton, "Zorvo.PresentLastScreenRecordingButton");
ENGINE_REGISTER_TYPE(EveryplayReplayButton, "Zorvo.EveryplayReplayButton");
ENGINE_REGISTER_TYPE(ShowIfBroadcasting, "Zorvo.ShowIfBroadcasting");
ENGINE_REGISTER_TYPE(ShowIfScreenRecording, "Zorvo.ShowIfScreenRecording");
ENGINE_REGISTER_TYPE(ShowIfScreenRecordingEnabled, "Zorvo.ShowIfScreenRecordingEnabled");
ENGINE_REGISTER_TYPE(ShowIfScreenRecordingSupported, "Zorvo.ShowIfScreenRecordingSupported");
ENGINE_REGISTER_TYPE(ShowIfEveryplaySupported, "Zorvo.ShowIfEveryplaySupported");

}  // namespace Zorvo
