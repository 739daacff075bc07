// Counters running toward their targets in real time, and count-up texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/text/TextComponent.h"
#include "ui/widgets/Counters.h"

namespace {

using ::testing::ElementsAre;
using ui_fixture::UiWorld;

/// A counter of a target set by the test.
class TestCounter : public Zorvo::CounterText {
 public:
  int GetTarget() override { return target; }
  int target = 0;
};

/// A count-up text starting at `start` real seconds.
class TestCountUp : public Zorvo::CountUpText {
 public:
  float GetStartTime() override { return start; }
  float start = 0;
};
ENGINE_REGISTER_TYPE(TestCounter, "Test.TestCounter");
ENGINE_REGISTER_TYPE(TestCountUp, "Test.TestCountUp");

struct Counters {
  Counters() : w({}, 1080, 1920) {}
  template <class T>
  T& Make(const std::function<void(T&)>& configure) {
    // The object starts inactive so that the text components and the settings from `configure` are
    // in place when SetActive enables the counter, which picks its first value at that moment.
    auto o = w.Rect("Counter", 0, 0, 200, 50, {}, false, false);
    o->AddComponent<engine::Text>();
    o->AddComponent<Zorvo::TextComponent>();
    auto& counter = o->AddComponent<T>();
    configure(counter);
    o->SetActive(true);
    return counter;
  }
  std::string TextOf(engine::Component& c) { return c.GetComponent<Zorvo::TextComponent>()->Text(); }
  /// One frame of `seconds` of real time.
  void Frame(double seconds) {
    // The step adds its own 1/60 s to this advance. Callers that need an exact frame length
    // subtract 1/60, and Frame(0) is still a frame of 1/60 s.
    w.t->clock().Advance(seconds);
    w.Step();
  }
  UiWorld w;
};

TEST(CounterText, CountsFromZeroTowardItsTargetInRealTimeAndSaysWhenItGetsThere) {
  Counters c;
  auto& counter = c.Make<TestCounter>([](TestCounter& t) {
    t.countFromZero = true;
    t.target = 100;
  });
  int reached = 0;
  auto sub = counter.OnReachedTarget().Subscribe([&] { ++reached; });
  EXPECT_EQ(c.TextOf(counter), "0");
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    c.Frame(0.5 - 1.0 / 60);  // with the world's own 1/60 s step: frames of 0.5 s
    shown.push_back(counter.GetCurrentValue());
  }
  // The counter gains 60 per second, so each frame of 0.5 s adds 30. The fourth would reach 120
  // but stops at the target of 100, and the fifth changes nothing.
  EXPECT_THAT(shown, ElementsAre(30, 60, 90, 100, 100));
  // The fifth frame also ends at the target, yet the event comes only on arrival.
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(c.TextOf(counter), "100");
}

TEST(CounterText, RatesOfZeroJumpAndProportionalRatesNeverGoBelowTheFlatOne) {
  Counters c;
  // Without countFromZero the counter shows its target of 100 as soon as it is enabled, so the
  // first change below is a fall.
  auto& counter = c.Make<TestCounter>([](TestCounter& t) { t.target = 100; });
  counter.target = 40;  // falling with decreasePerSec 0: one jump
  c.Frame(0);
  EXPECT_EQ(counter.GetCurrentValue(), 40);
  // A gain of 0 means no limit, not standing still: the next frame goes from 40 to 500 at once.
  counter.gainPerSec = 0;
  counter.target = 500;
  c.Frame(0);
  EXPECT_EQ(counter.GetCurrentValue(), 500);
  counter.gainPerSec = 60;
  counter.gainPercentPerSec = 2;
  counter.format = "#,0";
  counter.target = 1500;  // a gap of 1000 closes at 2000 per second at first
  // Twice the gap of 1000 gives 2000 per second, which beats the flat 60. In 0.25 s that adds 500
  // to the 500 already shown.
  c.Frame(0.25 - 1.0 / 60);
  EXPECT_EQ(counter.GetCurrentValue(), 1000);
  EXPECT_EQ(c.TextOf(counter), "1,000");
}

