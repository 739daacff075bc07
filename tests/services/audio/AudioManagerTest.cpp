// The sound service: the channel pool and its growth, the music sources with their fades
// and pitch glides, and the player's switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/state/GameState.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "services/audio/AudioManager.h"
#include "tests/services/audio/SoundScene.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;
using Zorvo::AudioManager;
using Zorvo::GameState;
using Zorvo::Music;

namespace {

// Drives the sound service through its static functions and checks the sources behind them. The
// constructor creates clips only; a test calls Make to build the service with the channel and
// music counts it needs. The channel and source helpers go through AudioManager::instance, so they
// can't be used before Make or after the service is destroyed. Blip lasts half a second so that
// tests can wait for its end, while the music clips outlast the time that the tests step through.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    blip = AudioClip::Create("Blip", 0.5);
    theme = AudioClip::Create("Theme", 90);
    menuTheme = AudioClip::Create("MenuTheme", 60);
  }

  AudioManager& Make(int channels, int musics, const std::function<void(AudioManager&)>& configure = {}) {
    return scene.Make(channels, musics, [&](AudioManager& m) {
      // The default slots are filled before the test's own configure runs, so a test can replace
      // or clear them.
      m.musicClips = {{Music::Normal, theme}, {Music::Menu, menuTheme}};
      // Calling an empty std::function throws, so the default argument has to be skipped.
      if (configure) configure(m);
    });
  }
  static AudioSource& Channel(int index) { return testing_support::SoundScene::Channel(index); }
  static AudioSource& MusicSource(int index) { return testing_support::SoundScene::MusicSource(index); }
  static int PlayingChannels() { return testing_support::SoundScene::PlayingChannels(); }

  testing_support::TestWorld t{60};
  testing_support::SoundScene scene{t};
  Ref<AudioClip> blip, theme, menuTheme;
};

}  // namespace

TEST_F(AudioManagerTest, CreationSetsUpTheChannelsAndTheMusicSources) {
  // The master volume is set through configure because the listener takes it over when the service
  // is created.
  auto& manager = Make(3, 2, [](AudioManager& m) { m.masterSoundVolume = 0.4f; });
  EXPECT_EQ(AudioManager::instance, Ref<AudioManager>(&manager));
  ASSERT_EQ(manager.soundsSources.size(), 3u);
  ASSERT_EQ(manager.musicSources.size(), 2u);
  EXPECT_EQ(manager.musicVolumeLerps.size(), 2u);
  for (auto& s : manager.musicSources) {
    EXPECT_TRUE(s->loop);
    // Music ignores the listener's volume, so the master sound volume of 0.4 applies to the
    // channels without turning the music down.
    EXPECT_TRUE(s->ignoreListenerVolume);
  }
  for (auto& s : manager.soundsSources) EXPECT_FALSE(s->loop);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
  EXPECT_EQ(AudioManager::_musicClips->at(Music::Menu), menuTheme);
}

