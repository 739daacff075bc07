#pragma once

#include <vector>

#include "core/analytics/BI.h"
#include "core/messages/IMessageGenerator.h"
#include "services/audio/AudioEvent.h"
#include "services/device/Vibration.h"
#include "ui/buttons/ButtonWidgets.h"
#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

/// The standard click feedback, in this order: a sound (its own, else the sound service's
/// click), a vibration (its own, else the configured click vibration), the analytics event
/// "click" with the button's "id" and "menu", then each configured message built and sent
/// on the global hub. Each click reports in a record of its own.
class ButtonClickView : public SimpleButton {
 public:
  bool playClickSound = true;
  engine::Ref<AudioEvent> clickSound;
  bool clickVibration = true;
  Vibration vibration = Vibration::NONE;
  bool logClicks = true;
  std::vector<engine::Ref<IMessageGenerator>> clickedMessages;

  /// The button's analytics record, built at the first use and kept: "menu" (the nearest
  /// root UI's name, else the menu manager's current menu) and "id" (see LogUIEvent).
  /// Transient: every click sends a copy.
  const BI::Record& Data();

  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Builds each message and sends it on the global hub, in order.
  static void SendMessages(const std::vector<engine::Ref<IMessageGenerator>>& messages);

 private:
  BI::Record _data;
};

/// Click feedback plus press feedback: in the first frame of a press (a pointer down on
/// the HoldableButton and still over it) it plays its pressed sound and vibration (no
/// fallbacks) and sends its pressed messages; a click re-arms it.
class ButtonHoldView : public ButtonClickView {
 public:
  bool reportPress = true;
  bool playPressedSound = false;
  engine::Ref<AudioEvent> pressedSound;
  bool playPressedVibration = false;
  Vibration pressedVibration = Vibration::NONE;
  std::vector<engine::Ref<IMessageGenerator>> pressedMessages;

  /// The press feedback.
  virtual void OnPressed();

  void OnCreate() override;
  void OnUpdate() override;
  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  engine::Ref<HoldableButton> holdableButton;
};

}  // namespace Zorvo
