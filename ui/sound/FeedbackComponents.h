#pragma once

#include "engine/core/Event.h"
#include "services/audio/AdjustableAudioClip.h"
#include "services/device/Vibration.h"
#include "ui/buttons/ToggleButton.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

// Sound and vibration components of the UI. The player's switches live in GameState and
// are changed in memory; they reach the save file with the next save.

/// Plays its sound at each draw while `playOnDraw`.
class SoundPlayerView : public UIView {
 public:
  AdjustableAudioClip sound;
  bool playOnDraw = true;

  /// Plays the sound (when sound is on and the clip is set).
  void PlaySound();
  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Plays its sound on each click of the engine button on its object (the sound service's
/// click when no clip is set); nothing on an object without a button.
class ClickSound : public engine::Component {
 public:
  AdjustableAudioClip sound;

  /// Plays the click sound.
  void Play();
  void OnCreate() override;
  void OnDestroy() override { click_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription click_;
};

/// Asks for its vibration on each click of the engine button on its object (the button
/// click's vibration for NONE); nothing on an object without a button.
class ClickVibration : public engine::Component {
 public:
  Vibration vibration = Vibration::NONE;

  /// Asks for the vibration.
  void Play();
  void OnCreate() override;
  void OnDestroy() override { click_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription click_;
};

/// Switches the sounds on and off.
class ToggleSoundButton : public ToggleButton {
 public:
  bool IsOn() const override;
  void Toggle() override;
};

/// Switches the music on and off.
class ToggleMusicButton : public ToggleButton {
 public:
  bool IsOn() const override;
  void Toggle() override;
};

/// Switches vibration on and off.
class ToggleVibrationButton : public ToggleButton {
 public:
  bool IsOn() const override;
  void Toggle() override;
};

/// Switches screen recording: when on, toggles it; when off, asks for the permissions.
/// Shown off while the recording facade reports not ready.
class ToggleScreenRecordingButton : public ToggleButton {
 public:
  /// Draw the button again on the next frame.
  bool redrawNextFrame = false;

  bool IsOn() const override;
  void Toggle() override;
  /// Listens for the permission answer, then asks for the permissions.
  void RequestPermissionsAndRedraw();
  /// The permission answer: stops listening and redraws on the next frame.
  void GotPermissions(bool granted);

  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Subscription permissions_;
};

}  // namespace Zorvo
