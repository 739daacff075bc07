// The framework's skeletal-animation layer: the wrapper, the players' bookkeeping and
// error reports, sequence-config chains with their sounds, the one-shot effect, and
// subscriptions that end with their subscriber.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonGraphic.h"
#include "services/animation/SkeletonAnimationEffect.h"
#include "tests/services/animation/SkeletonScene.h"
#include "tests/services/audio/SoundScene.h"

using engine::Ref;
using testing_support::EventsNamed;
using testing_support::MakePlayer;
using testing_support::SoundScene;
using namespace Zorvo;
using Config = SkeletonAnimationPlayer::SequenceConfig;
using PlayConfig = SkeletonAnimationPlayer::SequencePlayConfig;

namespace {

// Drives the skeletal players, their wrapper and the one-shot effect against the blob skeleton in
// a simulated world, and checks both the recorded animation name and what the runtime is really
// playing. A test sets up a player before its object is activated, starts an animation, steps a
// counted number of frames past a known duration, then reads back names, skins, sound channels or
// handler counts. Failed calls are observed through the shared analytics queue and sounds through
// the sound scene's channels. Subscriptions last only as long as the object returned by Subscribe,
// so the tests hold on to it while they listen.
class SkeletonPlayerTest : public ::testing::Test {
 protected:
  SkeletonPlayerTest() { sound.Make(4, 0); }

  /// A single-track player of the blob with these sequence configs.
  SkeletonSingleAnimationPlayer& Player(std::vector<Config> configs = {}, const std::string& skin = "") {
    // The callback runs while the object is still inactive, so the configs and the initial skin
    // are in place when activation creates the skeleton. Setting them on the returned player would
    // be too late for the initial skin.
    return MakePlayer<SkeletonSingleAnimationPlayer>(t, "Blob", [&](SkeletonSingleAnimationPlayer& p) {
      p._sequenceConfigs = std::move(configs);
      p.skeletonAnimation.skeletonAnimation->initialSkinName = skin;
    });
  }
  static Config ConfigOf(std::string name) {
    Config c;
    c.name = std::move(name);
    return c;
  }

  // Declared before the sound scene, which takes it in its constructor; members are built in this
  // order and destroyed in reverse.
  testing_support::TestWorld t{20};  // frames of 0.05 s
  SoundScene sound{t};
  Ref<engine::AudioClip> startClip = engine::AudioClip::Create("Start", 2);
  Ref<engine::AudioClip> endClip = engine::AudioClip::Create("End", 2);
};

}  // namespace

TEST_F(SkeletonPlayerTest, AFailedSetIsReportedAndChangesNothing) {
  // The skin is given only so that the report has one to name in its prefix.
  auto& player = Player({}, "red");
  player.SetAnimation("idle", true, 0);
  player.SetAnimation("fly", true, 0);  // the skeleton has no such animation
  auto reports = EventsNamed("ERRORSetAnimation");
  // An assertion rather than an expectation, because the next line indexes the first report.
  ASSERT_EQ(reports.size(), 1u);
  const std::string error = reports[0]->Find("error")->AsString();
  EXPECT_TRUE(error.starts_with("Blob skin: red Error: ")) << error;
  EXPECT_NE(error.find("fly"), std::string::npos) << error;
  // The record and the runtime are checked separately: a failed set must neither write "fly" into
  // the record nor stop the running idle.
  EXPECT_EQ(player.GetCurrentAnimation(0), "idle");
  EXPECT_EQ(player.GetCurrent(0), "idle");

  player.SetAnimation("walk", false, -1);  // a negative track fails in the runtime
  // The queue still holds the first report, so the count is 1 + 1 = 2.
  EXPECT_EQ(EventsNamed("ERRORSetAnimation").size(), 2u);
}