TEST_F(AudioManagerTest, ThePoolGrowsByItsStepWhenEveryChannelPlaysAndStopsAtItsMaximum) {
  // No time passes in this test, so no clip ends and each play needs another channel. The pool
  // grows in steps of five: 5, 10, 15, 20.
  auto& manager = Make(5, 1);
  for (int i = 0; i < 5; ++i) {
    AudioManager::PlayClip(blip, 1, 0);
    EXPECT_EQ(manager.soundSourceIndex, i);
    EXPECT_TRUE(Channel(i).isPlaying());
  }
  AudioManager::PlayClip(blip, 1, 0);
  ASSERT_EQ(manager.soundsSources.size(), 10u);
  EXPECT_EQ(manager.soundSourceIndex, 5);
  for (int i = 5; i < 10; ++i) {
    // Names count from 1 and indices from 0, so the first added channel, index 5, is Source6 and
    // continues the scene's own numbering.
    EXPECT_EQ(Channel(i).sceneObject().name(), "Source" + std::to_string(i + 1));
    EXPECT_EQ(Channel(i).sceneObject().parent(), scene.sounds);
    EXPECT_FALSE(Channel(i).playOnAwake);
    EXPECT_FALSE(Channel(i).loop);
    EXPECT_EQ(Channel(i).isPlaying(), i == 5) << i;  // the clones start idle
  }
  for (int i = 0; i < 4; ++i) AudioManager::PlayClip(blip, 1, 0);
  EXPECT_EQ(manager.soundsSources.size(), 10u);  // the pool stays until all ten are busy
  AudioManager::PlayClip(blip, 1, 0);
  EXPECT_EQ(manager.soundsSources.size(), 15u);
  // Eleven channels are busy here. Four of these plays fill the pool of 15 and the fifth makes it
  // grow to 20, leaving 16 busy; the four plays after that fill it.
  for (int i = 0; i < 5; ++i) AudioManager::PlayClip(blip, 1, 0);
  EXPECT_EQ(manager.soundsSources.size(), 20u);
  for (int i = 0; i < 4; ++i) AudioManager::PlayClip(blip, 1, 0);
  ASSERT_EQ(PlayingChannels(), 20);
  AudioManager::PlayClip(blip, 1, 0);
  EXPECT_EQ(manager.soundsSources.size(), 20u);  // at the maximum a busy channel is reused
  EXPECT_EQ(PlayingChannels(), 20);
}

TEST_F(AudioManagerTest, AFullPoolReusesTheChannelFurthestThroughItsClip) {
  // With the maximum equal to the starting count the pool can't grow, so a full pool must choose a
  // busy channel.
  auto& manager = Make(3, 0, [](AudioManager& m) { m.maxSoundSources = 3; });
  auto longClip = AudioClip::Create("Long", 10);
  AudioManager::PlayClip(longClip, 1, 0);  // channel 0
  t.StepSeconds(1);                        // 10 % through
  AudioManager::PlayClip(blip, 1, 0);      // channel 1
  // Three frames at 60 per second are 0.05 s. Channel 0 moves on to 1.05 s of 10 s in the same
  // time, which gives the 10.5 % that decides the choice below.
  t.Step(3);                               // 10 % of 0.5 s
  AudioManager::PlayClip(longClip, 1, 0);  // channel 2, just started
  ASSERT_EQ(PlayingChannels(), 3);
  EXPECT_EQ(AudioManager::GetAvailableSoundChannelIndex(), 0);  // 10.5 % beats 10 % and 0 %

  // A busy channel whose own clip is 0 s long is taken at once.
  Channel(1).SetClip(AudioClip::Create("Empty", 0));
  // The one-shot keeps the channel busy although its own clip is empty. Progress as time divided
  // by length has no value for a length of 0, so this case needs separate handling.
  Channel(1).PlayOneShot(longClip);
  ASSERT_EQ(PlayingChannels(), 3);
  EXPECT_EQ(AudioManager::GetAvailableSoundChannelIndex(), 1);

  // When no channel has played any part of its clip, the last one handed out is reused.
  for (int i = 0; i < 3; ++i) {
    Channel(i).SetClip(longClip);
    Channel(i).Play();
  }
  // The index is set by hand so that the fallback can be told apart from simply taking the first
  // channel.
  manager.soundSourceIndex = 2;
  EXPECT_EQ(AudioManager::GetAvailableSoundChannelIndex(), 2);
  EXPECT_EQ(manager.soundsSources.size(), 3u);
}

