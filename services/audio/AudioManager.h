#pragma once

#include <map>
#include <span>
#include <vector>

#include "base/maths/TimeLerp.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Enum.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "services/audio/AdjustableAudioClip.h"

namespace Zorvo {

class AudioEvent;

/// The music slots.
enum class Music { Normal = 0, Menu = 1 };
inline constexpr engine::EnumMember<Music> kMusicMembers[] = {{"Normal", Music::Normal}, {"Menu", Music::Menu}};
constexpr std::span<const engine::EnumMember<Music>> EnumMembers(Music) { return kMusicMembers; }

/// The game's one sound service, a scene component reached through static operations.
/// Short sounds play on a pool of sound channels (the audio sources under
/// `_soundsSources`), which grows by `soundSourcesToAddWhenNeeded` clones of channel 0
/// up to `maxSoundSources` when every channel is busy and never shrinks. Music loops on
/// the audio sources of `_musicSources`, addressed by index, with volume fades on real
/// time (they run while the game is paused) and per-frame pitch glides. The player's
/// switches live in GameState: the sound switch mutes only the channels, the music
/// switch pauses only the music sources; both change the state in memory only.
///
/// The service owns its channels and their clones; clips belong to the callers' assets.
/// Every static operation acts on `instance` and does nothing while there is no live
/// service (before its creation, after its destruction), so sounds are never a reason
/// for a caller to fail. A music index beyond the music sources and a music slot
/// without a clip are logged as errors. Main thread only.
class AudioManager : public ZorvoBehaviour {
 public:
  /// The clip of one music slot (editor data).
  struct MusicClipEntry {
    Music musicType = Music::Normal;
    engine::Ref<engine::AudioClip> clip;
    void Fields(engine::FieldVisitor& v) {
      v("musicType", musicType);
      v("clip", clip);
    }
  };

  /// The service; set when the component is created, dead once it is destroyed.
  static engine::PerWorldRef<AudioManager> instance;
  /// The music of each slot, filled from `musicClips` by every created service (a later
  /// entry for a slot replaces an earlier one); never cleared within a run.
  static engine::PerWorld<std::map<Music, engine::Ref<engine::AudioClip>>> _musicClips;

  /// Scale applied to every music volume that is set or faded.
  float musicVolume = 1;
  /// The listener's global volume, applied at creation; music ignores it.
  float masterSoundVolume = 1;
  /// The click sound PlayClick plays.
  engine::Ref<AudioEvent> click;
  std::vector<MusicClipEntry> musicClips;
  /// Channels added at once when every channel is playing.
  int soundSourcesToAddWhenNeeded = 5;
  /// The pool never grows beyond this many channels.
  int maxSoundSources = 20;
  /// Holder of the sound channels: its audio sources and those of its active children.
  engine::Ref<engine::SceneObject> _soundsSources;
  /// Holder of the music sources: its own audio sources.
  engine::Ref<engine::SceneObject> _musicSources;
  /// Index of the channel handed out last.
  int soundSourceIndex = 0;
  /// The sound channels in the order found, clones appended.
  std::vector<engine::Ref<engine::AudioSource>> soundsSources;
  /// The music sources by index.
  std::vector<engine::Ref<engine::AudioSource>> musicSources;
  /// One volume fade per music source, on real time.
  std::vector<Lerp> musicVolumeLerps;
  /// Fraction of the remaining music pitch difference covered per frame (0: no glide).
  float musicPitchLerpAmount = 0;
  /// The same for the sound channels.
  float soundPitchLerpAmount = 0;
  float currentMusicPitch = 1;
  float currentSoundPitch = 1;
  float desiredMusicPitch = 1;
  float desiredSoundPitch = 1;