TEST_F(SkeletonPlayerTest, TheStartSoundPlaysWithTheAnimationAndAChainRunsOnCompletion) {
  Config idle = ConfigOf("shoot");
  idle.soundOnStart = {1, 0, startClip};
  idle.soundOnComplete = {0.5f, 0, endClip};
  // Followed only once shoot completes; walk has no config of its own, so no further sound or
  // chain comes from it.
  idle.nextSequence = PlayConfig{"walk", true, 0, false, "", true};
  auto& player = Player({idle});
  std::vector<std::string> started;
  // The returned subscription has to be kept in a variable, since dropping it would end the
  // listening at once.
  auto startWatch = player.skeletonAnimation.AnimationState()->AnimationStart.Subscribe(
      [&](engine::TrackEntry& e) { started.push_back(e.animation().name()); });
  // Lets the player start and subscribe to the runtime before the animation is set.
  t.Step();
  player.SetAnimation("shoot", false, 0);
  // Checked with no frame stepped in between: the start sound belongs to the call itself, not to a
  // later update.
  EXPECT_EQ(SoundScene::Channel(0).clip(), startClip);
  // Seven frames of 0.05 s make 0.35 s, one frame more than the animation needs, so its completion
  // has surely been handled.
  t.Step(7);  // shoot is 0.3 s long
  EXPECT_EQ(started, (std::vector<std::string>{"shoot", "walk"}));
  EXPECT_EQ(player.GetCurrentAnimation(0), "walk");
  EXPECT_EQ(SoundScene::Channel(1).clip(), endClip);
  EXPECT_FLOAT_EQ(SoundScene::Channel(1).volume, 0.5f);
  // The start clip is still playing on channel 0, which is why the completion clip was found on
  // channel 1.
  EXPECT_EQ(SoundScene::PlayingChannels(), 2);
}

TEST_F(SkeletonPlayerTest, AChainWithASkinChangeSwitchesTheSkinBeforeTheNextAnimationStarts) {
  for (bool resetPose : {false, true}) {
    SCOPED_TRACE(resetPose);
    Config idle = ConfigOf("idle");
    // The last three values ask for a skin change, name the skin and choose whether the pose is
    // reset as well.
    idle.nextSequence = PlayConfig{"walk", true, 0, true, "red", resetPose};
    auto& player = Player({idle});
    auto skeleton = player.skeletonAnimation.Skeleton();
    std::string skinAtWalk;
    // The skin is sampled inside the start event, because a look after the step could not tell
    // whether the switch came before or after walk began.
    auto watch = player.skeletonAnimation.AnimationState()->AnimationStart.Subscribe([&](engine::TrackEntry& e) {
      if (e.animation().name() == "walk") skinAtWalk = skeleton->skin() ? skeleton->skin()->name() : "none";
    });
    player.SetAnimation("idle", false, 0);
    // Serves as a marker: the value survives unless something puts the bone back to its set-up
    // position, where x is 12.
    skeleton->FindBone("eye")->x = 99;  // no animation moves the eye
    // 21 × 0.05 s = 1.05 s, just past the 1 s of idle, so walk has only begun.
    t.Step(21);
    EXPECT_EQ(skinAtWalk, "red");
    EXPECT_FLOAT_EQ(skeleton->FindBone("eye")->x, resetPose ? 12.f : 99.f);
    // Removes this pass's player before the next one is made under the same name; the step lets
    // the destruction go through.
    t.world().Destroy(player.sceneObject());
    t.Step();
  }
}

TEST_F(SkeletonPlayerTest, HidingOnCompletionPlaysNoCompletionSoundAndNoNextAnimation) {
  Config die = ConfigOf("shoot");
  die.hideOnComplete = true;
  die.soundOnComplete = {1, 0, endClip};
  // A follow-up is configured on purpose, to show that hiding wins over it.
  die.nextSequence.name = "idle";
  auto& player = Player({die});
  player.SetAnimation("shoot", false, 0);
  t.Step(7);
  EXPECT_FALSE(player.sceneObject().activeSelf());
  EXPECT_EQ(SoundScene::PlayingChannels(), 0);
  // The record still names shoot, which shows that the chain never reached idle.
  EXPECT_EQ(player.GetCurrentAnimation(0), "shoot");
}

TEST_F(SkeletonPlayerTest, ALoopingAnimationRunsItsChainAtEveryLoopEnd) {
  Config blink = ConfigOf("blink");  // 0.2 s
  blink.soundOnComplete = {1, 0, endClip};
  auto& player = Player({blink});
  player.SetAnimation("blink", true, 0);
  t.Step(12);  // 0.6 s: three loops
  // Each loop end starts one clip and the earlier ones are still sounding, so the number of busy
  // channels equals the number of completed loops.
  EXPECT_EQ(SoundScene::PlayingChannels(), 3);
}

