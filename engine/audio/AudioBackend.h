#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class AudioClip;

/// What a backend needs to sound one voice: a clip playing on an audio source, either the
/// source's own clip or one of its one-shots. Passed by reference for the call only.
struct AudioVoice {
  /// Unique for the life of the process; the same voice keeps its id until it stops.
  uint64_t id = 0;
  Ref<AudioClip> clip;
  /// Playback position in seconds of the clip.
  double time = 0;
  /// The loudness to play at, 0 to 1: source volume, one-shot scale, listener volume and
  /// mute already applied.
  float volume = 1;
  /// -1 left to 1 right.
  float panStereo = 0;
  /// Playback speed; 1 is the clip's own.
  float pitch = 1;
  /// 0 plays flat, 1 plays at `position` relative to the listener.
  float spatialBlend = 0;
  Vector3 position{};
  bool loop = false;
};

/// Where sound goes. The engine keeps the playback state itself (what plays, its
/// position, when it ends) and tells the backend what changed; a backend only renders.
/// Calls come on the main thread, in this order for each voice: Start, then Update once
/// per frame while it plays (Pause/Resume between), then Stop exactly once.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A voice begins at voice.time seconds into its clip.
  virtual void Start(const AudioVoice& voice) = 0;
  /// The voice's parameters and position as they stand this frame.
  virtual void Update(const AudioVoice& voice) = 0;
  /// The voice holds its place until Resume.
  virtual void Pause(uint64_t voiceId) = 0;
  /// A paused voice goes on from where it was held.
  virtual void Resume(uint64_t voiceId) = 0;
  /// The voice ends; its id is not used again.
  virtual void Stop(uint64_t voiceId) = 0;

  /// The backend in use: the null backend unless one was installed for this world.
  static AudioBackend& Current();
  /// Installs a backend for the running world (the desktop window's mixer, or a test's
  /// recorder); every new world starts with the null backend again.
  static void Install(std::unique_ptr<AudioBackend> backend);
};

/// A backend that plays nothing: headless runs and tests.
class NullAudioBackend final : public AudioBackend {
 public:
  void Start(const AudioVoice&) override {}
  void Update(const AudioVoice&) override {}
  void Pause(uint64_t) override {}
  void Resume(uint64_t) override {}
  void Stop(uint64_t) override {}
};

}  // namespace engine
