// Editor-wired triggers and actions: a trigger runs its actions in order once per
// firing, from a click, a skeletal-animation event or a life-cycle event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/effects/PlayEffectAction.h"
#include "services/actions/Actions.h"
#include "services/actions/Triggers.h"
#include "services/audio/AudioEvent.h"
#include "tests/services/animation/SkeletonScene.h"
#include "tests/services/audio/SoundScene.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using testing_support::SoundScene;
using testing_support::TempFolder;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

// One log for both RecordingAction and LoggedEffect, so a test can check the order of everything
// that ran.
std::vector<std::string> g_log;

/// Writes its tag to the log when run.
struct RecordingAction : ZorvoAction {
  std::string tag;

 protected:
  void _ActivateAction() override { g_log.push_back(tag); }
};

/// Writes its tag to the log when played.
struct LoggedEffect : Effect {
  std::string tag;
  void Play() override { g_log.push_back(tag); }
};

class TriggersTest : public ::testing::Test {
 protected:
  // The log is a global that outlives a test, but gtest builds a new fixture for each one.
  // Clearing it here keeps one test's entries out of the next.
  TriggersTest() { g_log.clear(); }
  // Gives each action a scene object of its own, so a test can destroy one action without touching
  // the others. The result is a reference to the interface, the type that trigger lists hold.
  Ref<IZorvoAction> Action(const std::string& tag) {
    auto& action = t.Make("Action " + tag)->AddComponent<RecordingAction>();
    action.tag = tag;
    return Ref<IZorvoAction>(&action);
  }

  // 20 frames a second, so one Step is 0.05 s. The skeleton event test counts its frames by this.
  TestWorld t{20};
};

}  // namespace

TEST_F(TriggersTest, AClickRunsTheActionsInOrderOncePerFiringSkippingEmptyEntries) {
  // Made inactive so that the trigger's list is filled before activation; the trigger finds its
  // button and starts listening from there.
  auto object = t.Make("Play", false);
  auto& button = object->AddComponent<engine::Button>();
  auto& trigger = object->AddComponent<ButtonTrigger>();
  auto gone = Action("gone");
  trigger.trigger.actions = {Action("A"), nullptr, Action("B"), gone, Action("C")};
  object->SetActive(true);
  // The list still holds its reference to "gone" when the component dies, so the press meets two
  // kinds of empty entry: one null from the start and one whose target was destroyed. The cast is
  // needed because the reference is typed as the interface, while the world destroys components.
  t.world().DestroyImmediate(*dynamic_cast<engine::Component*>(gone.Get()));
  button.Press();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B", "C"}));
  // Three more entries make 3 + 3 = 6. A listener that was added twice, or that left after its
  // first firing, would give another count.
  button.Press();
  EXPECT_EQ(g_log.size(), 6u);

  // Only the trigger goes; the button stays and can still be pressed. The count staying at 6
  // therefore shows that the trigger took its listener away.
  t.world().Destroy(trigger);
  t.Step();
  button.Press();  // the trigger left with its listener
  EXPECT_EQ(g_log.size(), 6u);
}

TEST_F(TriggersTest, AButtonTriggerWithoutAButtonNamesItsObject) {
  // No frame is stepped before the log is read, so the complaint must come while the component is
  // being added. It has to arrive as a logged exception, not as one thrown out of AddComponent.
  t.Make("Bare")->AddComponent<ButtonTrigger>();
  auto exceptions = t.LogsOfType(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].condition.find("ButtonTrigger on \"Bare\": the object has no button"), std::string::npos)
      << exceptions[0].condition;
}

TEST_F(TriggersTest, EnableDisableActionsSetOrToggleTheirObject) {
  using Mode = EnableDisableAction::EnableDisable;
  struct Case {
    Mode mode;
    bool startActive;
    // Its length also sets how many times the action runs.
    std::vector<bool> afterEachRun;
  };
  // Two runs tell the modes apart: Toggle goes on and then off again, while Enable and Disable
  // must give the same result the second time.
  const std::vector<Case> cases = {
      {Mode::Toggle, false, {true, false}},
      {Mode::Enable, false, {true, true}},
      {Mode::Disable, true, {false, false}},
      {static_cast<Mode>(7), true, {true, true}},  // not a member: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto target = t.Make("Target", c.startActive);
    // The action sits on a different object from its target, so switching the target off leaves
    // the action's own object active.
    auto& action = t.Make("Switch")->AddComponent<EnableDisableAction>();
    action.obj = target;
    action.action = c.mode;
    std::vector<bool> seen;
    for (std::size_t i = 0; i < c.afterEachRun.size(); ++i) {
      action.ActivateAction();
      seen.push_back(target->activeSelf());
    }
    EXPECT_EQ(seen, c.afterEachRun);
  }
}