TEST(SkeletonPlayers, TheSingleAndMultiTrackPlayersRecordNamesTheirWay) {
  testing_support::TestWorld t;
  auto& multi = MakePlayer<SkeletonMultiAnimationPlayer>(t, "Multi", [](auto&) {});
  multi.SetCurrentAnimation("walk", 2);
  // Recording on track 2 grows the list to three entries and leaves the skipped tracks 0 and 1
  // without a name.
  EXPECT_EQ(multi.currentAnimation,
            (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, std::string("walk")}));
  // Reading a track outside the list gives no name, whereas writing to a negative one throws, as
  // checked below.
  EXPECT_EQ(multi.GetCurrentAnimation(5), std::nullopt);
  EXPECT_EQ(multi.GetCurrentAnimation(-1), std::nullopt);
  multi.SetCurrentAnimation("idle", 0);
  EXPECT_EQ(multi.GetCurrentAnimation(0), "idle");
  EXPECT_EQ(multi.GetCurrentAnimation(2), "walk");
  EXPECT_THROW(multi.SetCurrentAnimation("x", -1), std::out_of_range);

  auto& single = MakePlayer<SkeletonSingleAnimationPlayer>(t, "Single", [](auto&) {});
  single.SetAnimation("walk", true, 3);
  // One record serves whatever track is asked for: the animation was set on track 3, yet tracks 0
  // and 7 report it too.
  EXPECT_EQ(single.GetCurrentAnimation(0), "walk");
  EXPECT_EQ(single.GetCurrentAnimation(7), "walk");
  // Stopping clears both sides, the recorded name and the runtime's track.
  single.StopAnimation(3);
  EXPECT_EQ(single.GetCurrentAnimation(3), std::nullopt);
  EXPECT_EQ(single.GetCurrent(3), std::nullopt);
}

TEST(SkeletonPlayers, IfNotCurrentComparesTheRecordAndIfNotPlayingTheRuntime) {
  testing_support::TestWorld t;
  auto& player = MakePlayer<SkeletonSingleAnimationPlayer>(t, "Blob", [](auto&) {});
  player.SetAnimation("shoot", false, 0);
  auto state = player.skeletonAnimation.AnimationState();
  state->ClearTrack(0);  // the runtime let go of it; the record stays
  player.SetAnimationIfNotCurrent("shoot", false, 0);
  // The record still said shoot, so the call did nothing and the runtime's track stayed empty.
  EXPECT_EQ(player.GetCurrent(0), std::nullopt);
  player.SetAnimationIfNotPlaying("shoot", false, 0);
  EXPECT_EQ(player.GetCurrent(0), "shoot");
  // Entry identity is the test for a restart, since a fresh shoot would have the same name but
  // another entry.
  auto entry = state->GetCurrent(0);
  player.SetAnimationIfNotPlaying("shoot", false, 0);
  EXPECT_EQ(state->GetCurrent(0), entry);  // not restarted
}

TEST(SkeletonPlayers, SetSkinKeepsAnInitialSkinOnlyWhenAskedAndResetOnDisableRebuilds) {
  testing_support::TestWorld t;
  auto& player = MakePlayer<SkeletonSingleAnimationPlayer>(t, "Blob", [](auto& p) { p.resetOnDisable = true; });
  // The last argument decides whether the skin also becomes the initial one; here it does not, so
  // red is lost with the rebuild below.
  player.SetSkin("red", true, false);
  auto before = player.skeletonAnimation.Skeleton();
  EXPECT_EQ(before->skin()->name(), "red");
  player.SetEnabled(false);
  auto rebuilt = player.skeletonAnimation.Skeleton();
  EXPECT_NE(rebuilt, before);
  EXPECT_EQ(rebuilt->skin(), nullptr);  // the initial skin was not changed

  // Now red is stored as the initial skin. The player is disabled at this point, so it is enabled
  // and disabled again to trigger another rebuild, which then wears red.
  player.SetSkin("red", false, true);
  player.SetEnabled(true);
  player.SetEnabled(false);
  EXPECT_EQ(player.skeletonAnimation.Skeleton()->skin()->name(), "red");
  // The blob has no such skin, and the error reaches the caller instead of being turned into a
  // report.
  EXPECT_THROW(player.SetSkin("blue", true, false), std::exception);
}

