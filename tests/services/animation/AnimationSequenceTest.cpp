// Animation sequences over the animator and the skeletal player, the animator start
// components and the effects chooser.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "services/animation/AnimationSequenceController.h"
#include "services/animation/AnimatorComponents.h"
#include "services/animation/EffectsChooser.h"
#include "services/animation/SkeletonAnimationSequenceController.h"
#include "tests/services/animation/SkeletonScene.h"
#include "tests/support/TestWorld.h"

using engine::Animator;
using engine::Ref;
using testing_support::TempFolder;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

// The default state "Other" is in none of the sequences the tests use. Finding the animator in it
// therefore means that no sequence entry was played.
constexpr const char* kController = R"({ "format": 1, "type": "Engine.AnimatorController",
  "parameters": [ { "name": "Level", "type": "Int" } ],
  "layers": [ { "name": "Base Layer", "defaultState": "Other",
    "states": [ { "name": "Other", "length": 1 }, { "name": "A", "length": 1 }, { "name": "B", "length": 1 },
                { "name": "C", "length": 1 } ] } ] })";

class AnimatorSequenceTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the world exists before the file does. That
  // works because the controller is loaded only when MakeAnimated asks for it.
  AnimatorSequenceTest() { folder.Write("Animators/Seq.json", kController); }

  /// An inactive object with an animator; activate it to create its components.
  Ref<engine::SceneObject> MakeAnimated(const std::string& name, Ref<engine::Transform> parent = {}) {
    auto object = engine::SceneObject::Create(name, parent);
    // Must come before the components are added: their start-up then waits for the test to fill in
    // their fields and activate the object.
    object->SetActive(false);
    object->AddComponent<Animator>().SetController(
        t.world().resources().LoadAsset<engine::AnimatorController>("Animators/Seq"));
    return object;
  }
  // Asks for each state name in turn, since the state info is matched by name. "?" means none of
  // the controller's four states.
  static std::string State(Animator& a) {
    for (const char* name : {"Other", "A", "B", "C"})
      if (a.GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
    return "?";
  }

  // Declared before the world, which takes its path on construction. Members are destroyed in
  // reverse order, so the folder also outlives the world.
  TempFolder folder;
  TestWorld t{50, folder.path()};  // 0.02 s per frame
};

}  // namespace

TEST_F(AnimatorSequenceTest, PlayClampsItsIndexAndIgnoresTheCurrentEntry) {
  auto object = MakeAnimated("Door");
  auto& sequence = object->AddComponent<AnimationSequenceController>();
  sequence.animatorComponent = object->GetComponent<Animator>();
  sequence.animationsSequence = {"A", "B", "C"};
  // Keeps activation from playing entry 0, so the index can be seen at -1 while the animator is in
  // a state outside the list.
  sequence.playOnEnable = false;
  object->SetActive(true);
  auto& animator = *sequence.animatorComponent;
  EXPECT_EQ(sequence.CurrentAnimationIndex(), -1);

  // The cases run in turn on the same sequence. With three entries, 7 clamps to index 2 and -3 to
  // index 0. The last case leaves entry 2 current, which the checks below rely on.
  struct Case {
    int asked;
    const char* plays;
  } cases[] = {{1, "B"}, {7, "C"}, {-3, "A"}, {2, "C"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    sequence.Play(c.asked);
    EXPECT_EQ(State(animator), c.plays);
  }
  // Moves the state's time away from zero; otherwise a restart by the next Play could not be told
  // from doing nothing.
  t.StepSeconds(0.5);
  const float time = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
  sequence.Play(2);  // the current entry: nothing
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, time);
  sequence.PlayNext();  // on the last entry: the last entry again
  EXPECT_EQ(State(animator), "C");
  // Moves the animator without telling the sequence. PlayNext must go by the state the animator is
  // really in: a remembered index of 2 would have given "C" again.
  animator.Play("Other");
  sequence.PlayNext();  // not in the list: entry 0
  EXPECT_EQ(State(animator), "A");
  sequence.PlayNext();
  EXPECT_EQ(State(animator), "B");
}