TEST_F(TriggersTest, EngineEventsFireTheActionsWhoseFlagsAreSet) {
  struct Case {
    bool created, firstFrame, enabled, disabled;
    std::vector<std::string> expected;  // after creation inactive, activation, a frame, off, on
  };
  // Each expected string is the step and then the action's tag. "Enabled" fires at both
  // activations. "Created" fires once, and only at the first activation, since adding the
  // component to an inactive object runs nothing.
  const std::vector<Case> cases = {
      {false, false, true, false, {"activate:x", "on:x"}},
      {true, false, false, false, {"activate:x"}},
      {false, true, false, false, {"frame:x"}},
      {false, false, false, true, {"off:x"}},
  };
  for (const Case& c : cases) {
    g_log.clear();
    auto object = t.Make("Trigger", false);
    auto& trigger = object->AddComponent<TriggerOnEngineEvent>();
    trigger.trigger.actions = {Action("x")};
    trigger.triggerWhenCreated = c.created;
    trigger.triggerBeforeFirstFrame = c.firstFrame;
    trigger.triggerWhenEnabled = c.enabled;
    trigger.triggerWhenDisabled = c.disabled;
    std::vector<std::string> seen;
    // Labels whatever was logged since the last call with the step just taken, then empties the
    // log, so that each entry counts for one step only.
    auto note = [&](const std::string& step) {
      for (const auto& entry : g_log) seen.push_back(step + ":" + entry);
      g_log.clear();
    };
    note("created");
    object->SetActive(true);
    note("activate");
    t.Step();
    note("frame");
    object->SetActive(false);
    note("off");
    object->SetActive(true);
    note("on");
    EXPECT_EQ(seen, c.expected);
    // Removes the trigger before the next case. Anything it logs on the way out comes after the
    // comparison and is wiped by the clear at the top of the loop.
    t.world().Destroy(*object);
    t.Step();
  }
}

TEST_F(TriggersTest, ASkeletonEventRunsTheLaterOfTwoConfigsOfItsName) {
  auto& player = testing_support::MakePlayer<SkeletonSingleAnimationPlayer>(t, "Blob", [](auto&) {});
  auto triggerObject = t.Make("Events", false);
  auto& trigger = triggerObject->AddComponent<SkeletonEventTrigger>();
  trigger.animationPlayer = Ref<SkeletonAnimationPlayer>(&player);
  SkeletonEventTrigger::SkeletonEventTriggerConfig first, second, steps;
  first.eventName = second.eventName = "shoot";
  first.actions = {Action("first")};
  second.actions = {Action("second")};
  steps.eventName = "Step";  // the event is "step": names match exactly
  steps.actions = {Action("steps")};
  // Activation builds `triggers` from this list, keyed by event name, so the list must be set
  // first. Three configs with two distinct names leave two entries, and "second" replaces "first"
  // under "shoot".
  trigger._triggers = {first, second, steps};
  triggerObject->SetActive(true);
  EXPECT_EQ(trigger.triggers.size(), 2u);
  t.Step();  // listening from before the first frame

  player.SetAnimation("shoot", false, 0);  // a "shoot" event at 0.1 s
  // Four frames are 0.2 s, enough to pass the event at 0.1 s.
  t.Step(4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"second"}));
  player.SetAnimation("walk", false, 0);  // two "step" events
  t.Step(20);
  EXPECT_EQ(g_log, (std::vector<std::string>{"second"}));

  auto state = player.skeletonAnimation.AnimationState();
  // Compared with one less later, not with zero, because the player may have handlers of its own
  // on the same event.
  const std::size_t listeners = state->AnimationEvent.HandlerCount();
  t.world().Destroy(trigger);
  t.Step();
  EXPECT_EQ(state->AnimationEvent.HandlerCount(), listeners - 1);
  player.SetAnimation("shoot", false, 0);
  t.Step(4);
  EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(TriggersTest, SoundsAndEffectsAreActionsToo) {
  SoundScene sound(t);
  sound.Make(3, 0);
  auto& resources = t.world().resources();
  auto clip = engine::AudioClip::Create("Ding", 1);
  auto& event = resources.CreateAsset<SimpleAudioEvent>();
  event.clip = clip;
  auto effects = t.Make("Effects");
  auto& a = effects->AddComponent<LoggedEffect>();
  a.tag = "flash";
  auto& b = effects->AddComponent<LoggedEffect>();
  b.tag = "shake";
  auto& play = t.Make("PlayEffects")->AddComponent<PlayEffectAction>();
  // The reverse of the order in which the effects were added, with a null between them. "shake"
  // before "flash" thus shows that the list decides the order and that the null is skipped.
  play.effects = {Ref<Effect>(&b), nullptr, Ref<Effect>(&a)};

  auto object = t.Make("Trigger", false);
  auto& trigger = object->AddComponent<TriggerOnEngineEvent>();
  trigger.triggerWhenEnabled = true;
  // One entry is an asset and the other a component: a trigger needs only the interface.
  trigger.trigger.actions = {Ref<IZorvoAction>(&event), Ref<IZorvoAction>(&play)};
  object->SetActive(true);
  EXPECT_EQ(SoundScene::Channel(0).clip(), clip);
  EXPECT_TRUE(SoundScene::Channel(0).isPlaying());
  EXPECT_EQ(g_log, (std::vector<std::string>{"shake", "flash"}));
}

