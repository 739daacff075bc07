/*
 * Two scene components through which UI or animation events start sounds. One picks an AudioEvent
 * by index and plays it, the other hands its own clip to AudioManager, on request or when enabled.
 * Registering the types and their PlaySound methods by name lets data refer to them.
 */
#include "services/audio/SoundComponents.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/audio/AudioEvent.h"
#include "services/audio/AudioManager.h"

namespace Zorvo {

void AudioEventsPlayer::PlaySound(int index) {
  if (index < 0 || index >= static_cast<int>(sounds.size())) {
    engine::Log::Error("AudioEventsPlayer on \"" + sceneObject().Path() + "\": no sound " + std::to_string(index) +
                       " (" + std::to_string(sounds.size()) + " sounds)");
    return;
  }
  // An entry inside the list can still be unset, so it is checked separately from the index and
  // logged with its position.
  AudioEvent* event = sounds[static_cast<std::size_t>(index)].Get();
  if (!event) {
    engine::Log::Error("AudioEventsPlayer on \"" + sceneObject().Path() + "\": sound " + std::to_string(index) +
                       " is not set");
    return;
  }
  event->Play();
}

void AudioEventsPlayer::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("sounds", sounds);
}

void SoundPlayer::PlaySound() { AudioManager::PlayClip(sound); }

void SoundPlayer::OnEnable() {
  if (playOnEnable) PlaySound();
}

void SoundPlayer::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("sound", sound);
  v("playOnEnable", playOnEnable);
}

ENGINE_REGISTER_TYPE(AudioEventsPlayer, "Zorvo.AudioEventsPlayer");
ENGINE_REGISTER_TYPE(SoundPlayer, "Zorvo.SoundPlayer");

namespace {
// Initialising this constant runs the lambda, which makes the registrations a side effect of
// static initialisation; the value itself carries no information.
const bool kSoundMethods = [] {
  engine::TypeRegistry::RegisterMethod<AudioEventsPlayer>(
      "PlaySound", [](AudioEventsPlayer& p, const engine::Json& argument) {
        // A non-integer argument throws, whereas a bad index is merely logged by PlaySound.
        if (!argument.is_integer()) throw std::invalid_argument("PlaySound takes an integer argument");
        p.PlaySound(static_cast<int>(argument.IntegerValue()));
      });
  engine::TypeRegistry::RegisterMethod<SoundPlayer>("PlaySound",
                                                    [](SoundPlayer& p, const engine::Json&) { p.PlaySound(); });
  return true;
}();
}  // namespace

}  // namespace Zorvo
