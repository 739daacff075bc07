// Effects that play an animation on their object's skeleton and report when it
// completed, and what they report when there is no skeleton to play on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/effects/EffectsPlayer.h"
#include "gameplay/effects/SkeletalAnimationEffects.h"
#include "tests/gameplay/effects/EffectsScene.h"
#include "tests/services/animation/SkeletonScene.h"

using engine::Ref;
using testing_support::EffectsScene;
using testing_support::EventsNamed;
using testing_support::MakePlayer;
using namespace Zorvo;

namespace {

// Checks that skeletal effects start the right animation and report their end when it completes,
// or at once when there is nothing to play on. The fixture builds a skeleton with its player, puts
// the effect on the same object and counts the reports. Tests then play the effect and step frames
// of 0.05 s past or just short of an animation's length, so the frame counts depend on the lengths
// noted beside the names.
class SkeletalEffectsTest : public ::testing::Test {
 protected:
  /// A blob skeleton with a single-track player and an effect of type E on its object.
  template <class E>
  E& Effect() {
    SkeletonSingleAnimationPlayer& player =
        MakePlayer<SkeletonSingleAnimationPlayer>(s.t, "Blob", [](SkeletonSingleAnimationPlayer&) {});
    // Sharing the player's object matters: the tests read the effect's animationPlayer and
    // skeletonAnimation without ever assigning them.
    auto& effect = player.sceneObject().AddComponent<E>();
    reports = effect.OnEffectOver.Subscribe([this](NotifyingEffect&) { ++ended; });
    return effect;
  }
  // Asks the animation state itself what runs on the track, not the player's record of it; an
  // empty track gives an empty string.
  static std::string Current(const SkeletalAnimationEffectBase& effect, int track) {
    auto entry = effect.animationPlayer->skeletonAnimation.AnimationState()->GetCurrent(track);
    return entry ? entry->animation().name() : "";
  }

  EffectsScene s{20};  // frames of 0.05 s
  engine::Subscription reports;
  int ended = 0;
};

}  // namespace

TEST_F(SkeletalEffectsTest, NamesPlayedInTurnGoRoundTheList) {
  auto& effect = Effect<SkeletalAnimationEffect>();
  effect.playRandom = false;
  effect.sequenceNames = {"idle", "walk", "shoot"};
  std::vector<std::string> played;
  // Four plays over three names: the fourth wraps to "idle" and leaves the next index at 1.
  for (int i = 0; i < 4; ++i) {
    effect.Play();
    played.push_back(Current(effect, 0));
  }
  EXPECT_EQ(played, (std::vector<std::string>{"idle", "walk", "shoot", "idle"}));
  EXPECT_EQ(effect.nextSequenceIndex, 1);
  EXPECT_EQ(effect.animationPlayer->GetCurrentAnimation(0), "idle");
}

TEST_F(SkeletalEffectsTest, ItEndsWhenItsOwnAnimationCompletedNotAnotherOne) {
  auto& effect = Effect<SkeletalAnimationEffect>();
  effect.sequenceNames = {"idle"};  // 1 s
  effect.changeSkin = true;
  effect.skin = "red";
  auto state = effect.skeletonAnimation->AnimationState();
  // A baseline, as other listeners may already be attached; the checks below compare against it
  // instead of a fixed number.
  const std::size_t others = state->AnimationComplete.HandlerCount();
  effect.Play();
  effect.Play();  // listening once, however often it plays
  EXPECT_EQ(effect.skeletonAnimation->Skeleton()->skin()->name(), "red");
  EXPECT_EQ(state->AnimationComplete.HandlerCount(), others + 1);
  // It completes within the next ten frames (0.5 s), while "idle" is still running, so a report
  // here would mean the effect took another track's completion for its own.
  state->SetAnimation(1, "shoot", false);  // 0.3 s on another track
  s.t.Step(10);
  EXPECT_EQ(ended, 0);
  // 21 frames make 1.05 s, just past the end of "idle".
  s.t.Step(11);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(state->AnimationComplete.HandlerCount(), others);  // it stopped listening
}

