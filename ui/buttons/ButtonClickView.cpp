/*
 * Gives a button its feedback and reports its use. A click runs through sound, vibration, the
 * click log and then the configured messages, with a setting to turn off each of the first three.
 * The hold variant adds a second set of reactions for the press itself, which it finds by polling
 * the holdable button at each update. A flag links the two: a reported press clears it and a click
 * sets it again.
 */
#include "ui/buttons/ButtonClickView.h"

#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "services/audio/AudioManager.h"
#include "services/device/VibrationManager.h"
#include "ui/logging/LogUIEvent.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/RootUIController.h"

namespace Zorvo {

const BI::Record& ButtonClickView::Data() {
  // Built on first use and then kept, so the menu name stays the one found at that moment, even if
  // the current menu changes later. A root controller above the button takes precedence over the
  // UI manager's menu.
  if (!_data) {
    _data = std::make_shared<engine::JsonObject>();
    engine::Json menu;
    if (auto root = GetComponentInParent<RootUIController>(true))
      menu = engine::Json(root->sceneObject().name());
    else if (engine::Ref<UIManager> manager = UIManager::instance)
      menu = engine::Json(manager->currentMenu);
    _data->Set("menu", std::move(menu));
    _data->Set("id", engine::Json(LogUIEvent::ElementId(sceneObject())));
  }
  return _data;
}

void ButtonClickView::SendMessages(const std::vector<engine::Ref<IMessageGenerator>>& messages) {
  for (const auto& generator : messages)
    if (generator) GlobalMessagesHub::Instance().Dispatch(generator->New());
}

void ButtonClickView::OnClick() {
  if (playClickSound) {
    if (clickSound)
      clickSound->Play();
    else
      AudioManager::PlayClick();
  }
  if (clickVibration) {
    // NONE here means the standard click effect, whereas for a press it means no vibration at all.
    if (vibration == Vibration::NONE)
      VibrationManager::PlayClick();
    else
      VibrationManager::PlayEffect(vibration);
  }
  if (logClicks) {
    // A fresh record per click: the queue owns what it is given.
    BI::Record record = BI::GetDataObject();
    for (const auto& [key, value] : *Data()) record->Set(key, value.Clone());
    BI::Event("click", record);
  }
  // Sent last, so the click is logged before a receiver of these messages can react to it.
  SendMessages(clickedMessages);
}

void ButtonClickView::Fields(engine::FieldVisitor& v) {
  SimpleButton::Fields(v);
  v("playClickSound", playClickSound);
  v("clickSound", clickSound);
  v("clickVibration", clickVibration);
  v("vibration", vibration);
  v("logClicks", logClicks);
  v("clickedMessages", clickedMessages);
}

void ButtonHoldView::OnCreate() {
  ButtonClickView::OnCreate();
  holdableButton = GetComponent<HoldableButton>();
}

void ButtonHoldView::OnUpdate() {
  if (reportPress && holdableButton && holdableButton->IsBeingPressed()) {
    // Cleared before the reactions run, so a press held over many updates is reported once. Until
    // OnClick sets the flag again, further presses stay silent.
    reportPress = false;
    OnPressed();
  }
}

void ButtonHoldView::OnClick() {
  reportPress = true;
  ButtonClickView::OnClick();
}

void ButtonHoldView::OnPressed() {
  if (playPressedSound && pressedSound) pressedSound->Play();
  if (playPressedVibration && pressedVibration != Vibration::NONE) VibrationManager::PlayEffect(pressedVibration);
  SendMessages(pressedMessages);
}

void ButtonHoldView::Fields(engine::FieldVisitor& v) {
  ButtonClickView::Fields(v);
  v("reportPress", reportPress);
  v("playPressedSound", playPressedSound);
  v("pressedSound", pressedSound);
  v("playPressedVibration", playPressedVibration);
  v("pressedVibration", pressedVibration);
  v("pressedMessages", pressedMessages);
}

ENGINE_REGISTER_TYPE(ButtonClickView, "Zorvo.ButtonClickView");
ENGINE_REGISTER_TYPE(ButtonHoldView, "Zorvo.ButtonHoldView");

}  // namespace Zorvo
