// The mixer backend on SDL's dummy audio device: what the engine's voices do to the
// mixer's channels.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/PlaceholderSound.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "tests/support/TestWorld.h"

using engine::AudioVoice;
using engine::SdlAudioBackend;

namespace {

// Drives the mixer backend with hand-made voices and checks the result through SDL_mixer's own
// state: which channel a voice got, its volume, its pause state and the chunk it sounds. The mixer
// is shared by the whole process, so the fixture opens a backend before each test and closes it
// afterwards, which lets the counts over all channels start from none. Helpers build a voice, a
// WAV file in memory and a copy of a channel's samples. The last test goes through an AudioSource
// instead, with the backend installed in the engine.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver mixes without a sound card, so every machine can run this.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    // Opened after the variable is set, because SDL chooses its audio driver when audio is
    // initialised.
    backend_ = SdlAudioBackend::Open(resources_.path(), error);
    if (!backend_) GTEST_SKIP() << "no dummy audio device: " << error;
  }
  void TearDown() override {
    backend_.reset();
    unsetenv("SDL_AUDIODRIVER");
  }

  // The id is what later calls name the voice by; the length in seconds decides how long a
  // generated tone is.
  AudioVoice Voice(uint64_t id, double length, const char* name = "Coin") {
    AudioVoice voice;
    voice.id = id;
    voice.clip = engine::AudioClip::Create(name, length);
    return voice;
  }

  testing_support::TempFolder resources_;
  testing_support::TestWorld t;
  std::unique_ptr<SdlAudioBackend> backend_;
};

TEST_F(SdlAudioBackendTest, AVoicePlaysOnAChannelAtItsVolumeUntilStopped) {
  AudioVoice voice = Voice(1, 2.0);
  voice.volume = 0.5f;
  backend_->Start(voice);
  int channel = backend_->ChannelOf(1);
  // Fatal, since -1 in the Mix_ calls below would mean every channel instead of none.
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));
  // A volume of -1 only queries: 0.5 of the maximum 128 reads back as 64.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  voice.volume = 0.25f;
  backend_->Update(voice);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  backend_->Pause(1);
  EXPECT_TRUE(Mix_Paused(channel));
  backend_->Resume(1);
  EXPECT_FALSE(Mix_Paused(channel));
  backend_->Stop(1);
  EXPECT_EQ(backend_->ChannelOf(1), -1);
  // Asks the channel number kept from before, as the voice no longer maps to one.
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(SdlAudioBackendTest, VoicesShareTheMixerAndAClipWithoutLengthIsSilent) {
  AudioVoice a = Voice(1, 1.0), b = Voice(2, 1.0, "Shoot"), quiet = Voice(3, 0.0);
  b.pitch = 1.5f;  // resampled when it starts
  b.panStereo = -1;
  b.loop = true;
  backend_->Start(a);
  backend_->Start(b);
  backend_->Start(quiet);
  EXPECT_GE(backend_->ChannelOf(1), 0);
  EXPECT_GE(backend_->ChannelOf(2), 0);
  EXPECT_NE(backend_->ChannelOf(1), backend_->ChannelOf(2));
  EXPECT_EQ(backend_->ChannelOf(3), -1);
  // Channel -1 counts all channels: voices 1 and 2 sound, voice 3 took none.
  EXPECT_EQ(Mix_Playing(-1), 2);
  // Stopping the voice that never got a channel must leave the others alone, so only stopping
  // voice 1 lowers the count.
  backend_->Stop(3);
  backend_->Stop(1);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

/// A WAV file of `frames` stereo 16-bit frames at 44100 Hz, every sample `value`.
std::string Wav(uint32_t frames, int16_t value) {
  // Numbers are written byte by byte, lowest first, as WAV requires whatever the host's byte
  // order: 44100 (0xAC44) becomes 44 AC 00 00.
  std::string data;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) data += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) data += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const uint32_t bytes = frames * 4;
  data += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36.
  put32(36 + bytes);
  data += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(2);
  put32(44100);
  put32(44100 * 4);
  put16(4);
  put16(16);
  data += "data";
  put32(bytes);
  for (uint32_t i = 0; i < frames * 2; ++i) put16(static_cast<uint16_t>(value));
  return data;
}

