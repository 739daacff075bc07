// The sound service's channel choice: short sounds on a pool with free channels, and on
// a full pool at its maximum, where a busy channel is chosen by how far it has played.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/state/GameState.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "services/audio/AudioManager.h"

namespace {

/// A world with a started sound service of `channels` channels (its maximum).
struct SoundWorld {
  explicit SoundWorld(int channels) : world(Options()) {
    Zorvo::GameState::SetInstance(std::make_unique<Zorvo::GameState>());
    Zorvo::GameState::Instance().IsSoundEnabled = true;
    auto root = world.CreateObject("Audio");
    root->SetActive(false);
    auto sounds = world.CreateObject("Sounds", root.Get());
    for (int i = 0; i < channels; ++i)
      world.CreateObject("Source", sounds.Get())->AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& manager = root->AddComponent<Zorvo::AudioManager>();
    manager._soundsSources = sounds;
    manager.maxSoundSources = channels;
    root->SetActive(true);
    world.Frame();
  }
  static engine::World::Options Options() {
    engine::World::Options options;
    options.clock = std::make_unique<engine::ManualClock>(60);
    return options;
  }
  engine::World world;
};

void BM_PlayClipWithFreeChannels(benchmark::State& state) {
  SoundWorld sounds(20);
  auto clip = engine::AudioClip::Create("Blip", 0.01);  // over by the next frame
  for (auto _ : state) {
    Zorvo::AudioManager::PlayClip(clip, 1, 0);
    sounds.world.Frame();
  }
}

void BM_PlayClipOnAFullPool(benchmark::State& state) {
  SoundWorld sounds(20);
  auto clip = engine::AudioClip::Create("Long", 600);
  for (int i = 0; i < 20; ++i) Zorvo::AudioManager::PlayClip(clip, 1, 0);
  sounds.world.Frame();
  for (auto _ : state) Zorvo::AudioManager::PlayClip(clip, 1, 0);
}

}  // namespace

BENCHMARK(BM_PlayClipWithFreeChannels);
BENCHMARK(BM_PlayClipOnAFullPool);
