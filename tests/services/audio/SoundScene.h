#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/state/GameState.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "services/audio/AudioManager.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

/// A running sound service on a test world: sound and music switched on, `channels`
/// sound channels under "Audio/Sounds" and `musics` music sources on "Audio/Music".
class SoundScene {
 public:
  explicit SoundScene(TestWorld& world) : t(world) {
    Zorvo::GameState::SetInstance(std::make_unique<Zorvo::GameState>());
    Zorvo::GameState::Instance().IsSoundEnabled = true;
    Zorvo::GameState::Instance().IsMusicEnabled = true;
  }

  /// Builds and starts the service; `configure` sets its fields before it is created.
  Zorvo::AudioManager& Make(int channels, int musics, const std::function<void(Zorvo::AudioManager&)>& configure = {}) {
    root = t.Make("Audio", false);
    sounds = engine::SceneObject::Create("Sounds", engine::Ref<engine::Transform>(&root->transform()));
    for (int i = 0; i < channels; ++i) {
      auto channel = engine::SceneObject::Create("Source" + std::to_string(i + 1),
                                                 engine::Ref<engine::Transform>(&sounds->transform()));
      channel->AddComponent<engine::AudioSource>().playOnAwake = false;
    }
    music = engine::SceneObject::Create("Music", engine::Ref<engine::Transform>(&root->transform()));
    for (int i = 0; i < musics; ++i) music->AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& manager = root->AddComponent<Zorvo::AudioManager>();
    manager._soundsSources = sounds;
    manager._musicSources = music;
    if (configure) configure(manager);
    root->SetActive(true);
    t.Step();  // the start: the switches are applied
    return manager;
  }

  static engine::AudioSource& Channel(int index) {
    return *Zorvo::AudioManager::instance->soundsSources.at(static_cast<std::size_t>(index));
  }
  static engine::AudioSource& MusicSource(int index) {
    return *Zorvo::AudioManager::instance->musicSources.at(static_cast<std::size_t>(index));
  }
  static int PlayingChannels() {
    int n = 0;
    for (auto& s : Zorvo::AudioManager::instance->soundsSources) n += s->isPlaying();
    return n;
  }

  TestWorld& t;
  engine::Ref<engine::SceneObject> root, sounds, music;
};

}  // namespace testing_support
