// The animator: controllers from data, states and parameters by name hash, transitions
// on triggers, parameters and exit times, the clocks that drive it, and Play.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Resources.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using engine::Animator;
using engine::AnimatorController;
using engine::Ref;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// The controller most animator tests here run on. Idle is the hub: Level 3, Visible false and Heat
// above 0.5 each lead out of it to a different state, and the starting values satisfy none of
// these, so an untouched animator stays in Idle. Hit can be entered from any state and is the only
// state with a timed way back. Burst has length 2 at speed 2, so one pass takes 1 s. The expected
// numbers in the fixture's tests follow from the lengths, speeds and thresholds given here.
constexpr const char* kEffect = R"({ "format": 1, "type": "Engine.AnimatorController",
  "parameters": [ { "name": "Hit", "type": "Trigger" }, { "name": "Level", "type": "Int", "defaultValue": 1 },
                  { "name": "Visible", "type": "Bool", "defaultValue": true }, { "name": "Heat", "type": "Float" } ],
  "layers": [
    { "name": "Base Layer", "defaultState": "Idle",
      "states": [ { "name": "Appear", "length": 0.25, "loop": false }, { "name": "Idle", "length": 1 },
                  { "name": "Hit", "length": 0.5, "loop": false }, { "name": "Burst", "length": 2, "speed": 2 },
                  { "name": "Hidden", "length": 1 }, { "name": "Hot", "length": 1 } ],
      "transitions": [
        { "from": "Any", "to": "Hit", "conditions": [ { "parameter": "Hit", "mode": "If" } ] },
        { "from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
        { "from": "Idle", "to": "Burst", "conditions": [ { "parameter": "Level", "mode": "Equals", "threshold": 3 } ] },
        { "from": "Idle", "to": "Hidden", "conditions": [ { "parameter": "Visible", "mode": "IfNot" } ] },
        { "from": "Idle", "to": "Hot", "conditions": [ { "parameter": "Heat", "mode": "Greater", "threshold": 0.5 } ] } ] },
    { "name": "Glow", "states": [ { "name": "Pulse", "length": 2 } ] } ] })";

// GoogleTest builds a new fixture for every TEST_F, so parameters, states and logs do not carry
// over from one test's animator to the next.
class AnimatorTest : public ::testing::Test {
 protected:
  // The file must be written before LoadAsset asks for it. The asset is named by its path in the
  // folder without ".json". The local handle ends with the constructor while the animator is used
  // in every test body, so the world has to keep the object alive.
  AnimatorTest() {
    folder.Write("Animators/Effect.json", kEffect);
    auto object = t.Make("Effect");
    animator = &object->AddComponent<Animator>();
    animator->SetController(t.world().resources().LoadAsset<AnimatorController>("Animators/Effect"));
  }

  // Reads the hash of the bare state name, so tests compare it with StringToHash("Idle") and not
  // with the hash of "Base Layer.Idle".
  int32_t CurrentState(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).shortNameHash; }

  // Declared before the world because members are initialised in this order and the world's
  // initialiser reads folder.path(). Destruction runs in reverse, so the world goes before its
  // folder.
  TempFolder folder;
  TestWorld t{50, folder.path()};  // 50 frames per second: 0.02 s per frame
  // Points at a component that belongs to its scene object; the fixture does not delete it.
  Animator* animator = nullptr;
};

}  // namespace

// The hash has to be constexpr for the static_asserts to compile. It is the 32-bit CRC read as
// two's complement: 0xCBF43926 is 3421780262, and taking away 2^32 = 4294967296 gives -873187034.
TEST(AnimatorHash, IsTheCrc32OfTheNameAsASignedInt) {
  static_assert(Animator::StringToHash("") == 0);
  static_assert(Animator::StringToHash("123456789") == -873187034);  // 0xCBF43926
  EXPECT_EQ(Animator::StringToHash("a"), -390611389);
  EXPECT_EQ(Animator::StringToHash("Idle"), 2081823275);
  // A full path is the layer name, a dot and the state name, hashed as one string, so the layer
  // name's spaces and case count too.
  EXPECT_EQ(Animator::StringToHash("Base Layer.Idle"), 1432961145);
}

