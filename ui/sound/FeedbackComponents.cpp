/*
 * Connects buttons and draws to the audio, vibration and screen-recording services. The click
 * components subscribe to the button on their object in OnCreate and play from that handler, while
 * the toggle buttons store no on/off state and read it from GameState or the recording proxy
 * whenever IsOn is asked. The recording button can also wait for a permission answer, which passes
 * from its subscription through a flag to OnUpdate.
 */
#include "ui/sound/FeedbackComponents.h"

#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioManager.h"
#include "services/device/VibrationManager.h"
#include "social/recording/ScreenRecordingProxy.h"

namespace Zorvo {

void SoundPlayerView::PlaySound() { AudioManager::PlayClip(sound); }

void SoundPlayerView::Draw(const Message*) {
  if (playOnDraw) PlaySound();
}

void SoundPlayerView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("sound", sound);
  v("playOnDraw", playOnDraw);
}

void ClickSound::Play() {
  if (sound.clip)
    AudioManager::PlayClip(sound);
  else
    AudioManager::PlayClick();
}

void ClickSound::OnCreate() {
  auto button = GetComponent<engine::Button>();
  if (!button) return;
  // The handler tests its Ref before use, so a click that arrives once the component is gone does
  // nothing. The subscription is kept in click_ because OnDestroy ends it there.
  engine::Ref<ClickSound> self(this);
  click_ = button->onClick.AddListener([self] {
    if (self) self->Play();
  });
}

void ClickSound::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("sound", sound);
}

void ClickVibration::Play() {
  // NONE, the default, stands for the standard click effect here, not for silence.
  if (vibration == Vibration::NONE)
    VibrationManager::PlayClick();
  else
    VibrationManager::PlayEffect(vibration);
}

void ClickVibration::OnCreate() {
  auto button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<ClickVibration> self(this);
  click_ = button->onClick.AddListener([self] {
    if (self) self->Play();
  });
}

void ClickVibration::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("vibration", vibration);
}

bool ToggleSoundButton::IsOn() const { return GameState::Instance().IsSoundEnabled; }
void ToggleSoundButton::Toggle() { AudioManager::ToggleSound(); }

bool ToggleMusicButton::IsOn() const { return GameState::Instance().IsMusicEnabled; }
void ToggleMusicButton::Toggle() { AudioManager::ToggleMusic(); }

// The stored flag has the opposite sense, so it is negated to report vibration as on.
bool ToggleVibrationButton::IsOn() const { return !GameState::Instance().IsVibrationDisabled; }
void ToggleVibrationButton::Toggle() { VibrationManager::ToggleVibration(); }

bool ToggleScreenRecordingButton::IsOn() const { return ScreenRecordingProxy::IsReadyAndEnabled(); }

void ToggleScreenRecordingButton::Toggle() {
  if (IsOn())
    ScreenRecordingProxy::ToggleScreenRecording();
  else
    ScreenRecordingProxy::RequestPermissions();
}

void ToggleScreenRecordingButton::RequestPermissionsAndRedraw() {
  engine::Ref<ToggleScreenRecordingButton> self(this);
  // Subscribed before the request is made, so an answer raised during the request itself still
  // arrives.
  permissions_ = ScreenRecordingProxy::OnPermissionsGranted().Subscribe([self](bool granted) {
    if (self) self->GotPermissions(granted);
  });
  ScreenRecordingProxy::RequestPermissions();
}

// A refusal redraws the button just as a grant does, since IsOn reads the state afresh.
void ToggleScreenRecordingButton::GotPermissions(bool) {
  // Unsubscribing inside the raise is safe: the event skips handlers that ended.
  permissions_.Unsubscribe();
  // Only marks the button; the redraw check runs from OnUpdate, outside the raise of the event.
  redrawNextFrame = true;
}

void ToggleScreenRecordingButton::OnUpdate() {
  if (!redrawNextFrame) return;
  CheckShouldDrawAgain();
  redrawNextFrame = false;
}

void ToggleScreenRecordingButton::OnDestroy() {
  // Ends a wait whose answer never came.
  permissions_.Unsubscribe();
  ToggleButton::OnDestroy();
}

ENGINE_REGISTER_TYPE(SoundPlayerView, "Zorvo.SoundPlayerView");
ENGINE_REGISTER_TYPE(ClickSound, "Zorvo.ClickSound");
ENGINE_REGISTER_TYPE(ClickVibration, "Zorvo.ClickVibration");
ENGINE_REGISTER_TYPE(ToggleSoundButton, "Zorvo.ToggleSoundButton");
ENGINE_REGISTER_TYPE(ToggleMusicButton, "Zorvo.ToggleMusicButton");
ENGINE_REGISTER_TYPE(ToggleVibrationButton, "Zorvo.ToggleVibrationButton");
ENGINE_REGISTER_TYPE(ToggleScreenRecordingButton, "Zorvo.ToggleScreenRecordingButton");

}  // namespace Zorvo