TEST_F(TriggersTest, SoundActionsPlayOneOfTheirSoundsAndAnEmptyListNothing) {
  SoundScene sound(t);
  sound.Make(3, 0);
  auto clip = engine::AudioClip::Create("Ding", 1);
  auto& event = t.world().resources().CreateAsset<SimpleAudioEvent>();
  event.clip = clip;
  auto& events = t.Make("Events")->AddComponent<PlayAudioEventAction>();
  auto& clips = t.Make("Clips")->AddComponent<PlaySoundAction>();
  // Both lists are still empty. Each action must log one warning, two in all, and neither may
  // throw or take a channel.
  events.ActivateAction();
  clips.ActivateAction();
  EXPECT_EQ(SoundScene::PlayingChannels(), 0);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Warning).size(), 2u);
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());

  events.sounds = {Ref<AudioEvent>(&event)};
  events.ActivateAction();
  EXPECT_EQ(SoundScene::Channel(0).clip(), clip);
  // The first sound still holds channel 0, as no frame has passed, so this clip lands on channel
  // 1. Its 0.5 is the volume checked there.
  clips.sounds = {AdjustableAudioClip{0.5f, 0, clip}};
  clips.ActivateAction();
  EXPECT_EQ(SoundScene::PlayingChannels(), 2);
  EXPECT_FLOAT_EQ(SoundScene::Channel(1).volume, 0.5f);
}

TEST(TriggerData, ALayoutWiresActionsAndOneNamingANonActionIsRejected) {
  // The lamp starts inactive and carries the action that switches it, so the action must run even
  // on an inactive object. The null after it must load as an empty entry.
  TempFolder files;
  files.Write("Gui/Switch.json", R"({ "format": 1, "objects": [ { "name": "Switch", "components": [
      { "type": "Zorvo.TriggerOnEngineEvent", "triggerWhenEnabled": true,
        "trigger": { "actions": [ { "object": "Switch/Lamp", "component": "Zorvo.EnableDisableAction" }, null ] } } ],
    "children": [ { "name": "Lamp", "active": false,
      "components": [ { "type": "Zorvo.EnableDisableAction", "obj": { "object": "Switch/Lamp" }, "action": "Toggle" } ] } ] } ] })");
  // The entry names an object that has no components, so nothing there can serve as an action.
  files.Write("Gui/Bad.json", R"({ "format": 1, "objects": [ { "name": "Bad", "components": [
      { "type": "Zorvo.ButtonTrigger", "trigger": { "actions": [ { "object": "Bad/Label" } ] } } ],
    "children": [ { "name": "Label" } ] } ] })");
  TestWorld t(20, files.path());
  auto& resources = t.world().resources();
  // Instantiating enables the trigger, which toggles the lamp. The copy's own lamp must change, so
  // the paths in the layout have to resolve inside the copy.
  auto copy = t.world().Instantiate(*resources.LoadTemplate("Gui/Switch"));
  EXPECT_TRUE(copy->childAt(0).activeSelf());  // the trigger toggled its lamp on
  // The mistake must surface on loading, before anything is instantiated. The message has to name
  // the template, the exact list entry and the interface expected there.
  try {
    resources.LoadTemplate("Gui/Bad");
    FAIL() << "a trigger listing a non-action loaded";
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Gui/Bad"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("trigger.actions[0]"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("IZorvoAction"), std::string::npos) << e.what();
  }
}