// No frame is stepped here: SetController alone must put every layer in its starting state and
// fill in the parameter values.
TEST_F(AnimatorTest, StartsInTheDefaultStatesWithTheDefaultValues) {
  ASSERT_EQ(animator->layerCount(), 2);
  auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_FLOAT_EQ(info.length, 1);
  // Idle has no "loop" entry in the data, so this also fixes the default: a state loops unless
  // told otherwise.
  EXPECT_TRUE(info.loop);
  // Glow names no defaultState and starts in the one state it lists.
  EXPECT_EQ(CurrentState(1), Animator::StringToHash("Pulse"));
  EXPECT_EQ(animator->GetInteger("Level"), 1);
  EXPECT_TRUE(animator->GetBool("Visible"));
  // GetBool also reads triggers; true means set and not yet used up.
  EXPECT_FALSE(animator->GetBool("Hit"));
  EXPECT_EQ(animator->GetLayerIndex("Glow"), 1);
  // An unknown layer gives -1 and not an error, so callers must test for it before using the
  // index.
  EXPECT_EQ(animator->GetLayerIndex("None"), -1);
}

// Normalised time counts passes through the state: seconds played times speed, divided by the
// state's length. Each check builds on the time left by the one before it.
TEST_F(AnimatorTest, NormalisedTimeGrowsWithGameTimeAndSpeed) {
  t.Step(25);  // 0.5 s of a 1 s state
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
  t.Step(50);  // loops keep counting
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4);
  animator->speed = 2;
  t.Step(25);
  // 25 frames of 0.02 s at speed 2 add 1.0 to the 1.5 reached before. The new speed applies only
  // to frames after the change and does not rescale the time already counted.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-4);
  // The other layer: 1.5 s at speed 1 and 0.5 s at speed 2 through a 2 s state.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 1.25f, 1e-4);
}

// With a time scale of 0 game time stands still, so the first 25 frames add exactly nothing. After
// the switch to unscaled time, 25 frames add 0.5. The frames held earlier are not made up, or the
// result would be 1.0.
TEST_F(AnimatorTest, UpdateModeChoosesGameOrRealTime) {
  engine::Time::SetTimeScale(0);
  t.Step(25);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  t.Step(25);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
}

// Follows one trigger through its life: set, used up by the Any to Hit transition in the next
// frame, then the exit time of 1 takes Hit back to Idle without a condition.
TEST_F(AnimatorTest, ATriggerFiresOnceAndAnExitTimeLeadsBack) {
  animator->SetTrigger("Hit");
  EXPECT_TRUE(animator->GetBool("Hit"));
  t.Step(1);
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Hit"));
  EXPECT_FALSE(animator->GetBool("Hit"));  // used up by the transition
  // The frame that took the transition does not count towards Hit. If it did, these 24 frames
  // would make 25, which is 0.5 s, and the state would already have been left.
  t.Step(24);                              // 0.48 s of the 0.5 s state
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Hit"));
  // The 25th frame brings Hit to 0.5 s / 0.5 s = 1, which meets its exit time.
  t.Step(1);
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Idle"));
  // The new state begins at 0 in the frame of the transition.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

// Setting a trigger only marks it; transitions are looked at when a frame runs. A reset before
// that frame therefore withdraws it, and five frames show that nothing is taken late.
TEST_F(AnimatorTest, AResetTriggerIsNotTaken) {
  animator->SetTrigger("Hit");
  animator->ResetTrigger("Hit");
  t.Step(5);
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Idle"));
}

// Tests one condition mode per parameter type, with a value that meets it and, for int and float,
// one that does not. Level 2 is not equal to 3 and Heat 0.25 is not greater than 0.5, so those two
// rows must stay in Idle.
TEST_F(AnimatorTest, ParametersMoveTheStateMachine) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; a row
    // that needs a capture would need another type here.
    void (*set)(Animator&);
    const char* state;
  };
  const Case cases[] = {
      {"int equals", [](Animator& a) { a.SetInteger("Level", 3); }, "Burst"},
      {"int differs", [](Animator& a) { a.SetInteger("Level", 2); }, "Idle"},
      {"bool false", [](Animator& a) { a.SetBool("Visible", false); }, "Hidden"},
      {"float above", [](Animator& a) { a.SetFloat("Heat", 0.75f); }, "Hot"},
      {"float below", [](Animator& a) { a.SetFloat("Heat", 0.25f); }, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebind returns the animator to Idle and the default values. Without it the first row would
    // leave the machine in Burst, whose only way out is the Hit trigger, and the later rows would
    // fail.
    animator->Rebind();
    c.set(*animator);
    t.Step(1);
    EXPECT_EQ(CurrentState(), Animator::StringToHash(c.state));
  }
}