  // ---- sounds ----
  /// Plays the clip at its volume and pan when sound is enabled and its clip is set.
  static void PlayClip(const AdjustableAudioClip& clip);
  /// Plays `clip` flat on a channel of the channel choice when sound is enabled.
  static void PlayClip(engine::Ref<engine::AudioClip> clip, float volume, float stereoPan);
  /// PlayClipAtPoint with the clip's audio clip and volume (its pan is not used).
  static void PlayClipAtPoint(const AdjustableAudioClip& clip, engine::Vector3 position);
  /// Plays `clip` positioned (spatial blend 1) on a channel moved to `position` (world).
  static void PlayClipAtPoint(engine::Ref<engine::AudioClip> clip, engine::Vector3 position, float volume);
  /// Sets the channel's clip, volume, pan and pitch 1 and plays it, when sound is enabled.
  static void _PlayClip(engine::Ref<engine::AudioClip> clip, float volume, engine::Ref<engine::AudioSource> soundSource,
                        float stereoPan);
  /// A flat channel of the channel choice, not yet played; unset while sound is disabled.
  static engine::Ref<engine::AudioSource> GetAvailableSoundChannel();
  /// The channel choice: a channel not playing, else new clones, else a busy one reused;
  /// -1 without a service or without any channel.
  static int GetAvailableSoundChannelIndex();
  /// Plays the `click` event.
  static void PlayClick();

  // ---- music ----
  /// Plays the slot's clip on music source `index`.
  static void PlayMusic(Music musicType, int index);
  /// Sets and plays the clip on music source `index` unless it holds it already; paused
  /// at once while music is disabled.
  static void PlayMusic(engine::Ref<engine::AudioClip> music, int index);
  /// Fades source `index` to the clip's volume over `duration` real seconds and plays it.
  static void PlayMusic(const AdjustableAudioClip& music, int index, float duration);
  /// Every music source at `musicVolume` × volume at once; fades stop.
  static void SetMusicVolume(float volume);
  /// Fades music source `index` to `musicVolume` × volume over `duration` seconds of real
  /// time; a duration of 0 or less sets it at once.
  static void SetMusicVolume(int index, float volume, float duration);
  /// Every channel's volume (the next clip played on a channel sets its own).
  static void SetSoundVolume(float volume);
  /// The listener's global volume (sounds only: music ignores it).
  static void SetMasterSoundVolume(float volume);
  /// Applies the pitch to every music source; with `stopPitchLerp` the glide target too.
  static void SetMusicPitch(float pitch, bool stopPitchLerp);
  /// Applies the pitch to every channel; with `stopPitchLerp` the glide target too.
  static void SetSoundPitch(float pitch, bool stopPitchLerp);
  /// The music pitch glides towards `pitch`, one step per frame.
  static void SetMusicTargetPitch(float pitch);
  /// The sound pitch glides towards `pitch`, one step per frame.
  static void SetSoundTargetPitch(float pitch);

  // ---- the player's switches ----
  /// GameState::IsSoundEnabled = isEnabled; every channel muted exactly when false.
  static void SetSoundState(bool isEnabled);
  /// SetSoundState(true).
  static void EnableSound() { SetSoundState(true); }
  /// SetSoundState(false).
  static void DisableSound() { SetSoundState(false); }
  /// SetSoundState(not GameState::IsSoundEnabled).
  static void ToggleSound();
  /// Mutes every channel without touching the switch (an advert plays).
  static void MuteSound();
  /// Every channel's mute back from the sound switch.
  static void UnMuteSound();
  /// EnableMusic when true, else DisableMusic.
  static void SetMusicState(bool isEnabled);
  /// GameState::IsMusicEnabled = true, then UnpauseMusic.
  static void EnableMusic();
  /// GameState::IsMusicEnabled = false, then PauseMusic.
  static void DisableMusic();
  /// SetMusicState(not GameState::IsMusicEnabled).
  static void ToggleMusic();
  /// Pauses and mutes every music source.
  static void PauseMusic();
  /// Unpauses and unmutes every music source, only while music is enabled.
  static void UnpauseMusic();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// The live service, or nullptr (transient).
  static AudioManager* Live();
  static bool IsSoundEnabled();
  static bool IsMusicEnabled();
  /// The music source at `index`, or nullptr after logging what was wrong (transient).
  engine::AudioSource* MusicSource(int index, const char* operation);
  int ChooseChannel();
  int AddChannels(int count);
  int ReuseBusyChannel() const;
};

}  // namespace Zorvo
