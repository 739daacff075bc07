#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// The synthesised sounds a clip without a sound file can have.
enum class Tone {
  /// A short soft blip of a pitch of the clip name's own.
  Blip,
  /// A soft four-chord arpeggio over the clip's whole length (music).
  Arpeggio,
  /// A falling square-wave zap.
  Zap,
  /// Two quick rising notes.
  RisingPair,
  /// A short high tick.
  Tick,
  /// A decaying burst of noise.
  NoiseBurst,
  /// Four rising notes.
  Fanfare,
};

/// Makes the samples of a tone.
class ToneSynth {
 public:
  /// Interleaved signed 16-bit samples of `seconds` of `tone` (at most kMaxSeconds) at
  /// `sampleRate` frames per second and `channels` channels (the same signal on each).
  /// `clipName` seeds what the tone makes of its own: a blip's pitch, the noise. Sounds
  /// shorter than the clip are followed by silence.
  static std::vector<int16_t> Synthesize(Tone tone, std::string_view clipName, double seconds, int sampleRate,
                                         int channels);
  /// Longest sound made, in seconds: a longer clip loops or ends in silence.
  static constexpr double kMaxSeconds = 60;
};

/// Which tone a clip without a sound file plays. The app installs the game's own
/// (SdlBackend::Options); this base class is the neutral default: every clip a blip.
class PlaceholderSound {
 public:
  virtual ~PlaceholderSound() = default;

  /// The tone of the clip named `clipName`.
  virtual Tone ToneOf(std::string_view clipName) const;

  /// The clip's sound: its tone (ToneOf) synthesised as ToneSynth::Synthesize does.
  std::vector<int16_t> Synthesize(std::string_view clipName, double seconds, int sampleRate, int channels) const;

  /// The neutral sounds (this class itself), for as long as the program runs.
  static const PlaceholderSound& Neutral();
};

}  // namespace engine
