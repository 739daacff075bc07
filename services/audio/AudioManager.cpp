/*
 * Runs the sound channels and music sources of a world through one instance, which the static
 * methods reach by Live(). OnCreate gathers the sources, OnStart applies the switches kept in
 * GameState, and OnUpdate advances volume fades and pitch glides. A sound asks ChooseChannel for a
 * channel and is then set up by _PlayClip. Music is addressed by source index, and the fade with
 * the same index belongs to that source.
 */
#include "services/audio/AudioManager.h"

#include <algorithm>
#include <string>

#include "core/state/GameState.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "services/audio/AudioEvent.h"
#include "services/scene/Utilities.h"

namespace Zorvo {

engine::PerWorldRef<AudioManager> AudioManager::instance;
// OnCreate fills this from the musicClips entries, and PlayMusic looks its slots up here.
engine::PerWorld<std::map<Music, engine::Ref<engine::AudioClip>>> AudioManager::_musicClips;

namespace {

// Skips references whose source is gone, so callers need no check of their own.
template <class F>
void ForEachLive(const std::vector<engine::Ref<engine::AudioSource>>& sources, F&& f) {
  for (const auto& source : sources)
    if (engine::AudioSource* s = source.Get()) f(*s);
}

}  // namespace

// A manager that is set but no longer alive counts as none; callers take null as a reason to do
// nothing.
AudioManager* AudioManager::Live() {
  AudioManager* self = instance.Get();
  return self && Utilities::IsAlive(*self) ? self : nullptr;
}

bool AudioManager::IsSoundEnabled() { return GameState::Instance().IsSoundEnabled; }
bool AudioManager::IsMusicEnabled() { return GameState::Instance().IsMusicEnabled; }

// Null has two causes: an index out of range, which is logged under the caller's name, or a source
// that is gone, which is not logged.
engine::AudioSource* AudioManager::MusicSource(int index, const char* operation) {
  if (index < 0 || index >= static_cast<int>(musicSources.size())) {
    engine::Log::Error(std::string("AudioManager.") + operation + ": music source " + std::to_string(index) +
                       " does not exist (" + std::to_string(musicSources.size()) + " music sources)");
    return nullptr;
  }
  return musicSources[static_cast<std::size_t>(index)].Get();
}

// ---- creation and the frame ----

void AudioManager::OnCreate() {
  // This must come first: the volume and pitch setters called below go through Live() and would do
  // nothing without it.
  instance = engine::Ref<AudioManager>(this);

  soundsSources.clear();
  // Sound channels are looked for throughout the holder's children, music sources only on the
  // music holder itself.
  if (_soundsSources) soundsSources = _soundsSources->GetComponentsInChildren<engine::AudioSource>(false);
  musicSources.clear();
  if (_musicSources) musicSources = _musicSources->GetComponents<engine::AudioSource>();
  soundSourceIndex = 0;
  if (soundsSources.empty())
    engine::Log::Error("AudioManager on \"" + sceneObject().Path() +
                       "\": the sound holder has no audio source, so no sound can play");

  // One fade for each music source at the same index, made before SetMusicVolume below stops them.
  musicVolumeLerps.assign(musicSources.size(), Lerp());
  // When two entries name the same slot, the later one wins.
  for (const MusicClipEntry& entry : musicClips) (*_musicClips)[entry.musicType] = entry.clip;

  ForEachLive(musicSources, [](engine::AudioSource& s) {
    // The master sound volume is set on the listener, so this keeps it from affecting music.
    s.ignoreListenerVolume = true;
    s.loop = true;
  });
  ForEachLive(soundsSources, [](engine::AudioSource& s) { s.loop = false; });

  SetMusicVolume(1);
  engine::AudioListener::SetVolume(masterSoundVolume);
  // Passing true makes the target equal to the current pitch, so no glide runs at the start.
  SetMusicPitch(1, true);
  SetSoundPitch(1, true);
}

void AudioManager::OnStart() {
  // Writes the stored switch back unchanged; the purpose is to bring the channels' mute state in
  // line with it.
  SetSoundState(IsSoundEnabled());
  SetMusicState(IsMusicEnabled());
}

void AudioManager::OnUpdate() {
  for (std::size_t i = 0; i < musicSources.size() && i < musicVolumeLerps.size(); ++i) {
    Lerp& fade = musicVolumeLerps[i];
    // A finished fade is left alone, so a volume set directly afterwards is not overwritten.
    if (fade.hasReachedTarget()) continue;
    // The fade advances even when its source is gone, so it still runs to its end.
    float volume = fade.Update();
    if (engine::AudioSource* s = musicSources[i].Get()) s->volume = volume;
  }
  // A fixed fraction per frame: the glide's speed depends on the frame rate.
  if (!engine::Mathf::Approximately(currentMusicPitch, desiredMusicPitch))
    SetMusicPitch(currentMusicPitch + (desiredMusicPitch - currentMusicPitch) * musicPitchLerpAmount, false);
  // False keeps the target for the next frame. With an amount of 0.1, a glide from 1 towards 2
  // goes to 1.1, then 1.19.
  if (!engine::Mathf::Approximately(currentSoundPitch, desiredSoundPitch))
    SetSoundPitch(currentSoundPitch + (desiredSoundPitch - currentSoundPitch) * soundPitchLerpAmount, false);
}

// ---- channels ----

int AudioManager::GetAvailableSoundChannelIndex() {
  AudioManager* self = Live();
  if (!self || !IsSoundEnabled()) return -1;
  return self->ChooseChannel();
}

// Looks for an idle channel, then tries to grow the pool, and last takes over a busy one. The
// result is remembered in soundSourceIndex, where the next search begins. An empty pool gives -1.
int AudioManager::ChooseChannel() {
  const int count = static_cast<int>(soundsSources.size());
  if (count == 0) return -1;
  auto isFree = [&](int i) {
    engine::AudioSource* s = soundsSources[static_cast<std::size_t>(i)].Get();
    return s && !s->isPlaying();
  };
  // The channel handed out last is tried first, so a finished one is reused before any other.
  for (int i = std::clamp(soundSourceIndex, 0, count); i < count; ++i)
    if (isFree(i)) return soundSourceIndex = i;
  // Wraps round to the channels before the last one used: with four channels and index 2, the
  // order is 2, 3, 0, 1.
  for (int i = 0; i < std::min(soundSourceIndex, count); ++i)
    if (isFree(i)) return soundSourceIndex = i;

  // With 10 channels, a step of 5 and a limit of 12, two are added. At or above the limit the
  // result is not positive and a busy channel is reused.
  const int toAdd = std::min(soundSourcesToAddWhenNeeded, maxSoundSources - count);
  if (toAdd > 0) {
    int first = AddChannels(toAdd);
    // The first new channel is used now; the others wait idle for later calls.
    if (first >= 0) return soundSourceIndex = first;
  }
  return soundSourceIndex = ReuseBusyChannel();
}

int AudioManager::AddChannels(int count) {
  // Channel 0 is the pattern for all added channels. The caller has already ruled out an empty
  // pool, so front() is valid.
  engine::AudioSource* prototype = soundsSources.front().Get();
  if (!prototype) {
    engine::Log::Error("AudioManager: sound channel 0 is gone, so the pool cannot grow");
    return -1;
  }
  engine::SceneObject& original = prototype->sceneObject();
  engine::Ref<engine::SceneObject> parent = original.parent();
  const int first = static_cast<int>(soundsSources.size());
  for (int i = 0; i < count; ++i) {
    engine::Ref<engine::SceneObject> clone =
        world().Instantiate(original, parent ? &parent->transform() : nullptr, false);
    // Names count from 1: the first channel added to a pool of four is "Source5".
    clone->SetName("Source" + std::to_string(first + i + 1));
    engine::Ref<engine::AudioSource> source = clone->GetComponent<engine::AudioSource>();
    // The copy may have started channel 0's clip as it became enabled: a new channel is idle.
    source->Stop();
    source->playOnAwake = false;
    source->loop = false;
    // New channels go at the end, so indices handed out earlier keep their meaning.
    soundsSources.push_back(source);
  }
  return first;
}

int AudioManager::ReuseBusyChannel() const {
  // Every channel plays and none may be added: the ring after the last one handed out is
  // visited; a channel without a (playable) clip is taken at once, otherwise the one
  // furthest through its clip; the last one handed out when none has played any part.
  const int count = static_cast<int>(soundsSources.size());
  int best = -1;
  double bestProgress = 0;
  for (int step = 1; step <= count; ++step) {
    // The doubled remainder keeps the index in range even for a negative start. With four channels
    // and index 2 the visits are 3, 0, 1, 2, so the last one used comes last.
    const int i = ((soundSourceIndex + step) % count + count) % count;
    engine::AudioSource* s = soundsSources[static_cast<std::size_t>(i)].Get();
    if (!s) continue;
    engine::AudioClip* clip = s->clip().Get();
    // Returning here also keeps a zero length out of the division below.
    if (!clip || clip->length <= 0) return i;
    double progress = s->time() / clip->length;
    // Progress is a fraction, so 0.9 s of a 1 s clip beats 2 s of a 4 s clip. On a tie the channel
    // visited first stays chosen.
    if (progress > bestProgress) {
      bestProgress = progress;
      best = i;
    }
  }
  return best >= 0 ? best : std::clamp(soundSourceIndex, 0, count - 1);
}

engine::Ref<engine::AudioSource> AudioManager::GetAvailableSoundChannel() {
  const int index = GetAvailableSoundChannelIndex();
  if (index < 0) return {};
  // An index of 0 or more means Live() has just found the manager, so instance is set.
  engine::Ref<engine::AudioSource> source = instance->soundsSources[static_cast<std::size_t>(index)];
  // Clears the spatial setting that PlayClipAtPoint may have left on a reused channel.
  if (source) source->spatialBlend = 0;
  return source;
}

// ---- sounds ----

void AudioManager::PlayClip(const AdjustableAudioClip& clip) {
  if (!IsSoundEnabled() || !clip.clip) return;
  PlayClip(clip.clip, clip.volume, clip.stereoPan);
}

void AudioManager::PlayClip(engine::Ref<engine::AudioClip> clip, float volume, float stereoPan) {
  // Tested before asking for a channel, because the request itself moves the search position and
  // may grow the pool or pick a busy channel.
  if (!clip || !Live() || !IsSoundEnabled()) return;
  engine::Ref<engine::AudioSource> source = GetAvailableSoundChannel();
  if (!source) return;
  _PlayClip(clip, volume, source, stereoPan);
}

void AudioManager::PlayClipAtPoint(const AdjustableAudioClip& clip, engine::Vector3 position) {
  // The clip's stereoPan is not passed on; a sound at a point plays with pan 0.
  PlayClipAtPoint(clip.clip, position, clip.volume);
}

void AudioManager::PlayClipAtPoint(engine::Ref<engine::AudioClip> clip, engine::Vector3 position, float volume) {
  if (!clip || !Live() || !IsSoundEnabled()) return;
  engine::Ref<engine::AudioSource> source = GetAvailableSoundChannel();
  if (!source) return;
  source->transform().SetPosition(position);
  // Must follow the channel request, which sets the blend to 0.
  source->spatialBlend = 1;
  _PlayClip(clip, volume, source, 0);
}

void AudioManager::_PlayClip(engine::Ref<engine::AudioClip> clip, float volume,
                             engine::Ref<engine::AudioSource> soundSource, float stereoPan) {
  if (!soundSource || !IsSoundEnabled()) return;
  soundSource->SetClip(clip);
  soundSource->volume = volume;
  soundSource->panStereo = stereoPan;
  // Replaces a pitch left by an audio event or by SetSoundPitch. A sound pitch glide in progress
  // writes its own value again at its next step.
  soundSource->pitch = 1;
  soundSource->Play();
}

void AudioManager::PlayClick() {
  AudioManager* self = Live();
  if (self && self->click) self->click->Play();
}

// ---- music ----

void AudioManager::PlayMusic(Music musicType, int index) {
  auto found = _musicClips->find(musicType);
  if (found == _musicClips->end()) {
    engine::Log::Error(std::string("AudioManager.PlayMusic: no clip for the music slot ") +
                       engine::EnumName(musicType));
    return;
  }
  PlayMusic(found->second, index);
}

void AudioManager::PlayMusic(engine::Ref<engine::AudioClip> music, int index) {
  AudioManager* self = Live();
  if (!self) return;
  engine::AudioSource* source = self->MusicSource(index, "PlayMusic");
  // Asking for the clip the source already holds does not restart it.
  if (!source || source->clip() == music) return;
  source->SetClip(music);
  source->Play();
  // The clip is started and then paused, so that UnpauseMusic can resume it once music is switched
  // on.
  if (!IsMusicEnabled()) source->Pause();
}

void AudioManager::PlayMusic(const AdjustableAudioClip& music, int index, float duration) {
  if (!music.clip) return;
  // The volume applies even when the clip is already set. With a duration, the new clip begins at
  // the source's current volume and moves from there.
  SetMusicVolume(index, music.volume, duration);
  PlayMusic(music.clip, index);
}

void AudioManager::SetMusicVolume(float volume) {
  AudioManager* self = Live();
  if (!self) return;
  for (std::size_t i = 0; i < self->musicSources.size(); ++i) {
    if (engine::AudioSource* s = self->musicSources[i].Get()) s->volume = self->musicVolume * volume;
    // A fade left running would overwrite the new volume at the next update.
    if (i < self->musicVolumeLerps.size()) self->musicVolumeLerps[i].Stop();
  }
}

void AudioManager::SetMusicVolume(int index, float volume, float duration) {
  AudioManager* self = Live();
  if (!self) return;
  engine::AudioSource* source = self->MusicSource(index, "SetMusicVolume");
  // A bad index was already logged by MusicSource, so this only leaves.
  if (index < 0 || index >= static_cast<int>(self->musicVolumeLerps.size())) return;
  Lerp& fade = self->musicVolumeLerps[static_cast<std::size_t>(index)];
  // A musicVolume of 0.5 and a requested volume of 0.8 give a target of 0.4.
  const float target = self->musicVolume * volume;
  if (duration > 0) {
    // Starting from the source's present volume lets a new fade take over from an unfinished one
    // without a jump.
    if (source) fade.Reset(source->volume, target, duration, true);
  } else {
    fade.Stop();
    if (source) source->volume = target;
  }
}

void AudioManager::SetSoundVolume(float volume) {
  if (AudioManager* self = Live()) ForEachLive(self->soundsSources, [&](engine::AudioSource& s) { s.volume = volume; });
}

// Works without a live manager and leaves the masterSoundVolume field as it was.
void AudioManager::SetMasterSoundVolume(float volume) { engine::AudioListener::SetVolume(volume); }

void AudioManager::SetMusicPitch(float pitch, bool stopPitchLerp) {
  AudioManager* self = Live();
  if (!self) return;
  ForEachLive(self->musicSources, [&](engine::AudioSource& s) { s.pitch = pitch; });
  self->currentMusicPitch = pitch;
  // The glide in OnUpdate passes false; true drops any glide by making this pitch the target as
  // well.
  if (stopPitchLerp) self->desiredMusicPitch = pitch;
}

void AudioManager::SetSoundPitch(float pitch, bool stopPitchLerp) {
  AudioManager* self = Live();
  if (!self) return;
  ForEachLive(self->soundsSources, [&](engine::AudioSource& s) { s.pitch = pitch; });
  self->currentSoundPitch = pitch;
  if (stopPitchLerp) self->desiredSoundPitch = pitch;
}

void AudioManager::SetMusicTargetPitch(float pitch) {
  if (AudioManager* self = Live()) self->desiredMusicPitch = pitch;
}

void AudioManager::SetSoundTargetPitch(float pitch) {
  if (AudioManager* self = Live()) self->desiredSoundPitch = pitch;
}

// ---- switches ----

void AudioManager::SetSoundState(bool isEnabled) {
  // The switch is stored even without a live manager, and a manager starting later applies it in
  // OnStart.
  GameState::Instance().IsSoundEnabled = isEnabled;
  if (AudioManager* self = Live())
    ForEachLive(self->soundsSources, [&](engine::AudioSource& s) { s.mute = !isEnabled; });
}

void AudioManager::ToggleSound() { SetSoundState(!IsSoundEnabled()); }

void AudioManager::MuteSound() {
  // The switch in GameState stays as it was, so sounds still take channels but play muted until
  // UnMuteSound.
  if (AudioManager* self = Live()) ForEachLive(self->soundsSources, [](engine::AudioSource& s) { s.mute = true; });
}

void AudioManager::UnMuteSound() {
  AudioManager* self = Live();
  if (!self) return;
  // Ending a temporary mute must not make sound audible when the player's switch is off.
  const bool mute = !IsSoundEnabled();
  ForEachLive(self->soundsSources, [&](engine::AudioSource& s) { s.mute = mute; });
}

void AudioManager::SetMusicState(bool isEnabled) {
  if (isEnabled)
    EnableMusic();
  else
    DisableMusic();
}

void AudioManager::EnableMusic() {
  // Set before the call, because UnpauseMusic returns at once while the switch is off.
  GameState::Instance().IsMusicEnabled = true;
  UnpauseMusic();
}

void AudioManager::DisableMusic() {
  GameState::Instance().IsMusicEnabled = false;
  // PauseMusic itself leaves the switch alone, so it also serves for a temporary pause that
  // UnpauseMusic ends.
  PauseMusic();
}

void AudioManager::ToggleMusic() { SetMusicState(!IsMusicEnabled()); }

void AudioManager::PauseMusic() {
  if (AudioManager* self = Live())
    ForEachLive(self->musicSources, [](engine::AudioSource& s) {
      s.Pause();
      s.mute = true;
    });
}

void AudioManager::UnpauseMusic() {
  AudioManager* self = Live();
  if (!self || !IsMusicEnabled()) return;
  ForEachLive(self->musicSources, [](engine::AudioSource& s) {
    s.UnPause();
    s.mute = false;
  });
}

void AudioManager::Fields(engine::FieldVisitor& v) {
  // Only settings are visited. The channel lists, fades and search position are set up anew in
  // OnCreate.
  ZorvoBehaviour::Fields(v);
  v("musicVolume", musicVolume);
  v("masterSoundVolume", masterSoundVolume);
  v("click", click);
  v("musicClips", musicClips);
  v("soundSourcesToAddWhenNeeded", soundSourcesToAddWhenNeeded);
  v("maxSoundSources", maxSoundSources);
  v("_soundsSources", _soundsSources);
  v("_musicSources", _musicSources);
  v("musicPitchLerpAmount", musicPitchLerpAmount);
  v("soundPitchLerpAmount", soundPitchLerpAmount);
}

ENGINE_REGISTER_TYPE(AudioManager, "Zorvo.AudioManager");

}  // namespace Zorvo
