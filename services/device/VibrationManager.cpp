/*
 * Keeps one pending effect in a slot shared by the whole process. OnCreate fills the priority
 * table from the editor's list, PlayEffect compares each request with the pending effect through
 * that table, and every physics step empties the slot.
 */
#include "services/device/VibrationManager.h"

#include "core/state/GameState.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

engine::PerWorld<std::map<Vibration, int>> VibrationManager::vibrationPriorities;
engine::PerWorld<std::map<Vibration, IOSVibration>> VibrationManager::vibrationMapping;
engine::PerWorld<Vibration> VibrationManager::buttonClick{Vibration::SHARP_CLICK_66};
engine::PerWorld<Vibration> VibrationManager::nextEffect{Vibration::NONE};

void VibrationManager::OnCreate() {
  for (std::size_t i = 0; i < _vibrationPriorities.size(); ++i)
    (*vibrationPriorities)[_vibrationPriorities[i]] = static_cast<int>(i);
  nextEffect = Vibration::NONE;
  buttonClick = _buttonClick;
}

void VibrationManager::OnPhysicsStep() { nextEffect = Vibration::NONE; }

void VibrationManager::PlayEffect(Vibration vibration) {
  if (vibration == Vibration::NONE || GameState::Instance().IsVibrationDisabled) return;
  // With the list A, B, C and B pending (priority 1), C (2) replaces it, while A (0) or an
  // unlisted effect is dropped. If the pending value has no entry, as when NONE is not listed, the
  // request is taken without a comparison.
  auto pending = vibrationPriorities->find(nextEffect);
  if (pending != vibrationPriorities->end()) {
    auto asked = vibrationPriorities->find(vibration);
    // Equal priority lets the newer effect win.
    if (asked == vibrationPriorities->end() || asked->second < pending->second) return;
  }
  nextEffect = vibration;
}

void VibrationManager::ToggleVibration() {
  GameState& state = GameState::Instance();
  state.IsVibrationDisabled = !state.IsVibrationDisabled;
}

void VibrationManager::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("_vibrationPriorities", _vibrationPriorities);
  v("_vibrationMapping", _vibrationMapping);
  v("defaultIOSVibration", defaultIOSVibration);
  v("_buttonClick", _buttonClick);
}

ENGINE_REGISTER_TYPE(VibrationManager, "Zorvo.VibrationManager");

}  // namespace Zorvo