TEST_F(AudioManagerTest, AFinishedChannelIsReusedFirstWhenItWasHandedOutLast) {
  auto& manager = Make(5, 0);
  AudioManager::PlayClip(blip, 1, 0);
  AudioManager::PlayClip(AudioClip::Create("Short", 0.05), 1, 0);  // channel 1
  EXPECT_EQ(manager.soundSourceIndex, 1);
  // After 0.2 s the 0.05 s clip on channel 1 has ended, but the 0.5 s blip on channel 0 has not.
  // Channels 2 to 4 are idle as well, so getting 1 again shows that the search begins at the last
  // index handed out.
  t.StepSeconds(0.2);
  ASSERT_FALSE(Channel(1).isPlaying());
  AudioManager::PlayClip(blip, 1, 0);
  EXPECT_EQ(manager.soundSourceIndex, 1);
  // Channels before the last one handed out are tried once the rest are busy.
  for (int i = 0; i < 3; ++i) AudioManager::PlayClip(blip, 1, 0);
  EXPECT_EQ(manager.soundSourceIndex, 4);
  t.StepSeconds(0.6);  // everything ended
  // The search starts at 3. Channels 3 and 4 are made busy, so it has to wrap round to the start
  // and take the idle channel 0.
  manager.soundSourceIndex = 3;
  Channel(3).Play();
  Channel(4).Play();
  AudioManager::PlayClip(blip, 1, 0);
  EXPECT_EQ(manager.soundSourceIndex, 0);
}

