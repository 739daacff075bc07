#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// A clip with the volume and stereo pan it plays at, embedded by value in the records
/// and components that play it through AudioManager. The clip belongs to the resources.
struct AdjustableAudioClip {
  /// 0 to 1.
  float volume = 1;
  /// -1 left to 1 right.
  float stereoPan = 0;
  /// May be unset: then nothing plays.
  engine::Ref<engine::AudioClip> clip;

  void Fields(engine::FieldVisitor& v) {
    v("volume", volume);
    v("stereoPan", stereoPan);
    v("clip", clip);
  }
};

/// One of several adjustable clips, picked at random each time it plays.
struct SoundPool {
  std::vector<AdjustableAudioClip> clips;

  /// Plays the only clip, or a uniformly random one of several (AudioManager::PlayClip,
  /// which checks the sound switch and the clip). An empty pool plays nothing and logs
  /// a warning: it is a mistake in the data.
  void Play() const;

  void Fields(engine::FieldVisitor& v) { v("clips", clips); }
};

}  // namespace Zorvo
