#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// A sound channel on a scene object: its own clip, which may loop, plus any number of
/// one-shot clips laid over it.
///
/// Clock: playback advances at the start of every frame by the frame's real time
/// (unscaled: sound goes on while the game's time scale is 0) times `pitch`. A paused
/// source, and every source that does not ignore AudioListener::pause while the listener
/// is paused, keeps its place. A clip that is not looping stops in the first frame whose
/// real time carries it past its length, so a 0.5 s clip started at 60 frames per second
/// reports isPlaying for 30 frames. The backend (AudioBackend::Current) is told of every
/// start, pause, stop and, once per frame, of each playing voice's parameters.
///
/// Playback lives only while the component is enabled on an active object: disabling
/// stops everything, and enabling plays the clip when `playOnAwake` is set.
class AudioSource : public Component {
 public:
  /// Loudness, 0 to 1.
  float volume = 1;
  /// Playback speed factor (1 the clip's own); it also scales how fast the clip's time runs.
  float pitch = 1;
  /// -1 left to 1 right.
  float panStereo = 0;
  /// 0 plays flat in two dimensions, 1 plays at this object's position.
  float spatialBlend = 0;
  /// The source's own clip starts again at its end (one-shots never loop).
  bool loop = false;
  /// Silences every voice of the source; playback goes on.
  bool mute = false;
  /// Plays the clip whenever the source becomes enabled on an active object.
  bool playOnAwake = true;
  /// Plays at its own volume whatever AudioListener::volume is.
  bool ignoreListenerVolume = false;
  /// Goes on playing while AudioListener::pause is set.
  bool ignoreListenerPause = false;

  /// The source's own clip (may be unset).
  Ref<AudioClip> clip() const { return clip_; }
  /// Sets the clip; a different clip stops the one playing (one-shots go on).
  void SetClip(Ref<AudioClip> clip);

  /// Plays the own clip from its start (restarting it when it plays) and ends a pause.
  /// Nothing happens without a clip; on a disabled source a warning is logged instead.
  void Play();
  /// Plays `clip` once over whatever plays, at `volume` times `volumeScale`.
  void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1);
  /// Stops the own clip and every one-shot.
  void Stop();
  /// Holds every voice in place until UnPause or Play; nothing happens when nothing plays.
  void Pause();
  /// Lets a paused source go on from where it was held.
  void UnPause();

  /// Something plays and the source is not paused (a listener pause does not count).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// The own clip's playback position in seconds of the clip (0 when it does not play).
  double time() const { return voice_ ? time_ : 0; }
  /// Moves the playing (or paused) own clip to `seconds`, clamped to the clip; ignored
  /// when it does not play.
  void SetTime(double seconds);
  /// The playback position in sample frames of the clip.
  int64_t timeSamples() const;
  /// Moves the playing own clip to a sample frame (see SetTime).
  void SetTimeSamples(int64_t samples);
  /// What the listener hears of the own clip: 0 when muted, else volume times the
  /// listener's volume (unless ignored).
  float effectiveVolume() const;
  /// One-shots still playing.
  std::size_t playingOneShots() const { return oneShots_.size(); }

  /// Advances playback by `realSeconds` of real time; the engine calls it once per frame.
  void Advance(double realSeconds);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct OneShot {
    uint64_t id;
    Ref<AudioClip> clip;
    float volumeScale;
    double time;
  };

  AudioVoice OwnVoice() const;
  AudioVoice OneShotVoice(const OneShot& shot) const;
  void StopOwn();
  /// Moves `time` on by `seconds` within a clip of `length`; false when the clip ended.
  static bool Move(double& time, double seconds, double length, bool loop);

  Ref<AudioClip> clip_;
  uint64_t voice_ = 0;  // the own clip's voice, 0 while it does not play
  double time_ = 0;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
