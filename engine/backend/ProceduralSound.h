#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// The one place that gives clips a sound while the game has no sound files: a clip's
/// name chooses a synthesised tone, made for the clip's length. Names are matched by the
/// word they contain, whatever its case: "music", "theme", "loop", "ambient" an arpeggio
/// over the whole length; "shoot", "shot", "fire", "gun" a falling zap; "coin", "buy",
/// "reward", "gift" two rising notes; "click", "button", "tap", "back" a tick;
/// "explo", "death", "die", "kill", "hit", "lose", "lost" a noise burst; "win", "clear",
/// "boss", "unlock", "level" a rising arpeggio; any other name a short soft blip of a
/// pitch of its own. Sounds shorter than the clip are followed by silence.
class ProceduralSound {
 public:
  /// Interleaved signed 16-bit samples of `seconds` of sound at `sampleRate` frames per
  /// second and `channels` channels (the same signal on each).
  static std::vector<int16_t> Synthesize(std::string_view clipName, double seconds, int sampleRate, int channels);
  /// Longest sound made, in seconds: a longer clip loops or ends in silence.
  static constexpr double kMaxSeconds = 60;
};

}  // namespace engine
