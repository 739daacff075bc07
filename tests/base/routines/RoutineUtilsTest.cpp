/*
 * Checks helpers that run actions later or repeatedly as routines on a host component. Each test
 * starts a routine, steps the world frame by frame and counts how often the action ran, which pins
 * down whether it runs inside the start call or on a later frame. Game time, real time and physics
 * steps are told apart by setting the time scale to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/routines/RoutineUtils.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using Zorvo::RoutineUtils;

namespace {

// An empty component, there to own the routines under test.
struct Host : engine::Component {};

class RoutineUtilsTest : public ::testing::Test {
 protected:
  TestWorld t{50};  // 0.02 s per frame, one physics step per frame
  Host& host = t.Make("Host")->AddComponent<Host>();
  bool Running(engine::RoutineHandle h) { return t.world().routines().IsRunning(h); }
};

// The name is taken by value because the coroutine outlives the call; the log is a pointer and
// must outlive the routine. Nothing is logged until the routine is started.
engine::Routine Record(std::vector<std::string>* log, std::string name, int frames) {
  log->push_back(name + " start");
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  log->push_back(name + " end");
}

}  // namespace

TEST_F(RoutineUtilsTest, DelaySecondsNeverRunsInTheStartCallAndWaitsForGameTime) {
  int runs = 0;
  auto handle = RoutineUtils::DelaySeconds(
      host, [&] { ++runs; }, 0);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(Running(handle));
  t.Step();
  EXPECT_EQ(runs, 1);

  RoutineUtils::DelaySeconds(
      host, [&] { ++runs; }, 0.1f);
  // 0.1 s is five frames of 0.02 s, so four are not enough.
  t.Step(4);
  EXPECT_EQ(runs, 1);
  t.Step();
  EXPECT_EQ(runs, 2);
}

TEST_F(RoutineUtilsTest, AtTimeScaleZeroGameDelaysWaitButRealDelaysComplete) {
  int game = 0, real = 0;
  engine::Time::SetTimeScale(0);
  RoutineUtils::DelaySeconds(
      host, [&] { ++game; }, 0.1f);
  RoutineUtils::DelayRealSeconds(
      host, [&] { ++real; }, 0.1f);
  // Ten frames are 0.2 s of real time, twice the real delay, while game time stands still.
  t.Step(10);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
}

TEST_F(RoutineUtilsTest, RealDelaysOfZeroStillRunOnALaterFrame) {
  int runs = 0;
  RoutineUtils::DelayRealSeconds(
      host, [&] { ++runs; }, 0);
  EXPECT_EQ(runs, 0);
  t.Step();
  EXPECT_EQ(runs, 1);
}

TEST_F(RoutineUtilsTest, WaitForRealSecondsOfZeroEndsInItsFirstStep) {
  auto handle = host.StartRoutine(RoutineUtils::WaitForRealSeconds(0));
  EXPECT_FALSE(Running(handle));
  handle = host.StartRoutine(RoutineUtils::WaitForRealSeconds(0.05f));
  // 0.05 s is two and a half frames, so the wait ends on the third.
  t.Step(2);
  EXPECT_TRUE(Running(handle));
  t.Step();
  EXPECT_FALSE(Running(handle));
}

TEST_F(RoutineUtilsTest, WaitForConditionAlreadyTrueActsInsideTheStartCall) {
  int runs = 0;
  auto handle = RoutineUtils::WaitForCondition(
      host, [] { return true; }, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Running(handle));

  bool ready = false;
  // A null action is allowed here: the routine then simply ends once the condition holds.
  handle = RoutineUtils::WaitForCondition(
      host, [&] { return ready; }, nullptr);
  t.Step(3);
  EXPECT_TRUE(Running(handle));
  ready = true;
  t.Step();
  EXPECT_FALSE(Running(handle));
}

TEST_F(RoutineUtilsTest, DoWhileConditionRunsOncePerFrameThenTheEndAction) {
  int runs = 0, ends = 0;
  RoutineUtils::DoWhileCondition(
      host, [] { return false; }, [&] { ++runs; }, [&] { ++ends; });
  // The condition is tested before the first action, so a false one leads straight to the end
  // action.
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(ends, 1);

  int left = 3;
  RoutineUtils::DoWhileCondition(
      host, [&] { return left > 0; }, [&] { --left, ++runs; }, nullptr);
  // The first run happens in the start call; the frames after it bring the other two, and then the
  // condition is false.
  EXPECT_EQ(runs, 1);
  t.Step(5);
  EXPECT_EQ(runs, 3);
}

TEST_F(RoutineUtilsTest, RepeatRunsAtOnceWithoutDelayOrAfterOneIntervalWithAnEqualDelay) {
  int now = 0, later = 0;
  RoutineUtils::Repeat(
      host, [&] { ++now; }, 0.1f, 0);
  RoutineUtils::Repeat(
      host, [&] { ++later; }, 0.1f, 0.1f);
  EXPECT_EQ(now, 1);
  EXPECT_EQ(later, 0);
  t.Step(5);  // 0.1 s
  EXPECT_EQ(now, 2);
  EXPECT_EQ(later, 1);
  // Ten more frames are two more intervals. The repeat without a delay stays one run ahead.
  t.Step(10);
  EXPECT_EQ(now, 4);
  EXPECT_EQ(later, 3);
}

TEST_F(RoutineUtilsTest, StoppingARepeatAfterThreeRunsLeavesThree) {
  int runs = 0;
  auto handle = RoutineUtils::Repeat(
      host, [&] { ++runs; }, 0.1f, 0);
  t.Step(10);
  // The runs came at 0, 0.1 and 0.2 s.
  ASSERT_EQ(runs, 3);
  host.StopRoutine(handle);
  t.Step(20);
  EXPECT_EQ(runs, 3);
}

TEST_F(RoutineUtilsTest, ChainRunsRoutinesStrictlyOneAfterAnother) {
  // An empty chain is finished as soon as it is started.
  auto empty = RoutineUtils::Chain(host, {});
  EXPECT_FALSE(Running(empty));

  std::vector<std::string> log;
  std::vector<engine::Routine> routines;
  routines.push_back(Record(&log, "A", 2));
  routines.push_back(Record(&log, "B", 1));
  auto handle = RoutineUtils::Chain(host, std::move(routines));
  EXPECT_EQ(log, (std::vector<std::string>{"A start"}));
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A start"}));
  // A waits two frames, and B starts in the same frame in which A ends, with no idle frame between
  // them.
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "A end", "B start"}));
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "A end", "B start", "B end"}));
  EXPECT_FALSE(Running(handle));
}

TEST_F(RoutineUtilsTest, DoActsInTheStartCallAndFinishesOneFrameLater) {
  int runs = 0;
  auto handle = RoutineUtils::Do(host, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Running(handle));
  t.Step();
  EXPECT_FALSE(Running(handle));
}

TEST_F(RoutineUtilsTest, DelayForFixedUpdateRunsAfterTheNextPhysicsStep) {
  int runs = 0;
  // Without a due physics step the action must keep waiting, however many frames pass.
  engine::Time::SetTimeScale(0);  // no physics steps fall due
  RoutineUtils::DelayForFixedUpdate(host, [&] { ++runs; });
  t.Step(3);
  EXPECT_EQ(runs, 0);
  engine::Time::SetTimeScale(1);
  t.Step();
  EXPECT_EQ(runs, 1);
}

TEST_F(RoutineUtilsTest, RoutinesEndWithTheirHost) {
  int runs = 0;
  RoutineUtils::DelaySeconds(
      host, [&] { ++runs; }, 0.05f);
  // Deactivating the object ends its routines, and activating it again does not bring them back.
  // The ten frames below are 0.2 s, well past the delay of 0.05 s.
  host.sceneObject().SetActive(false);
  host.sceneObject().SetActive(true);
  t.Step(10);
  EXPECT_EQ(runs, 0);
}

TEST_F(RoutineUtilsTest, MissingActionsAreRejectedAndRoutinesCannotRestart) {
  EXPECT_THROW(RoutineUtils::DelaySeconds(host, nullptr, 1), std::invalid_argument);
  EXPECT_THROW(RoutineUtils::WaitForCondition(nullptr, [] {}), std::invalid_argument);
  // The condition is required but the action is optional, unlike in DelaySeconds.
  EXPECT_NO_THROW(RoutineUtils::WaitForCondition([] { return false; }, nullptr));
  auto routine = RoutineUtils::Do([] {});
  EXPECT_THROW(routine.Reset(), std::logic_error);
}