TEST_F(SkeletalEffectsTest, ALoopReportsItsEndAfterItsLoopsAndZeroLoopsNever) {
  auto& effect = Effect<LoopingSkeletalAnimationEffect>();
  effect.sequences = {{"shoot", 3}};  // 0.3 s a loop
  effect.trackNumber = 1;
  effect.Play();
  EXPECT_EQ(Current(effect, 1), "shoot");
  EXPECT_TRUE(effect.skeletonAnimation->AnimationState()->GetCurrent(1)->loop);
  // The third loop ends at 0.9 s, so 17 frames fall short of it and 19 (0.95 s) pass it.
  s.t.Step(17);  // 0.85 s: two loops
  EXPECT_EQ(ended, 0);
  s.t.Step(2);
  EXPECT_EQ(ended, 1);

  effect.sequences = {{"blink", 0}};
  effect.Play();
  // Two seconds let "blink" (0.2 s) go round many times; the count stays at the 1 from the first
  // part.
  s.t.Step(40);
  EXPECT_EQ(ended, 1);
}

TEST_F(SkeletalEffectsTest, WithoutASkeletonItReportsTheErrorAndEndsAtOnce) {
  auto lone = s.t.Make("Lone", false);
  auto& noPlayer = lone->AddComponent<SkeletalAnimationEffect>();
  noPlayer.sequenceNames = {"idle"};
  auto& player = lone->AddComponent<EffectsPlayer>();
  lone->SetActive(true);
  int over = 0;
  auto watch = player.OnEffectsOver.Subscribe([&] { ++over; });
  player.Play();
  // No frame has been stepped: the end arrives within Play, so a player waiting for this effect is
  // not left hanging.
  EXPECT_EQ(over, 1);

  auto& bare = testing_support::MakeSkeleton(s.t, "Bare", false);
  // Done while the object is inactive, so the skeleton is activated without data.
  bare.skeletonDataAsset.Reset();  // no data: no animation state
  auto& barePlayer = bare.sceneObject().AddComponent<SkeletonSingleAnimationPlayer>();
  barePlayer.skeletonAnimation.skeletonAnimation = Ref<engine::SkeletonAnimation>(&bare);
  auto& noState = bare.sceneObject().AddComponent<LoopingSkeletalAnimationEffect>();
  noState.sequences = {{"walk", 2}};
  bare.sceneObject().SetActive(true);
  noState.Play();

  auto errors = EventsNamed("ERRORSkeletalEffect");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]->Find("error")->AsString(), "Null skeleton animation");
  // The middle part of the item is empty for an object without a skeleton, hence the two spaces.
  EXPECT_EQ(errors[0]->Find("item")->AsString(), "Lone  idle");
  EXPECT_EQ(errors[1]->Find("error")->AsString(), "Null skeleton animation state");
  EXPECT_EQ(errors[1]->Find("item")->AsString(), "Bare Bare walk");
}

TEST_F(SkeletalEffectsTest, ADestroyedEffectIsNeverCalledByItsSkeleton) {
  auto& own = Effect<SkeletalAnimationEffect>();
  auto state = own.skeletonAnimation->AnimationState();
  const std::size_t others = state->AnimationComplete.HandlerCount();
  auto holder = s.t.Make("Holder", false);
  auto& other = holder->AddComponent<SkeletalAnimationEffect>();
  // The effect sits on a separate object and borrows the player, so destroying its holder leaves
  // the skeleton running.
  other.animationPlayer = own.animationPlayer;
  other.sequenceNames = {"blink"};  // 0.2 s
  holder->SetActive(true);
  other.Play();
  EXPECT_EQ(state->AnimationComplete.HandlerCount(), others + 1);
  s.t.world().Destroy(*holder);
  s.t.Step();
  // The handler must be gone before "blink" completes, or the skeleton would call into a destroyed
  // effect.
  EXPECT_EQ(state->AnimationComplete.HandlerCount(), others);
  s.t.Step(10);  // the animation completes with the effect gone
  EXPECT_TRUE(s.t.LogsOfType(engine::LogType::Exception).empty());
}

TEST_F(SkeletalEffectsTest, AnEmptyListFailsLoudly) {
  auto& effect = Effect<SkeletalAnimationEffect>();
  // The default random choice and the in-turn choice fail with different error types, so a caller
  // catching only one of them misses the other.
  EXPECT_THROW(effect.Play(), InvalidOperationError);
  effect.playRandom = false;
  EXPECT_THROW(effect.Play(), IndexOutOfRangeError);
}