TEST(SkeletonPlayers, TheWrapperPrefersTheWorldSkeletonAndNamesAMissingOne) {
  testing_support::TestWorld t;
  auto& world = testing_support::MakeSkeleton(t, "World");
  auto& graphic = t.Make("Graphic")->AddComponent<engine::SkeletonGraphic>();
  SkeletonAnimationWrapper wrapper;
  wrapper.skeletonGraphic = Ref<engine::SkeletonGraphic>(&graphic);
  // With only the graphic assigned, the wrapper forwards to it.
  wrapper.SetTimeScale(2);
  EXPECT_FLOAT_EQ(graphic.timeScale, 2);
  wrapper.skeletonAnimation = Ref<engine::SkeletonAnimation>(&world);
  // Both are assigned now, and only the world skeleton may receive the change.
  wrapper.SetInitialSkinName("red");
  EXPECT_EQ(world.initialSkinName, "red");
  EXPECT_EQ(graphic.initialSkinName, "");
  EXPECT_EQ(&wrapper.SkeletonAnimation(), static_cast<engine::SkeletonComponent*>(&world));
  EXPECT_EQ(wrapper.AnimationState(), world.state());

  SkeletonAnimationWrapper empty;
  try {
    empty.Initialize(false);
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("neither a world skeleton nor a UI skeleton graphic"), std::string::npos);
  }
}

TEST(SkeletonPlayers, SubscriptionsEndWithTheirSubscriber) {
  testing_support::TestWorld t;
  Config shoot;
  shoot.name = "shoot";
  shoot.nextSequence.name = "idle";
  auto& player = MakePlayer<SkeletonSingleAnimationPlayer>(t, "Blob", [&](auto& p) { p._sequenceConfigs = {shoot}; });
  t.Step();  // the player subscribes when it starts
  auto& effect = player.sceneObject().AddComponent<SkeletonAnimationEffect>();
  effect.startSequence = "shoot";
  effect.PlayAt({1, 2});
  // The second play must not add a second completion handler, or the count below would be 3.
  effect.PlayAt({1, 2});
  auto state = player.skeletonAnimation.AnimationState();
  EXPECT_EQ(state->AnimationComplete.HandlerCount(), 2u);  // the player's and the effect's, once each

  // A listener of the skeleton's events gets them while it lives.
  std::vector<std::string> heard;
  {
    auto listener = state->AnimationEvent.Subscribe(
        [&](engine::TrackEntry&, const engine::SkeletonEvent& e) { heard.push_back(e.data.name); });
    // Long enough for the event at 0.1 s but short of the end at 0.3 s, so the event is heard once
    // and no chain has run.
    t.StepSeconds(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"shoot"});
  }
  player.sceneObject().RemoveComponent(effect);
  player.sceneObject().RemoveComponent(player);
  EXPECT_EQ(state->AnimationComplete.HandlerCount(), 0u);
  // The runtime is played directly with both components gone. 0.5 s passes the event and the
  // completion, so a handler left behind would be called here and show up in the list or the log.
  state->SetAnimation(0, "shoot", false);
  t.StepSeconds(0.5);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
}

TEST(SkeletonEffect, TheStartAnimationIsFollowedByTheSequenceAndTheObjectHidesAtTheEnd) {
  testing_support::TestWorld t{20};
  auto& player = MakePlayer<SkeletonSingleAnimationPlayer>(t, "Effect", [](auto&) {});
  auto& effect = player.sceneObject().AddComponent<SkeletonAnimationEffect>();
  effect.startSequence = "shoot";  // 0.3 s
  effect.sequence = "blink";       // 0.2 s
  effect.hideWhenDone = true;
  // Hidden first, so that the play has to show the object again.
  player.sceneObject().SetActive(false);
  effect.PlayAt({3, -1});
  EXPECT_TRUE(player.sceneObject().activeSelf());
  EXPECT_EQ(player.transform().position(), engine::Vector3(3, -1, 0));
  t.Step(7);
  EXPECT_EQ(player.GetCurrent(0), "blink");
  EXPECT_TRUE(player.sceneObject().activeSelf());
  // Twelve frames in total are 0.6 s, past the 0.3 s + 0.2 s of both animations; after the first
  // seven only shoot was over.
  t.Step(5);
  EXPECT_FALSE(player.sceneObject().activeSelf());

  // Looping without a sequence: the start animation loops and the object hides at the
  // end of its first loop.
  effect.sequence.clear();
  effect.loop = true;
  effect.PlayAt({0, 0});
  // Fetched before stepping, while the first loop is still running and the object is visible.
  auto entry = player.skeletonAnimation.AnimationState()->GetCurrent(0);
  EXPECT_TRUE(entry->loop);
  t.Step(7);
  EXPECT_FALSE(player.sceneObject().activeSelf());
}
