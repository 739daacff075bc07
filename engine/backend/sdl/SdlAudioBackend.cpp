/*
 * Plays the engine's voices on mixer channels. Start turns a voice's clip into 16-bit stereo
 * samples through SoundOf, resamples them if the pitch asks for it, wraps them in a chunk and puts
 * that on a free channel. Two tables must agree: playing_ maps a voice id to its channel and
 * chunk, and channelVoice_ maps a channel back to its voice id, 0 for none. Chunks point straight
 * into cached or per-voice samples, so a channel must be halted before its chunk or samples go.
 */
#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Samples are interleaved left, right, so one frame is two samples and every frame offset is
// multiplied by this.
constexpr int kDeviceChannels = 2;
/// World units left or right of the listener at which a spatial voice is fully on one side.
constexpr float kSpatialPanDistance = 8;

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::filesystem::path resourcesFolder, std::string& error,
                                                       std::shared_ptr<const PlaceholderSound> sounds) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The device takes our format; SDL converts to the hardware's.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kDeviceChannels, 1024, nullptr, 0) != 0) {
    // The message is copied before the subsystem is shut down, since later SDL calls may replace
    // it. The quit balances the successful init above.
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(resourcesFolder), std::move(sounds)));
}

// The channels stop first because the mixer reads the chunks while they play. The device closes
// before the audio subsystem it runs on.
SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [id, p] : playing_)
    if (p.chunk) Mix_FreeChunk(p.chunk);
  playing_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlAudioBackend::driverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

// Returns a reference into cache_, whose map nodes do not move when other clips are added, so
// chunks may keep pointing at these samples. Nothing here removes an entry before the backend
// itself goes.
const SdlAudioBackend::Sound& SdlAudioBackend::SoundOf(const AudioClip& clip) {
  // A clip of the clip list has a name; a clip asset file has its resource path.
  const std::string& name = clip.name().empty() ? clip.resourcePath() : clip.name();
  // The length is part of the key because a synthesized tone depends on it: "Jump" at 0.5 seconds
  // is kept as "Jump#0.500000".
  std::string key = name + "#" + std::to_string(clip.length);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  Sound sound;
  bool fromFile = false;
  std::vector<std::filesystem::path> files;
  if (!folder_.empty()) {
    // Both places are tried as .wav before either as .ogg. Name "Jump" with path "Sfx/Jump" gives
    // Audio/Jump.wav, Sfx/Jump.wav, Audio/Jump.ogg, Sfx/Jump.ogg, and the first that loads wins.
    for (const char* extension : {".wav", ".ogg"}) {
      files.push_back(folder_ / "Audio" / (clip.name() + extension));
      if (!clip.resourcePath().empty()) files.push_back(folder_ / (clip.resourcePath() + extension));
    }
  }
  for (const std::filesystem::path& file : files) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) continue;
    if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str())) {
      // Loaded chunks are in the device's format already.
      auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
      // alen counts bytes, hence the division to get samples.
      sound.samples.assign(begin, begin + chunk->alen / sizeof(int16_t));
      Mix_FreeChunk(chunk);
      fromFile = true;
      break;
    }
  }
  if (!fromFile) {
    const PlaceholderSound& tones = sounds_ ? *sounds_ : PlaceholderSound::Neutral();
    sound.samples = tones.Synthesize(name, clip.length, kFrequency, kDeviceChannels);
  }
  return cache_.emplace(std::move(key), std::move(sound)).first->second;
}

void SdlAudioBackend::Apply(Playing& p, const AudioVoice& voice) {
  if (p.channel < 0) return;
  int volume = static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (volume != p.volume) {
    Mix_Volume(p.channel, volume);
    p.volume = volume;
  }
  float pan = std::clamp(voice.panStereo, -1.0f, 1.0f);
  // Blends from the stereo pan towards the pan given by position. With panStereo 0, blend 0.5 and
  // a voice 4 units right of the listener, spatial is 0.5 and pan 0.25, so left becomes 191 and
  // right stays 255. Without a listener, x = 0 is the centre.
  if (voice.spatialBlend > 0) {
    Ref<AudioListener> listener = AudioListener::active();
    float dx = voice.position.x - (listener ? listener->transform().position().x : 0.0f);
    float spatial = std::clamp(dx / kSpatialPanDistance, -1.0f, 1.0f);
    pan += (spatial - pan) * std::clamp(voice.spatialBlend, 0.0f, 1.0f);
  }
  auto left = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, 1 - pan)));
  auto right = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, 1 + pan)));
  if (left != p.left || right != p.right) {
    Mix_SetPanning(p.channel, left, right);
    p.left = left, p.right = right;
  }
}

