/*
 * Holds the global volume and pause switch in one per-world state, which the static accessors
 * share, and finds the listener in use by searching the running world on each call.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct ListenerState {
  float volume = 1;
  bool paused = false;
};

ListenerState& State() {
  static PerWorld<ListenerState> state;
  return *state;
}

}  // namespace

float AudioListener::volume() { return State().volume; }
// Clamped on entry, so readers can use the value directly: 1.5 is stored as 1.
void AudioListener::SetVolume(float volume) { State().volume = Mathf::Clamp01(volume); }
bool AudioListener::pause() { return State().paused; }
void AudioListener::SetPause(bool paused) { State().paused = paused; }

Ref<AudioListener> AudioListener::active() {
  for (auto& listener : World::Current().FindObjectsOfType<AudioListener>())
    if (listener->isActiveAndEnabled()) return listener;
  return {};
}

ENGINE_REGISTER_TYPE(AudioListener, "Engine.AudioListener");

}  // namespace engine
