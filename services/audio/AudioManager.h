#pragma once

namespace Zorvo {

/// The sound service's music and mute switches as the advertising service calls them.
/// This form has no sound to switch: the operations are empty until the sound service
/// lands.
class AudioManager {
 public:
  /// Pauses and mutes every music source.
  static void PauseMusic() {}
  /// Unpauses the music when it is enabled in the game state.
  static void UnpauseMusic() {}
  /// Mutes every sound channel.
  static void MuteSound() {}
  /// Sets each channel's mute flag back from the game state's sound switch.
  static void UnMuteSound() {}
};

}  // namespace Zorvo