TEST_F(AnimatorSequenceTest, WithTheDefaultsTheFirstEntryPlaysAtEveryEnabling) {
  auto object = MakeAnimated("Door");
  auto& sequence = object->AddComponent<AnimationSequenceController>();
  sequence.animatorComponent = object->GetComponent<Animator>();
  sequence.animationsSequence = {"B", "C"};
  object->SetActive(true);
  EXPECT_EQ(State(*sequence.animatorComponent), "B");
  // Moves on to "C" first, so that "B" after the re-enabling can only come from a fresh play.
  sequence.Play(1);
  sequence.SetEnabled(false);
  sequence.SetEnabled(true);
  EXPECT_EQ(State(*sequence.animatorComponent), "B");

  auto empty = MakeAnimated("Empty");
  empty->AddComponent<AnimationSequenceController>().animatorComponent = empty->GetComponent<Animator>();
  // Leaves only what the activation logs to be counted.
  t.ClearLogs();
  empty->SetActive(true);  // an empty list is reported, not played
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
  EXPECT_EQ(State(*empty->GetComponent<Animator>()), "Other");
}

TEST_F(AnimatorSequenceTest, ADelayedStartHoldsTheAnimatorBackForGameTime) {
  auto object = MakeAnimated("Blink");
  auto& delayed = object->AddComponent<DelayAnimationStartTime>();
  delayed.delay = 0.5f;
  object->SetActive(true);
  auto animator = object->GetComponent<Animator>();
  // The field was never set by the test.
  EXPECT_EQ(delayed.animatorComponent, animator);  // found on its own object
  EXPECT_FALSE(animator->enabled());
  t.StepSeconds(0.45);
  EXPECT_FALSE(animator->enabled());
  // The two checks, at 0.45 s and 0.55 s, stand on either side of the 0.5 s delay.
  t.StepSeconds(0.1);
  EXPECT_TRUE(animator->enabled());
  EXPECT_LE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);  // from its start

  // Switching the object off and on starts the wait again. At half speed, 0.6 s of frames is 0.3 s
  // of game time, and 1.1 s is 0.55 s, just past the delay.
  object->SetActive(false);
  engine::Time::SetTimeScale(0.5);
  object->SetActive(true);
  t.StepSeconds(0.6);
  EXPECT_FALSE(animator->enabled());  // 0.3 s of game time so far
  t.StepSeconds(0.5);
  EXPECT_TRUE(animator->enabled());

  object->SetActive(false);
  engine::Time::SetTimeScale(0);
  object->SetActive(true);
  t.StepSeconds(5);
  EXPECT_FALSE(animator->enabled());  // no game time passes
}

