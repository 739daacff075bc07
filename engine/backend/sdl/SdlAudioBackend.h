#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/backend/PlaceholderSound.h"

namespace engine {

/// The engine's audio backend over SDL2_mixer: each voice plays on a mixer channel.
/// A clip sounds as the file "Audio/<clip name>" (.wav or .ogg) under the resources, or
/// for a clip asset the file of its resource path, when there is one, else as the tone
/// the placeholder sounds give its name; a clip of no length is silent. Volume
/// and pan follow the voice every frame (a spatial voice is panned by its position left
/// or right of the listener); pitch is applied when the voice starts, by resampling (the
/// mixer has no pitch control), and later changes of it are not heard. Pause, resume
/// and stop act on the channel; a clip that ends in the mixer before the engine stops it
/// simply falls silent. When every channel is busy a new voice stays silent.
///
/// Owns the audio device: made by Open, it closes the device when it goes. Main thread
/// only.
class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 32;

  /// Opens the default audio device; null with `error` set when there is none. Clips
  /// without a sound file play the tones of `sounds`, shared with the caller (the neutral
  /// blips when null).
  static std::unique_ptr<SdlAudioBackend> Open(std::filesystem::path resourcesFolder, std::string& error,
                                               std::shared_ptr<const PlaceholderSound> sounds = nullptr);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Start(const AudioVoice& voice) override;
  void Update(const AudioVoice& voice) override;
  void Pause(uint64_t voiceId) override;
  void Resume(uint64_t voiceId) override;
  void Stop(uint64_t voiceId) override;

  /// The mixer channel sounding this voice, or -1 (silent, ended or unknown).
  int ChannelOf(uint64_t voiceId) const;
  /// The name of the SDL audio driver in use.
  const char* driverName() const;

 private:
  /// A clip's samples in the device's format (signed 16-bit stereo).
  struct Sound {
    std::vector<int16_t> samples;
  };
  struct Playing {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> resampled;  // the voice's own samples when its pitch is not 1
    int volume = -1;
    uint8_t left = 255, right = 255;
  };

  SdlAudioBackend(std::filesystem::path resourcesFolder, std::shared_ptr<const PlaceholderSound> sounds)
      : folder_(std::move(resourcesFolder)), sounds_(std::move(sounds)) {}
  const Sound& SoundOf(const AudioClip& clip);
  void Apply(Playing& playing, const AudioVoice& voice);
  void Release(uint64_t voiceId);

  std::filesystem::path folder_;
  std::shared_ptr<const PlaceholderSound> sounds_;
  std::map<std::string, Sound> cache_;
  std::map<uint64_t, Playing> playing_;
  std::vector<uint64_t> channelVoice_ = std::vector<uint64_t>(kChannels, 0);
};

}  // namespace engine