// Play is checked straight after the call with no step between, since it must not wait for the
// next frame. It takes a hash, a bare state name or a full path.
TEST_F(AnimatorTest, PlayTakesEffectAtOnceFromTheGivenTime) {
  animator->Play(Animator::StringToHash("Burst"), 0, 0.25f);
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Burst"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  // 0.1 s × 2 / 2 s adds 0.1 to the starting 0.25.
  t.Step(5);  // 0.1 s at state speed 2 over a 2 s state
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.35f, 1e-4);

  animator->Play(0, 0, 0.9f);  // hash 0: the current state
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Burst"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f);
  animator->Play("Burst");  // the default time keeps the place of the current state
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f);
  animator->Play("Base Layer.Idle");  // ... and starts another from 0
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Idle"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  // Base Layer has no Pulse, so the search goes on to Glow, and the time is read from layer 1.
  animator->Play("Pulse", -1, 0.5f);  // layer -1: the first layer that has the state
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
}

// Each of the four wrong calls must log one warning, leave the state alone and return normally.
// The warnings come in call order, which is what the indices below rely on.
TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
  // Drops anything logged while the fixture was set up, so the count covers this test's calls
  // alone.
  t.ClearLogs();
  animator->Play("Nowhere");
  animator->SetTrigger("Nothing");
  animator->SetInteger("Hit", 4);  // a trigger, not an int
  // Reading a missing parameter gives 0 and logs the fourth warning.
  EXPECT_EQ(animator->GetInteger("Missing"), 0);
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Idle"));
  auto warnings = t.LogsOfType(engine::LogType::Warning);
  // ASSERT stops the test on a wrong count, before the lines below index into the list.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].condition.find("Animator on \"Effect\": no state with hash"), std::string::npos);
  EXPECT_NE(warnings[2].condition.find("parameter \"Hit\" is a Trigger"), std::string::npos);
}

// The first half uses the default, where enabling again resets both state and parameters. The
// second half keeps the state, and goes through the scene object's active flag, so both ways of
// switching an animator off are covered.
TEST_F(AnimatorTest, EnablingAgainStartsOverUnlessTheStateIsKept) {
  animator->Play("Burst");
  // Any value other than the default 1 would do; it only has to be seen to go back.
  animator->SetInteger("Level", 7);
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Idle"));
  EXPECT_EQ(animator->GetInteger("Level"), 1);

  animator->keepAnimatorStateOnDisable = true;
  animator->Play("Burst");
  animator->sceneObject().SetActive(false);
  t.Step(10);  // an inactive animator does not move on
  animator->sceneObject().SetActive(true);
  EXPECT_EQ(CurrentState(), Animator::StringToHash("Burst"));
  // Play started Burst at 0. Ten running frames would have added 0.2 s × 2 / 2 s = 0.2, so an
  // exact 0 shows that the time stood still.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

// Loads a scene the long way, from text to document to objects to world, and checks that each
// field reaches the component. Every value differs from what the other tests show as the default,
// so a skipped field would be noticed.
TEST_F(AnimatorTest, ScenesReferToTheControllerAsAnAsset) {
  folder.Write("Scenes/S.json", R"({ "format": 1, "objects": [ { "name": "Fx", "components": [
    { "type": "Engine.Animator", "controller": { "asset": "Animators/Effect" }, "speed": 0.5,
      "updateMode": "UnscaledTime", "keepAnimatorStateOnDisable": true } ] } ] })");
  // The second argument is the name the loader uses for the document in its error messages.
  engine::Json doc = engine::DataLoader::ParseDocument(*t.world().resources().ReadText("Scenes/S"), "Scenes/S");
  auto roots = engine::DataLoader::BuildObjects(t.world(), doc, "Scenes/S");
  // The built root is moved into the world, so the entry in roots must not be used after this.
  auto& object = t.world().AddToScene(std::move(roots.front()));
  auto loaded = object.GetComponent<Animator>();
  ASSERT_TRUE(loaded);
  EXPECT_FLOAT_EQ(loaded->speed, 0.5f);
  EXPECT_EQ(loaded->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  EXPECT_TRUE(loaded->keepAnimatorStateOnDisable);
  // Finding a state of Effect.json proves that the asset reference led to the loaded controller.
  EXPECT_TRUE(loaded->HasState(0, Animator::StringToHash("Hit")));
}