TEST_F(AudioManagerTest, NothingPlaysWhileSoundIsSwitchedOff) {
  auto& manager = Make(2, 1);
  AudioManager::DisableSound();
  EXPECT_FALSE(GameState::Instance().IsSoundEnabled);
  for (auto& s : manager.soundsSources) EXPECT_TRUE(s->mute);
  AudioManager::PlayClip(blip, 1, 0);
  AudioManager::PlayClip(Zorvo::AdjustableAudioClip{1, 0, blip});
  AudioManager::PlayClipAtPoint(blip, {1, 2, 0}, 1);
  EXPECT_FALSE(AudioManager::GetAvailableSoundChannel());
  EXPECT_EQ(AudioManager::GetAvailableSoundChannelIndex(), -1);
  // PlayingChannels ignores muting, so 0 means that the clips were not started at all, not just
  // that they were silent.
  EXPECT_EQ(PlayingChannels(), 0);

  // Unmuting must respect the player's switch: it may undo a temporary mute but not a
  // DisableSound.
  AudioManager::UnMuteSound();  // the end of an advert
  for (auto& s : manager.soundsSources) EXPECT_TRUE(s->mute);
  AudioManager::ToggleSound();
  EXPECT_TRUE(GameState::Instance().IsSoundEnabled);
  for (auto& s : manager.soundsSources) EXPECT_FALSE(s->mute);
  AudioManager::MuteSound();
  EXPECT_TRUE(GameState::Instance().IsSoundEnabled);  // muting leaves the switch alone
  for (auto& s : manager.soundsSources) EXPECT_TRUE(s->mute);
  AudioManager::UnMuteSound();
  for (auto& s : manager.soundsSources) EXPECT_FALSE(s->mute);
  EXPECT_FALSE(MusicSource(0).mute);  // the sound switch never touches music

  // Sound is switched on and unmuted again at this point, so the empty clip is the only reason
  // nothing plays.
  AudioManager::PlayClip(Zorvo::AdjustableAudioClip{1, 0, {}});  // no clip: nothing
  EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(AudioManagerTest, MusicPlaysOncePerClipAndFollowsTheMusicSwitch) {
  Make(1, 2);
  AudioManager::PlayMusic(Music::Normal, 0);
  ASSERT_TRUE(MusicSource(0).isPlaying());
  t.StepSeconds(1);
  const double position = MusicSource(0).time();
  AudioManager::PlayMusic(theme, 0);  // already on that source: not restarted
  // No frame runs between the two readings, so the position can be compared exactly. A restart
  // would have set it back to 0.
  EXPECT_DOUBLE_EQ(MusicSource(0).time(), position);

  AudioManager::DisableMusic();
  EXPECT_TRUE(MusicSource(0).isPaused());
  EXPECT_TRUE(MusicSource(0).mute);
  AudioManager::UnpauseMusic();  // an advert closing does not restart music the player switched off
  EXPECT_TRUE(MusicSource(0).isPaused());
  // The request is kept while music is off: the source holds the new clip in a paused state, so
  // switching music on can resume it without another PlayMusic.
  AudioManager::PlayMusic(Music::Menu, 1);  // set, started and paused at once
  EXPECT_EQ(MusicSource(1).clip(), menuTheme);
  EXPECT_TRUE(MusicSource(1).isPaused());

  AudioManager::ToggleMusic();
  EXPECT_TRUE(GameState::Instance().IsMusicEnabled);
  EXPECT_TRUE(MusicSource(1).isPlaying());
  EXPECT_FALSE(MusicSource(1).mute);
  EXPECT_TRUE(MusicSource(0).isPlaying());
  EXPECT_EQ(PlayingChannels(), 0);  // the music switch never touches the channels
}

TEST_F(AudioManagerTest, MusicSwitchedOffAtStartBeginsPausedAndMuted) {
  // The fixture has already installed a GameState with music on, so the switch is changed here,
  // before Make starts the service and applies it.
  GameState::Instance().IsMusicEnabled = false;
  Make(1, 1);
  EXPECT_TRUE(MusicSource(0).mute);
  AudioManager::PlayMusic(theme, 0);
  EXPECT_TRUE(MusicSource(0).isPaused());
  AudioManager::EnableMusic();
  EXPECT_TRUE(MusicSource(0).isPlaying());
}

TEST_F(AudioManagerTest, AMusicFadeRunsOnRealTimeWhileTheGameIsPaused) {
  auto& manager = Make(1, 2, [](AudioManager& m) { m.musicVolume = 0.8f; });
  EXPECT_FLOAT_EQ(MusicSource(0).volume, 0.8f);  // SetMusicVolume(1) at creation
  // With one argument the number is a volume for the music sources together. With three, the first
  // is a source index, followed by volume and duration. Both forms are multiplied by musicVolume,
  // here 0.8.
  AudioManager::SetMusicVolume(1);
  AudioManager::PlayMusic(Music::Normal, 0);
  engine::Time::SetTimeScale(0);
  AudioManager::SetMusicVolume(0, 0.5f, 2);  // from 0.8 to 0.4
  t.StepSeconds(1);
  // Halfway through the 2 s fade the volume lies midway between 0.8 and 0.4. The tolerance allows
  // for the fade being advanced in whole frames.
  EXPECT_NEAR(MusicSource(0).volume, 0.6f, 0.02f);
  EXPECT_FLOAT_EQ(MusicSource(1).volume, 0.8f);  // one fade per source
  t.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(MusicSource(0).volume, 0.4f);
  EXPECT_TRUE(manager.musicVolumeLerps[0].hasReachedTarget());

  AudioManager::SetMusicVolume(0, 1, 2);
  t.StepSeconds(0.5);
  // This sets 0.8 × 0.5 = 0.4 while the fade is still heading for 0.8. The half second that
  // follows would show a fade that had kept running.
  AudioManager::SetMusicVolume(0.5f);  // stops the fade at once
  t.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(MusicSource(0).volume, 0.4f);
  AudioManager::SetMusicVolume(1, 0.25f, 0);  // no duration: at once
  EXPECT_FLOAT_EQ(MusicSource(1).volume, 0.2f);
}

TEST_F(AudioManagerTest, PitchesGlideAFixedFractionPerFrame) {
  auto& manager = Make(2, 1, [](AudioManager& m) { m.musicPitchLerpAmount = 0.1f; });
  AudioManager::SetMusicTargetPitch(2);
  AudioManager::SetSoundTargetPitch(2);  // the sound glide amount stays 0
  t.Step();
  // Each frame covers a tenth of the remaining distance: 1 + 0.1 × (2 − 1) = 1.1, then 1.1 + 0.1 ×
  // (2 − 1.1) = 1.19. The glide therefore depends on the number of frames, not on elapsed time.
  EXPECT_FLOAT_EQ(manager.currentMusicPitch, 1.1f);
  EXPECT_FLOAT_EQ(MusicSource(0).pitch, 1.1f);
  t.Step();
  EXPECT_FLOAT_EQ(manager.currentMusicPitch, 1.19f);
  EXPECT_FLOAT_EQ(manager.currentSoundPitch, 1);
  EXPECT_FLOAT_EQ(Channel(0).pitch, 1);
  // Passing true moves the target along with the current pitch. Otherwise the next frame would
  // glide back towards the earlier target of 2.
  AudioManager::SetMusicPitch(0.5f, true);
  t.Step();
  EXPECT_FLOAT_EQ(MusicSource(0).pitch, 0.5f);
  EXPECT_FLOAT_EQ(manager.desiredMusicPitch, 0.5f);

  AudioManager::SetSoundPitch(1.5f, false);
  AudioManager::PlayClip(blip, 1, 0);
  EXPECT_FLOAT_EQ(Channel(0).pitch, 1);  // a clip starts at pitch 1
}

TEST_F(AudioManagerTest, APointSoundIsPositionedAndTheNextFlatPlayIsFlatAgain) {
  Make(1, 0);
  AudioManager::PlayClipAtPoint(Zorvo::AdjustableAudioClip{0.7f, -1, blip}, {3, 4, 0});
  EXPECT_FLOAT_EQ(Channel(0).spatialBlend, 1);
  EXPECT_FLOAT_EQ(Channel(0).panStereo, 0);  // its pan is not used
  EXPECT_FLOAT_EQ(Channel(0).volume, 0.7f);
  EXPECT_EQ(Channel(0).transform().position(), engine::Vector3(3, 4, 0));
  // The blip has to end first. With its only channel idle the service reuses it, so a leftover
  // position blend would show up in the checks below.
  t.StepSeconds(0.6);
  AudioManager::PlayClip(Zorvo::AdjustableAudioClip{0.3f, 0.5f, blip});
  EXPECT_FLOAT_EQ(Channel(0).spatialBlend, 0);
  EXPECT_FLOAT_EQ(Channel(0).panStereo, 0.5f);
}

TEST_F(AudioManagerTest, ConfigurationErrorsAreLoggedAndPlayNothing) {
  Make(1, 1, [](AudioManager& m) { m.musicClips.clear(); });
  // The static slot map is emptied too, so looking up Menu finds nothing.
  AudioManager::_musicClips->clear();
  t.ClearLogs();
  AudioManager::PlayMusic(Music::Menu, 0);
  AudioManager::PlayMusic(theme, 3);
  AudioManager::SetMusicVolume(-1, 1, 2);
  auto errors = t.LogsOfType(engine::LogType::Error);
  // The negative index in SetMusicVolume accounts for the third error; its text is not compared.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].condition.find("no clip for the music slot Menu"), std::string::npos) << errors[0].condition;
  EXPECT_NE(errors[1].condition.find("music source 3 does not exist"), std::string::npos) << errors[1].condition;
  EXPECT_FALSE(MusicSource(0).isPlaying());
}

TEST_F(AudioManagerTest, ASoundHolderWithoutChannelsIsReportedAndPlaysNothing) {
  Make(0, 0);
  // The one error comes from Make itself: the holder object exists but has no sources under it.
  // The log is therefore not cleared before this check.
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
  AudioManager::PlayClip(blip, 1, 0);
  EXPECT_FALSE(AudioManager::GetAvailableSoundChannel());
}

TEST_F(AudioManagerTest, WithoutALiveServiceEveryOperationDoesNothing) {
  AudioManager::PlayClip(blip, 1, 0);
  AudioManager::PlayMusic(theme, 0);
  AudioManager::SetMusicPitch(2, true);
  AudioManager::PlayClick();
  // The switch lives in GameState, which the scene's constructor installs, so it can change
  // without a running service.
  AudioManager::DisableSound();  // the switch itself still changes
  EXPECT_FALSE(GameState::Instance().IsSoundEnabled);
  AudioManager::EnableSound();

  Make(1, 1);
  // After the service's object is destroyed and a frame has run, the static instance must read as
  // empty, so the static functions below return early instead of reaching a destroyed object.
  t.world().Destroy(*scene.root);
  t.Step();
  EXPECT_FALSE(AudioManager::instance);
  AudioManager::PlayClip(blip, 1, 0);
  AudioManager::SetSoundPitch(2, true);
  EXPECT_EQ(AudioManager::GetAvailableSoundChannelIndex(), -1);
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
}
