#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// The ear of the scene, usually on the camera's object: spatial sources are heard
/// relative to the first live listener. Its global volume and pause switch are
/// process-wide, as the game reaches them without an object; each new world starts with
/// volume 1 and not paused.
class AudioListener : public Component {
 public:
  /// The global volume, 0 to 1, applied to every source that does not ignore it.
  static float volume();
  /// Sets the global volume, clamped to 0 to 1.
  static void SetVolume(float volume);
  /// While paused, sources that do not ignore the pause keep their place and do not advance.
  static bool pause();
  /// Pauses or resumes every source that does not ignore the listener pause.
  static void SetPause(bool paused);

  /// The first enabled listener of the scene, or unset.
  static Ref<AudioListener> active();
};

}  // namespace engine
