#pragma once

#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "services/audio/AdjustableAudioClip.h"

namespace Zorvo {

class AudioEvent;

/// Plays one of its sound events by index; meant to be bound to UI or animation events
/// ("PlaySound" with an integer argument).
class AudioEventsPlayer : public ZorvoBehaviour {
 public:
  std::vector<engine::Ref<AudioEvent>> sounds;

  /// Play() of sounds[index]; an index outside the list or an unset entry logs an error.
  void PlaySound(int index);
  void Fields(engine::FieldVisitor& v) override;
};

/// Plays an adjustable clip on demand, and optionally whenever it is enabled.
class SoundPlayer : public ZorvoBehaviour {
 public:
  AdjustableAudioClip sound;
  bool playOnEnable = false;

  /// AudioManager::PlayClip(sound).
  void PlaySound();
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