TEST(CounterText, TheOffsetMovesTheTargetButEnablingAndJumpingShowTheBareTarget) {
  Counters c;
  auto& counter = c.Make<TestCounter>([](TestCounter& t) {
    t.target = 10;
    t.offset = 5;
    t.gainPerSec = 1000;
  });
  EXPECT_EQ(counter.GetCurrentValue(), 10);
  // The frame aims at 10 + 5 = 15. At 1000 per second it could cover far more than 5, so it ends
  // on the target.
  c.Frame(0.1);
  EXPECT_EQ(counter.GetCurrentValue(), 15);
  counter.JumpToTargetValue();
  EXPECT_EQ(counter.GetCurrentValue(), 10);
  // No frame runs after the jump, so the offset cannot pull the value back to 15 before it is
  // read.
  counter.sceneObject().SetActive(false);
  counter.sceneObject().SetActive(true);
  EXPECT_EQ(counter.GetCurrentValue(), 10);
}

TEST(CountUpText, CountsRealSecondsAndContinuesFromThePauseReading) {
  Counters c;
  // A single format of bare seconds makes the text the plain number.
  auto& text = c.Make<TestCountUp>([](TestCountUp& t) { t._formats = {{Zorvo::TimeResolution::SecondsOnly, "{0}"}}; });
  // The start is taken from the same real-time clock that Frame advances, so the count begins near
  // 0 and Frame(10), really 10 + 1/60 s, reads as 10 whole seconds.
  text.start = static_cast<float>(engine::Time::realtimeSinceStartup());
  text.ResetCounter();
  c.Frame(10);
  EXPECT_EQ(text.GetTimeInSeconds(), 10);
  text.PauseTimer(true);
  c.Frame(5);
  EXPECT_EQ(c.TextOf(text), "10");  // paused: as last written
  // The 5 s spent paused are left out: the reading goes on from 10, not 15, and 2 s later the text
  // is "12".
  text.PauseTimer(false);
  EXPECT_EQ(text.GetTimeInSeconds(), 10);
  c.Frame(2);
  EXPECT_EQ(c.TextOf(text), "12");
}

TEST(CountUpText, AStartTimeWithoutAWholeReadingReadsWithinTheIntRange) {
  Counters c;
  auto& text = c.Make<TestCountUp>([](TestCountUp& t) { t._formats = {{Zorvo::TimeResolution::SecondsOnly, "{0}"}}; });
  text.ResetCounter();
  // The start is set after ResetCounter, so each reading below works on the extreme value itself.
  // NaN has no whole number and reads as 0.
  text.start = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(text.GetTimeInSeconds(), 0);
  // A start far in the past makes the elapsed time about 1e30 s, which is held at the largest int.
  // The start far in the future below gives the smallest.
  text.start = -1e30f;
  EXPECT_EQ(text.GetTimeInSeconds(), std::numeric_limits<int>::max());
  text.start = 1e30f;
  EXPECT_EQ(text.GetTimeInSeconds(), std::numeric_limits<int>::min());
}

}  // namespace

namespace {

TEST(CounterTextAnimationTrigger, PopsItsAnimatorEachTimeTheCounterReachesItsTarget) {
  Counters c;
  c.w.files.Write("Animators/Pop.json", R"({"format": 1, "type": "Engine.AnimatorController",
      "parameters": [{"name": "pop", "type": "Trigger"}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}], "defaultState": "Idle"}]})");
  // With a gain of 0, the one Frame(0) after each new target is enough to reach it and raise the
  // event.
  auto& counter = c.Make<TestCounter>([](TestCounter& t) { t.gainPerSec = 0; });
  auto o = c.w.Rect("Pop", 0, 0, 1, 1, {}, false, false);
  auto& animator = o->AddComponent<engine::Animator>();
  animator.SetController(engine::Resources::Current().LoadAsset<engine::AnimatorController>("Animators/Pop"));
  auto& trigger = o->AddComponent<Zorvo::CounterTextAnimationTrigger>();
  // The references are set while the object is inactive, so the trigger finds both its counter and
  // its animator when it is enabled.
  trigger.tagetProcess = engine::Ref<engine::Object>(&counter);
  trigger.counterAnimator = engine::Ref<engine::Animator>(&animator);
  trigger.animatorTriggerName = "pop";
  o->SetActive(true);
  counter.target = 7;
  c.Frame(0);
  EXPECT_TRUE(animator.GetBool("pop"));
  // The controller has one state and no transition that would use up the trigger, so the test
  // clears it by hand.
  animator.ResetTrigger("pop");
  // Only the trigger's object goes away; the counter lives on and reaches 9 below, which must not
  // call into the destroyed component.
  c.w.t->world().DestroyImmediate(*o);
  counter.target = 9;
  c.Frame(0);  // the handler ended with the trigger component
  EXPECT_EQ(counter.GetCurrentValue(), 9);
}

}  // namespace
