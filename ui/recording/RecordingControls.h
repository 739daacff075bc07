#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/buttons/ToggleButton.h"
#include "ui/draw/DrawableBase.h"
#include "ui/widgets/Counters.h"

namespace Zorvo {

/// The count-up timer of the recording indicator: from the start of the broadcast or recording.
class RecordingTimer : public CountUpText {
 public:
  float GetStartTime() override;
};

/// Opens and closes the broadcast panel; drawn only where broadcasting is supported
/// (nowhere in this game). While enabled it is checked again on the recording and
/// broadcast events.
class BroadcastButton : public NormalDrawableButton {
 public:
  engine::Ref<engine::SceneObject> buttonPanel;
  engine::Ref<engine::SceneObject> nowBroadcastingImage;
  std::string startBroadcastingImage;
  engine::Ref<engine::Image> imageComponent;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  bool ShouldDraw() override;
  bool OnDraw() override;
  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription redraws_[3];
};

/// Starts and stops a broadcast (never on); redraws its panel on the broadcast events.
class BeginStopBroadcastButton : public ToggleButton {
 public:
  engine::Ref<engine::SceneObject> buttonsPanel;

  bool IsOn() const override { return false; }
  void Toggle() override {}
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription redraws_[3];
};

/// On while the broadcast is not paused; toggling does nothing in this game.
class PauseResumeBroadcastButton : public ToggleButton {
 public:
  bool IsOn() const override;
  void Toggle() override;
};

/// The broadcast camera switch: never on.
class ToggleBroadcastCameraButton : public ToggleButton {
 public:
  bool IsOn() const override { return false; }
  void Toggle() override {}
};

/// The broadcast microphone switch: never on.
class ToggleBroadcastMicrophoneButton : public ToggleButton {
 public:
  bool IsOn() const override { return false; }
  void Toggle() override {}
};

/// Stops the broadcast: nothing in this game.
class StopBroadcastButton : public NormalButton {
 public:
  void OnClick() override {}
};

/// Shows the last recording: nothing in this game.
class PresentLastScreenRecordingButton : public NormalButton {
 public:
  void OnClick() override {}
};

/// Plays the last recording of the second service: nothing in this game.
class EveryplayReplayButton : public NormalButton {
 public:
  void OnClick() override {}
};

/// Drawn when broadcasting (never here) equals the setting.
class ShowIfBroadcasting : public DrawableBase {
 public:
  bool showIfBroadcasting = true;
  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Drawn when recording (never here) equals the setting.
class ShowIfScreenRecording : public DrawableBase {
 public:
  bool showIfRecording = true;
  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Drawn when recording is enabled (never here) equals the setting.
class ShowIfScreenRecordingEnabled : public DrawableBase {
 public:
  bool showIfEnabled = true;
  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Drawn where screen recording is supported: nowhere in this game.
class ShowIfScreenRecordingSupported : public DrawableBase {
 public:
  bool ShouldDraw() override;
};

/// Drawn where the second recording service is supported: nowhere in this game.
class ShowIfEveryplaySupported : public DrawableBase {
 public:
  bool ShouldDraw() override;
};

}  // namespace Zorvo