TEST_F(SdlAudioBackendTest, ASoundFileUnderTheResourcesReplacesTheTone) {
  resources_.Write("Audio/Custom.wav", Wav(4410, 1000));
  AudioVoice voice = Voice(1, 1.0, "Custom");  // the file is a tenth of the clip's length
  backend_->Start(voice);
  int channel = backend_->ChannelOf(1);
  ASSERT_GE(channel, 0);
  Mix_Chunk* chunk = Mix_GetChunk(channel);
  ASSERT_NE(chunk, nullptr);
  // 4410 frames of 4 bytes make 17640, the file's own length; a tone for the 1-second clip would
  // have 176400.
  EXPECT_EQ(chunk->alen, 4410u * 4);
  EXPECT_EQ(reinterpret_cast<const int16_t*>(chunk->abuf)[100], 1000);
  AudioVoice tone = Voice(2, 1.0, "Other");
  backend_->Start(tone);
  EXPECT_EQ(Mix_GetChunk(backend_->ChannelOf(2))->alen, 44100u * 4);
}

/// The samples of the chunk sounding on `channel`.
std::vector<int16_t> ChunkSamples(int channel) {
  // The chunk's length is in bytes, hence the division; the samples are copied, so they outlast
  // the chunk.
  Mix_Chunk* chunk = Mix_GetChunk(channel);
  if (!chunk) return {};
  const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
  return std::vector<int16_t>(begin, begin + chunk->alen / sizeof(int16_t));
}

/// Sounds of the test's own: every clip ticks.
class TickingSounds final : public engine::PlaceholderSound {
 public:
  engine::Tone ToneOf(std::string_view) const override { return engine::Tone::Tick; }
};

TEST_F(SdlAudioBackendTest, AClipWithoutAFilePlaysTheToneTheInstalledSoundsChoose) {
  // Without sounds of the app's the engine's neutral blip plays.
  backend_->Start(Voice(1, 0.5, "Other"));
  ASSERT_GE(backend_->ChannelOf(1), 0);
  EXPECT_EQ(ChunkSamples(backend_->ChannelOf(1)),
            engine::ToneSynth::Synthesize(engine::Tone::Blip, "Other", 0.5, SdlAudioBackend::kFrequency, 2));
  // Closed first, because a plain assignment would open the second backend while the old one was
  // still alive.
  backend_.reset();
  std::string error;
  backend_ = SdlAudioBackend::Open(resources_.path(), error, std::make_shared<TickingSounds>());
  ASSERT_TRUE(backend_) << error;
  backend_->Start(Voice(2, 0.5, "Other"));
  ASSERT_GE(backend_->ChannelOf(2), 0);
  EXPECT_EQ(ChunkSamples(backend_->ChannelOf(2)),
            engine::ToneSynth::Synthesize(engine::Tone::Tick, "Other", 0.5, SdlAudioBackend::kFrequency, 2));
}

TEST_F(SdlAudioBackendTest, AVoiceStartedPastItsClipsEndIsSilent) {
  AudioVoice voice = Voice(1, 0.5);
  voice.time = 0.6;
  backend_->Start(voice);
  EXPECT_EQ(backend_->ChannelOf(1), -1);
}

TEST_F(SdlAudioBackendTest, AnAudioSourcePlaysThroughTheInstalledBackend) {
  SdlAudioBackend* mixer = backend_.get();
  engine::AudioBackend::Install(std::move(backend_));
  // Made inactive so that the clip and loop are set before the source awakes and plays.
  auto o = t.Make("Speaker", false);
  auto& source = o->AddComponent<engine::AudioSource>();
  source.SetClip(engine::AudioClip::Create("Theme", 3.0));
  source.loop = true;
  o->SetActive(true);  // plays on awake
  t.Step();
  EXPECT_EQ(Mix_Playing(-1), 1);
  source.Pause();
  EXPECT_EQ(Mix_Paused(-1), 1);
  source.Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  (void)mixer;
  // The fixture gave its backend away above, so it is uninstalled here, not in TearDown, and later
  // tests start without it.
  engine::AudioBackend::Install(nullptr);
}

}  // namespace
