/*
 * Implements actions that switch an object on or off or play one randomly chosen sound, and
 * registers their types by name. Each _ActivateAction does the work when the action runs, using
 * members that Fields exposes to a visitor under fixed names.
 */
#include "services/actions/Actions.h"

#include "base/random/RandomUtils.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "services/audio/AudioManager.h"

ENGINE_REGISTER_TYPE(Zorvo::ZorvoAction, "Zorvo.ZorvoAction");
ENGINE_REGISTER_TYPE(Zorvo::EnableDisableAction, "Zorvo.EnableDisableAction");
ENGINE_REGISTER_TYPE(Zorvo::PlayAudioEventAction, "Zorvo.PlayAudioEventAction");
ENGINE_REGISTER_TYPE(Zorvo::PlaySoundAction, "Zorvo.PlaySoundAction");

namespace Zorvo {
namespace {

/// False, with a warning naming the action, for an empty list: the data lists no sound.
bool HasSounds(const engine::Component& action, std::size_t count) {
  if (count > 0) return true;
  engine::Log::Warning(engine::TypeRegistry::NameOf(action) + " on \"" + action.sceneObject().Path() +
                       "\" has no sounds: nothing plays");
  return false;
}

}  // namespace

// ---- EnableDisableAction ----

void EnableDisableAction::_ActivateAction() {
  switch (action) {
    case EnableDisable::Enable: obj->SetActive(true); break;
    case EnableDisable::Disable: obj->SetActive(false); break;
    // Depends on the object's own flag at that moment, so two toggles cancel out, while Enable and
    // Disable can be repeated.
    case EnableDisable::Toggle: obj->SetActive(!obj->activeSelf()); break;
  }
}

void EnableDisableAction::Fields(engine::FieldVisitor& v) {
  // The base class's fields are visited first; leaving this call out would drop them from the
  // visit.
  ZorvoAction::Fields(v);
  v("obj", obj);
  v("action", action);
}

// ---- PlayAudioEventAction ----

void PlayAudioEventAction::_ActivateAction() {
  // Returns before the random choice, which therefore never gets an empty list.
  if (!HasSounds(*this, sounds.size())) return;
  engine::Ref<AudioEvent> sound = RandomUtils::ChooseRandom(std::span<const engine::Ref<AudioEvent>>(sounds), 0);
  // A list entry can itself be unset; choosing it plays nothing and gives no warning.
  if (sound) sound->Play();
}

void PlayAudioEventAction::Fields(engine::FieldVisitor& v) {
  ZorvoAction::Fields(v);
  v("sounds", sounds);
}

// ---- PlaySoundAction ----

void PlaySoundAction::_ActivateAction() {
  if (!HasSounds(*this, sounds.size())) return;
  // The entries here are clips held by value, so there is no unset reference to test for.
  AudioManager::PlayClip(RandomUtils::ChooseRandom(std::span<const AdjustableAudioClip>(sounds), 0));
}

void PlaySoundAction::Fields(engine::FieldVisitor& v) {
  ZorvoAction::Fields(v);
  v("sounds", sounds);
}

}  // namespace Zorvo
