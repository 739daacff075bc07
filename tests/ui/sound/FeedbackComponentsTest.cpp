// The UI's sound and vibration components: toggles of the player's switches, sounds on
// draws and clicks, vibrations on clicks.
#include <gtest/gtest.h>

#include "core/state/GameState.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "services/device/VibrationManager.h"
#include "social/recording/ScreenRecordingProxy.h"
#include "tests/services/audio/SoundScene.h"
#include "tests/ui/UiFixture.h"
#include "ui/sound/FeedbackComponents.h"

namespace {

using ui_fixture::UiWorld;

// The world is the base class, so it is built before the sound scene that needs its `t`, and it is
// torn down after it.
struct Feedback : UiWorld {
  Feedback() : sound(*t) { sound.Make(3, 1); }
  /// A button object with a component of type T, created active.
  template <class T>
  T& OnButton(bool withButton = true) {
    // The object starts inactive so that the component's creation step runs only at
    // SetActive(true), when the button it may look for is already in place.
    auto o = Rect("Button", 0, 0, 100, 100, {}, true, false);
    if (withButton) o->AddComponent<engine::Button>();
    auto& component = o->AddComponent<T>();
    o->SetActive(true);
    return component;
  }
  // Invokes the button's event directly, with no pointer event involved; the component's object
  // must have been made with a button.
  static void Click(engine::Component& c) { c.GetComponent<engine::Button>()->onClick.Invoke(); }
  testing_support::SoundScene sound;
};

TEST(ToggleButtons, FlipThePlayersSwitchesAndShowTheNewState) {
  Feedback w;
  auto& state = Zorvo::GameState::Instance();
  auto& soundToggle = w.OnButton<Zorvo::ToggleSoundButton>();
  auto& musicToggle = w.OnButton<Zorvo::ToggleMusicButton>();
  auto& vibrationToggle = w.OnButton<Zorvo::ToggleVibrationButton>();
  EXPECT_TRUE(soundToggle.IsOn());
  Feedback::Click(soundToggle);
  EXPECT_FALSE(state.IsSoundEnabled);
  EXPECT_FALSE(soundToggle.IsOn());
  Feedback::Click(musicToggle);
  EXPECT_FALSE(state.IsMusicEnabled);
  // This switch is stored the other way round: IsOn() is true while IsVibrationDisabled is false,
  // so the click has to turn the field to true.
  state.IsVibrationDisabled = false;
  EXPECT_TRUE(vibrationToggle.IsOn());
  Feedback::Click(vibrationToggle);
  EXPECT_TRUE(state.IsVibrationDisabled);
  EXPECT_FALSE(vibrationToggle.IsOn());
}

TEST(SoundPlayerView, PlaysAtEveryDrawWhileAskedTo) {
  Feedback w;
  auto& view = w.OnButton<Zorvo::SoundPlayerView>(false);
  auto& clip = engine::World::Current().resources().CreateAsset<engine::AudioClip>();
  view.sound.clip = engine::Ref<engine::AudioClip>(&clip);
  view.Draw(nullptr);
  view.Draw(nullptr);
  // Both draws are still playing, each on a channel of its own. The same count after the third
  // draw shows that playOnDraw kept it from starting another.
  EXPECT_EQ(testing_support::SoundScene::PlayingChannels(), 2);
  view.playOnDraw = false;
  view.Draw(nullptr);
  EXPECT_EQ(testing_support::SoundScene::PlayingChannels(), 2);
}

TEST(ClickSoundAndVibration, PlayOnClicksOfTheirButtonOnly) {
  Feedback w;
  auto& click = w.OnButton<Zorvo::ClickSound>();
  auto& clip = engine::World::Current().resources().CreateAsset<engine::AudioClip>();
  click.sound.clip = engine::Ref<engine::AudioClip>(&clip);
  Feedback::Click(click);
  EXPECT_EQ(testing_support::SoundScene::PlayingChannels(), 1);
  auto& lonely = w.OnButton<Zorvo::ClickSound>(false);
  lonely.sound.clip = engine::Ref<engine::AudioClip>(&clip);
  EXPECT_FALSE(lonely.GetComponent<engine::Button>());  // nothing to listen to, nothing played

  Zorvo::GameState::Instance().IsVibrationDisabled = false;
  // nextEffect is static and keeps its value, so it is put back to NONE before each click; a click
  // that did nothing then cannot pass on an earlier result.
  Zorvo::VibrationManager::nextEffect = Zorvo::Vibration::NONE;
  auto& vibration = w.OnButton<Zorvo::ClickVibration>();
  Feedback::Click(vibration);
  // A component whose vibration was not set uses the common button effect; the TICK_33 set below
  // replaces it.
  EXPECT_EQ(Zorvo::VibrationManager::nextEffect, Zorvo::VibrationManager::buttonClick);
  Zorvo::VibrationManager::nextEffect = Zorvo::Vibration::NONE;
  vibration.vibration = Zorvo::Vibration::TICK_33;
  Feedback::Click(vibration);
  EXPECT_EQ(Zorvo::VibrationManager::nextEffect, Zorvo::Vibration::TICK_33);
}

TEST(ToggleScreenRecordingButton, ShowsOffAndRedrawsOnTheFrameAfterThePermissionAnswer) {
  Feedback w;
  auto& toggle = w.OnButton<Zorvo::ToggleScreenRecordingButton>();
  EXPECT_FALSE(toggle.IsOn());  // no recorder stands behind the facade
  Feedback::Click(toggle);      // asks for the permissions: nothing happens
  EXPECT_FALSE(toggle.redrawNextFrame);
  toggle.RequestPermissionsAndRedraw();
  Zorvo::ScreenRecordingProxy::PermissionsGranted(true);
  // The answer only raises a flag. The redraw itself belongs to the next frame, which also lowers
  // the flag again.
  EXPECT_TRUE(toggle.redrawNextFrame);
  // The handler is dropped once the answer has come, so a later answer would not schedule a second
  // redraw for the same request.
  EXPECT_EQ(Zorvo::ScreenRecordingProxy::OnPermissionsGranted().HandlerCount(), 0u);
  w.Step();
  EXPECT_FALSE(toggle.redrawNextFrame);
}

}  // namespace