// The entry in playing_ is made before the early returns, so a voice that stays silent is still
// known, with channel -1, until Stop erases it.
void SdlAudioBackend::Start(const AudioVoice& voice) {
  Release(voice.id);
  Playing& p = playing_[voice.id];
  const AudioClip* clip = voice.clip.Get();
  if (!clip || clip->length <= 0) return;
  const Sound& sound = SoundOf(*clip);
  const std::size_t frames = sound.samples.size() / kDeviceChannels;
  // The start time becomes whole frames: 0.5 seconds is frame 22050. A start at or past the end
  // plays nothing.
  auto offset = static_cast<std::size_t>(std::max(0.0, voice.time) * kFrequency);
  if (offset >= frames) return;
  const int16_t* data = sound.samples.data() + offset * kDeviceChannels;
  std::size_t count = (frames - offset) * kDeviceChannels;
  // Pitches within 0.01 of 1, and those of zero or below, play the samples unchanged.
  if (std::fabs(voice.pitch - 1) > 0.01f && voice.pitch > 0) {
    // Faster playback is fewer frames, read at `pitch` frames per frame.
    const auto out = static_cast<std::size_t>(static_cast<double>(frames - offset) / voice.pitch);
    p.resampled.resize(out * kDeviceChannels);
    for (std::size_t f = 0; f < out; ++f) {
      // Each output frame mixes the two source frames around its position. At pitch 1.5, frame 3
      // reads position 4.5, half of frame 4 and half of frame 5; j is held at the last frame so
      // the read stays in range.
      double at = static_cast<double>(f) * voice.pitch;
      auto i = static_cast<std::size_t>(at);
      double t = at - static_cast<double>(i);
      std::size_t j = std::min(i + 1, frames - offset - 1);
      for (std::size_t c = 0; c < kDeviceChannels; ++c)
        p.resampled[f * kDeviceChannels + c] = static_cast<int16_t>(
            std::lround(data[i * kDeviceChannels + c] * (1 - t) + data[j * kDeviceChannels + c] * t));
    }
    data = p.resampled.data();
    count = p.resampled.size();
  }
  if (count == 0) return;
  // Gives a channel that is not playing, or -1 when all are busy; a paused channel still counts as
  // playing.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return;
  // A voice whose sound ended in the mixer leaves its channel free: it loses the channel.
  if (uint64_t previous = channelVoice_[static_cast<std::size_t>(channel)]; previous != 0) {
    auto old = playing_.find(previous);
    if (old != playing_.end()) {
      if (old->second.chunk) Mix_FreeChunk(old->second.chunk);
      old->second.chunk = nullptr;
      old->second.channel = -1;
    }
  }
  // The chunk points into samples kept by this backend; it owns no copy.
  p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data)),
                              static_cast<Uint32>(count * sizeof(int16_t)));
  if (!p.chunk) return;
  // Set before Apply, which ignores a voice without a channel.
  p.channel = channel;
  channelVoice_[static_cast<std::size_t>(channel)] = voice.id;
  // The channel may keep the settings of a voice that ended in the mixer.
  Mix_SetPanning(channel, 255, 255);
  Apply(p, voice);
  if (Mix_PlayChannel(channel, p.chunk, voice.loop ? -1 : 0) < 0) Release(voice.id);
}

void SdlAudioBackend::Update(const AudioVoice& voice) {
  auto it = playing_.find(voice.id);
  if (it != playing_.end()) Apply(it->second, voice);
}

void SdlAudioBackend::Pause(uint64_t voiceId) {
  if (int channel = ChannelOf(voiceId); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(uint64_t voiceId) {
  if (int channel = ChannelOf(voiceId); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::Stop(uint64_t voiceId) {
  Release(voiceId);
  playing_.erase(voiceId);
}

// Frees the channel and chunk but keeps the entry, so Start can go on to reuse it. A second call
// finds no channel and no chunk and changes nothing.
void SdlAudioBackend::Release(uint64_t voiceId) {
  auto it = playing_.find(voiceId);
  if (it == playing_.end()) return;
  Playing& p = it->second;
  if (p.channel >= 0) {
    Mix_HaltChannel(p.channel);
    // A halted channel keeps its panning effect for the next voice: reset it.
    Mix_SetPanning(p.channel, 255, 255);
    Mix_Volume(p.channel, MIX_MAX_VOLUME);
    channelVoice_[static_cast<std::size_t>(p.channel)] = 0;
  }
  // Frees only the chunk's own record; the samples stay with the cache or the voice.
  if (p.chunk) Mix_FreeChunk(p.chunk);
  p.chunk = nullptr;
  p.channel = -1;
}

int SdlAudioBackend::ChannelOf(uint64_t voiceId) const {
  auto it = playing_.find(voiceId);
  return it == playing_.end() ? -1 : it->second.channel;
}

}  // namespace engine
