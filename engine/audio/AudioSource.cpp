/*
 * Keeps the playback state of audio sources and reports each change to the current AudioBackend.
 * Enabling a source adds it to a per-world list, whose frame-start subscription calls Advance on
 * each live source. Advance moves the source's own voice and its one-shots, sending Update while
 * they last and Stop when they end. A voice id of 0 means the source's own clip is not playing,
 * and one paused flag covers both kinds of voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

/// The live sources of the running world, advanced together at the start of each frame
/// so that every hook of the frame sees the same playback state.
struct AudioPlayback {
  std::vector<Ref<AudioSource>> live;
  Subscription frameStart;
  // Incremented before use, so the first id is 1 and 0 stays free to mean no voice.
  uint64_t nextVoice = 0;

  void Add(AudioSource& source) {
    live.emplace_back(source);
    // The first source to be added creates the subscription, and later ones share it.
    if (!frameStart.active()) {
      World& world = World::Current();
      frameStart = world.OnFrameStart([&world, this] { Tick(world.clocks().unscaledDeltaTime); });
    }
  }
  void Remove(AudioSource& source) {
    Ref<AudioSource> ref(source);
    // Also drops references whose source no longer exists.
    std::erase_if(live, [&](const Ref<AudioSource>& s) { return !s || s == ref; });
  }
  void Tick(double realSeconds) {
    for (std::size_t i = 0; i < live.size(); ++i)
      if (AudioSource* s = live[i].Get()) s->Advance(realSeconds);
  }
};

AudioPlayback& Playback() {
  // A new world's playback starts empty; replacing it ends the old frame subscription.
  static PerWorld<AudioPlayback> playback;
  return *playback;
}

}  // namespace

// Setting the same clip again does not interrupt it. A different clip ends the source's own voice,
// while one-shots play on.
void AudioSource::SetClip(Ref<AudioClip> clip) {
  if (clip == clip_) return;
  StopOwn();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + sceneObject().Path() + "\": cannot play while disabled");
    return;
  }
  if (!clip_) return;
  AudioBackend& backend = AudioBackend::Current();
  StopOwn();
  // The new voice starts unpaused and the flag is shared, so held one-shots must be resumed along
  // with it.
  if (paused_) {
    paused_ = false;
    for (const OneShot& shot : oneShots_) backend.Resume(shot.id);
  }
  voice_ = ++Playback().nextVoice;
  time_ = 0;
  backend.Start(OwnVoice());
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + sceneObject().Path() + "\": cannot play a one-shot while disabled");
    return;
  }
  if (!clip) return;
  OneShot shot{++Playback().nextVoice, std::move(clip), volumeScale, 0};
  AudioBackend& backend = AudioBackend::Current();
  backend.Start(OneShotVoice(shot));
  // The backend has to see Start before Pause; a later UnPause then resumes this shot with the
  // others.
  if (paused_) backend.Pause(shot.id);
  oneShots_.push_back(std::move(shot));
}

void AudioSource::Stop() {
  StopOwn();
  AudioBackend& backend = AudioBackend::Current();
  for (const OneShot& shot : oneShots_) backend.Stop(shot.id);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::StopOwn() {
  // Keeps the backend from getting a second Stop for the same voice.
  if (voice_ == 0) return;
  AudioBackend::Current().Stop(voice_);
  voice_ = 0;
  time_ = 0;
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing; otherwise the flag would stick and hold the next
  // one-shot.
  if (paused_ || (voice_ == 0 && oneShots_.empty())) return;
  paused_ = true;
  AudioBackend& backend = AudioBackend::Current();
  if (voice_) backend.Pause(voice_);
  for (const OneShot& shot : oneShots_) backend.Pause(shot.id);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioBackend& backend = AudioBackend::Current();
  if (voice_) backend.Resume(voice_);
  for (const OneShot& shot : oneShots_) backend.Resume(shot.id);
}

bool AudioSource::isPlaying() const { return !paused_ && (voice_ != 0 || !oneShots_.empty()); }

void AudioSource::SetTime(double seconds) {
  if (voice_ == 0 || !clip_) return;
  // On a 2 s clip, 5 becomes 2 and -1 becomes 0. The backend learns the new position with the next
  // Update.
  time_ = std::clamp(seconds, 0.0, clip_->length);
}

int64_t AudioSource::timeSamples() const {
  if (voice_ == 0 || !clip_) return 0;
  return static_cast<int64_t>(std::floor(time_ * clip_->frequency));
}

void AudioSource::SetTimeSamples(int64_t samples) {
  if (voice_ == 0 || !clip_) return;
  SetTime(static_cast<double>(samples) / clip_->frequency);
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0;
  return volume * (ignoreListenerVolume ? 1.0f : AudioListener::volume());
}

AudioVoice AudioSource::OwnVoice() const {
  AudioVoice v;
  v.id = voice_;
  v.clip = clip_;
  v.time = time_;
  v.volume = effectiveVolume();
  v.panStereo = panStereo;
  v.pitch = pitch;
  v.spatialBlend = spatialBlend;
  v.position = transform().position();
  v.loop = loop;
  return v;
}

AudioVoice AudioSource::OneShotVoice(const OneShot& shot) const {
  // Starts from the source's current settings, so pan, pitch and position changes reach one-shots
  // already playing. With source volume 0.5, listener volume 0.8 and scale 0.5, the shot plays at
  // 0.2.
  AudioVoice v = OwnVoice();
  v.id = shot.id;
  v.clip = shot.clip;
  v.time = shot.time;
  v.volume *= shot.volumeScale;
  v.loop = false;
  return v;
}

// Returns whether the voice goes on. Time may run backward, as a negative pitch makes seconds
// negative.
bool AudioSource::Move(double& time, double seconds, double length, bool loop) {
  if (!(length > 0)) return false;  // nothing to play, nothing to loop
  time += seconds;
  if (time >= 0 && time < length) return true;
  if (!loop) return false;
  // On a 2 s loop, 2.5 wraps to 0.5. fmod keeps the sign, so -0.25 stays negative and needs the
  // length added to become 1.75.
  time = std::fmod(time, length);
  if (time < 0) time += length;
  return true;
}

void AudioSource::Advance(double realSeconds) {
  if (paused_ || (AudioListener::pause() && !ignoreListenerPause)) return;
  AudioBackend& backend = AudioBackend::Current();
  const double seconds = realSeconds * pitch;
  if (voice_) {
    // A clip reference that has become unset ends the voice, just as reaching the end does.
    if (clip_ && Move(time_, seconds, clip_->length, loop))
      backend.Update(OwnVoice());
    else
      StopOwn();
  }
  // Each shot is moved and, if finished, stopped and erased in one pass. One-shots never loop,
  // whatever the source's loop flag says.
  std::erase_if(oneShots_, [&](OneShot& shot) {
    if (shot.clip && Move(shot.time, seconds, shot.clip->length, false)) {
      backend.Update(OneShotVoice(shot));
      return false;
    }
    backend.Stop(shot.id);
    return true;
  });
}

void AudioSource::OnEnable() {
  Playback().Add(*this);
  // Runs at every enable, so playOnAwake starts the clip again each time the source is re-enabled.
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  // Ends the voices while the source is still listed; once removed, it gets no more ticks to
  // finish them.
  Stop();
  Playback().Remove(*this);
}

void AudioSource::Fields(FieldVisitor& v) {
  v("clip", clip_);
  v("volume", volume);
  v("pitch", pitch);
  v("panStereo", panStereo);
  v("spatialBlend", spatialBlend);
  v("loop", loop);
  v("mute", mute);
  v("playOnAwake", playOnAwake);
  v("ignoreListenerVolume", ignoreListenerVolume);
  v("ignoreListenerPause", ignoreListenerPause);
}

ENGINE_REGISTER_TYPE(AudioSource, "Engine.AudioSource");

}  // namespace engine