// Each row puts its parameters and layers into an otherwise valid file and expects a DataError
// naming the file, the path to the field and the reason.
TEST(AnimatorController, BadControllersNameTheFileAndField) {
  struct Case {
    const char* parameters;
    const char* layers;
    const char* message;
  };
  // Rows with a bad parameter pass "[]" for the layers, which is an error in itself as the first
  // row shows. They still expect the parameter's message, so parameters must be checked before
  // layers.
  const Case cases[] = {
      {"[]", "[]", "Animators/Bad.json: a controller needs at least one layer"},
      {"[]", R"([ { "states": [] } ])", "Animators/Bad.json: layers[0].states: a layer needs at least one state"},
      {"[]", R"([ { "states": [ { "name": "Idle" }, { "name": "Idle" } ] } ])",
       "Animators/Bad.json: layers[0].states[1].name: a second state named \"Idle\""},
      {"[]", R"([ { "defaultState": "Run", "states": [ { "name": "Idle" } ] } ])",
       "Animators/Bad.json: layers[0].defaultState: no state named \"Run\""},
      {"[]",
       R"([ { "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Idle", "to": "Run", "hasExitTime": true } ] } ])",
       "Animators/Bad.json: layers[0].transitions[0].to: no state named \"Run\""},
      {"[]",
       R"([ { "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Walk", "to": "Idle", "hasExitTime": true } ] } ])",
       "Animators/Bad.json: layers[0].transitions[0].from: no state named \"Walk\""},
      {"[]", R"([ { "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Any", "to": "Idle" } ] } ])",
       "Animators/Bad.json: layers[0].transitions[0]: a transition needs a condition or an exit time"},
      {"[]",
       R"([ { "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Any", "to": "Idle", "conditions": [ { "parameter": "Go" } ] } ] } ])",
       "Animators/Bad.json: layers[0].transitions[0].conditions[0].parameter: no parameter named \"Go\""},
      {R"([ { "name": "Go", "type": "Trigger" } ])",
       R"([ { "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Any", "to": "Idle", "conditions": [ { "parameter": "Go", "mode": "Greater" } ] } ] } ])",
       "Animators/Bad.json: layers[0].transitions[0].conditions[0].mode: parameter \"Go\" (Trigger) cannot be tested "
       "with Greater"},
      {R"([ { "name": "Go", "type": "Int", "defaultValue": 1.5 } ])", "[]",
       "Animators/Bad.json: parameters[0].defaultValue: parameter \"Go\" (Int) cannot start with 1.5"},
      {R"([ { "name": "Go", "type": "Sometimes" } ])", "[]",
       "Animators/Bad.json: parameters[0].type: \"Sometimes\" is not a member of the enumeration"},
      {"[]", R"([ { "states": [ { "name": "Idle", "length": "long" } ] } ])",
       "Animators/Bad.json: layers[0].states[0].length: expected number"},
      {"[]", R"([ { "states": [ { "name": "Idle", "length": -2 } ] } ])",
       "Animators/Bad.json: layers[0].states[0].length: the length must be 0 seconds or more"},
      {"[]", R"([ { "states": [ { "name": "Open", "speedParameter": "speed" } ] } ])",
       "Animators/Bad.json: layers[0].states[0].speedParameter: no parameter named \"speed\""},
      {R"([ { "name": "speed", "type": "Int" } ])",
       R"([ { "states": [ { "name": "Open", "speedParameter": "speed" } ] } ])",
       "Animators/Bad.json: layers[0].states[0].speedParameter: parameter \"speed\" (Int) cannot scale a speed"},
      {"[]",
       R"([ { "states": [ { "name": "Hit", "loop": false }, { "name": "Idle" } ],
              "transitions": [ { "from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1.5 } ] } ])",
       "Animators/Bad.json: layers[0].transitions[0].exitTime: state \"Hit\" does not loop and stops at 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A folder and world for each row keep a file or asset from an earlier row out of the next
    // one.
    TempFolder folder;
    folder.Write("Animators/Bad.json",
                 std::string(R"({ "format": 1, "type": "Engine.AnimatorController", "parameters": )") + c.parameters +
                     R"(, "layers": )" + c.layers + " }");
    TestWorld t{60, folder.path()};
    try {
      t.world().resources().LoadAsset<AnimatorController>("Animators/Bad");
      // Reached only if loading did not throw. Without it a controller that is wrongly accepted
      // would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const engine::DataError& e) {
      // A substring search, so the exception may put other text around the message.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The state's own speed and the parameter multiply. Open at parameter 1 moves 0.1 s × 2 / 0.5 s =
// 0.4 in five frames, to 0.9; at 0.5 it moves 0.2, to 0.7. Fifty frames would carry it to 4.5 or
// -3.5, so it is held at 1 or 0.
TEST(AnimatorSpeedParameter, ScalesTheStateAndANegativeValuePlaysItBackwardWithinItsEnds) {
  TempFolder folder;
  folder.Write("Animators/Tab.json", R"({ "format": 1, "type": "Engine.AnimatorController",
    "parameters": [ { "name": "speed", "type": "Float", "defaultValue": 1 } ],
    "layers": [ { "states": [ { "name": "Open", "length": 0.5, "loop": false, "speed": 2, "speedParameter": "speed" },
                              { "name": "Spin", "length": 1, "speedParameter": "speed" } ] } ] })");
  struct Case {
    const char* state;
    // In normalised time, not seconds: 0.5 is halfway through the state.
    float start;
    float speedValue;
    int frames;  // of 0.02 s
    float expected;
  };
  const Case cases[] = {
      {"Open", 0.5f, 1, 5, 0.9f},       // 0.1 s at 2 × 1 over 0.5 s
      {"Open", 0.5f, -1, 5, 0.1f},      // backward from the half
      {"Open", 0.5f, 0.5f, 5, 0.7f},    // half as fast
      {"Open", 0.5f, 1, 50, 1.0f},      // stops at its end
      {"Open", 0.5f, -1, 50, 0.0f},     // and at its start
      {"Open", 0.5f, 0, 50, 0.5f},      // a speed of 0 holds it
      {"Spin", 0.25f, -1, 50, -0.75f},  // a looping state keeps counting, down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at speed " + std::to_string(c.speedValue));
    TestWorld t{50, folder.path()};
    auto& animator = t.Make("Content")->AddComponent<Animator>();
    animator.SetController(t.world().resources().LoadAsset<AnimatorController>("Animators/Tab"));
    // Comes after SetController, since the parameter exists only once the controller is set.
    animator.SetFloat("speed", c.speedValue);
    animator.Play(c.state, 0, c.start);
    t.Step(c.frames);
    auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, c.expected, 1e-4);
    // The multiplier reported is the parameter alone, without the state's own speed of 2.
    EXPECT_FLOAT_EQ(info.speedMultiplier, c.speedValue);
  }
}

TEST(AnimatorSpeedParameter, PlayKeepsAStateThatDoesNotLoopWithinItsEnds) {
  TempFolder folder;
  folder.Write("Animators/Once.json", R"({ "format": 1, "type": "Engine.AnimatorController",
    "layers": [ { "states": [ { "name": "Open", "loop": false }, { "name": "Spin" } ] } ] })");
  TestWorld t{50, folder.path()};
  auto& animator = t.Make("Content")->AddComponent<Animator>();
  animator.SetController(t.world().resources().LoadAsset<AnimatorController>("Animators/Once"));
  for (auto [time, expected] : std::vector<std::pair<float, float>>{{1.5f, 1}, {-0.5f, 0}, {0.25f, 0.25f}}) {
    animator.Play("Open", 0, time);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, expected);
  }
  // Spin loops by default, so 1.5 stands for the middle of its second pass and is kept.
  animator.Play("Spin", 0, 1.5f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
}