TEST_F(AnimatorSequenceTest, StartsFromAGivenOrRandomPointAndSetsAnIntParameter) {
  auto fixed = MakeAnimated("Fixed");
  // A fraction of the state's length: 0.25 must read back as a normalized time of 0.25 right after
  // activation, with no frame in between.
  fixed->AddComponent<StartFromTime>().timelinePercent = 0.25f;
  fixed->SetActive(true);
  EXPECT_FLOAT_EQ(fixed->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

  float times[2];
  for (float& time : times) {
    // Seeding again in each round puts the generator back to the same point. Equal results then
    // show that the start time is drawn from it and from no other source.
    engine::Random::InitState(7);
    auto random = MakeAnimated("Random");
    random->AddComponent<StartFromRandomTime>();
    random->SetActive(true);
    time = random->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GE(time, 0);
    EXPECT_LE(time, 1);
  }
  EXPECT_FLOAT_EQ(times[0], times[1]);  // the engine's generator decides

  auto parameter = MakeAnimated("Level");
  auto& setter = parameter->AddComponent<SetAnimatorIntParameter>();
  setter.parameterName = "Level";
  setter.valueToSet = 3;
  parameter->SetActive(true);
  // The test sets only the name; the component works out the hash itself when activated.
  EXPECT_EQ(setter.parameterHash, Animator::StringToHash("Level"));
  EXPECT_EQ(parameter->GetComponent<Animator>()->GetInteger("Level"), 3);

  // Without an animator on the object, the component must log one error and not throw.
  auto none = t.Make("NoAnimator", false);
  none->AddComponent<StartFromTime>();
  t.ClearLogs();
  none->SetActive(true);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

TEST_F(AnimatorSequenceTest, TheEffectsChooserRestartsAChildEffectAtAPosition) {
  auto root = t.Make("Effects", false);
  // Both effects are hung under the root before it is activated, because the chooser collects its
  // children then. Their order gives the indexes: "Spark" 0, "Smoke" 1.
  auto spark = MakeAnimated("Spark", Ref<engine::Transform>(&root->transform()));
  MakeAnimated("Smoke", Ref<engine::Transform>(&root->transform()));
  auto& chooser = root->AddComponent<EffectsChooser>();
  root->SetActive(true);
  ASSERT_EQ(chooser.effects.size(), 2u);  // inactive ones included
  EXPECT_EQ(chooser.nameToIndex.at("Smoke"), 1);

  spark->SetActive(true);
  auto animator = spark->GetComponent<Animator>();
  // Takes the effect out of its default state and lets time pass. The object is already active, so
  // PlayEffect must do more than switch it on to bring it back to "Other" at time 0.
  animator->Play("C");
  t.StepSeconds(0.3);
  chooser.PlayEffect("Spark", {2, 3, 0});
  EXPECT_EQ(spark->transform().position(), engine::Vector3(2, 3, 0));
  EXPECT_EQ(State(*animator), "Other");  // started over
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

  chooser.PlayEffect("Fire", {9, 9, 0});  // no such effect: nothing
  EXPECT_FALSE(root->transform().GetChild(1).sceneObject().activeSelf());
  t.ClearLogs();
  // With two effects the valid indexes are 0 and 1. One past the end is reported as an error,
  // while an unknown name merely leaves the effects as they are.
  chooser.PlayEffect(5, {0, 0, 0});
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

TEST(SkeletonSequence, PlaysItsFirstConfigWhenStartedAndKeepsItOnReenabling) {
  TestWorld t{20};
  auto& player = testing_support::MakePlayer<SkeletonMultiAnimationPlayer>(t, "Blob", [](auto&) {});
  // The player's object is already active, so the component is enabled as soon as it is added,
  // before its list is set. The first entry therefore plays only on the next step.
  auto& sequence = player.sceneObject().AddComponent<SkeletonAnimationSequenceController>();
  sequence.animatorComponent = Ref<SkeletonAnimationPlayer>(&player);
  sequence.animationsSequence = {
      {"idle", true, 0, false, "", true}, {"walk", true, 0, true, "red", true}, {"shoot", false, 0, false, "", true}};
  EXPECT_FALSE(sequence.playOnEnable);  // not before the start
  EXPECT_EQ(player.GetCurrentAnimation(0), std::nullopt);
  t.Step();
  EXPECT_EQ(player.GetCurrentAnimation(0), "idle");
  auto state = player.skeletonAnimation.AnimationState();
  // The track entry is kept to compare identities: a restarted "idle" would have the same name but
  // a new entry.
  auto entry = state->GetCurrent(0);
  sequence.SetEnabled(false);
  sequence.SetEnabled(true);
  EXPECT_EQ(state->GetCurrent(0), entry);  // entry 0 is still recorded: not restarted

  sequence.Play(1);
  EXPECT_EQ(player.GetCurrent(0), "walk");
  EXPECT_EQ(player.skeletonAnimation.Skeleton()->skin(), nullptr);  // the config's skin is not used here
  // Index 9 clamps to 2, the last of the three configs.
  sequence.Play(9);
  EXPECT_EQ(sequence.CurrentAnimationIndex(), 2);
  entry = state->GetCurrent(0);
  // Already at the last index, PlayNext stays there but plays it again. The name is still "shoot",
  // so only the new track entry shows the restart.
  sequence.PlayNext();  // the last entry restarts
  EXPECT_NE(state->GetCurrent(0), entry);
  EXPECT_EQ(player.GetCurrent(0), "shoot");
}
