#include "services/audio/AdjustableAudioClip.h"

#include "base/random/RandomUtils.h"
#include "engine/core/Log.h"
#include "services/audio/AudioManager.h"

namespace Zorvo {

void SoundPool::Play() const {
  if (clips.empty()) {
    engine::Log::Warning("SoundPool: no clips to play");
    return;
  }
  // One clip needs no draw, so a pool of one leaves the random sequence alone.
  if (clips.size() == 1)
    AudioManager::PlayClip(clips.front());
  else
    AudioManager::PlayClip(RandomUtils::ChooseRandom(clips, 0));
}

}  // namespace Zorvo
