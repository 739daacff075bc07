/*
 * Runs coroutines on a host component and checks when each kind of wait resumes, what ends a
 * routine and in what order waiting routines go on. The small routines at the top write to a log
 * or raise counters, and the tests step the world and compare what was recorded. A guard object
 * held as a local shows when a routine's frame is destroyed. The logs and counters live in the
 * tests and are reached by pointer, so they must outlive the routines that use them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using engine::Routine;
using testing_support::TestWorld;

namespace {

struct Host : engine::Component {};

// The log pointer must be set before the first step, because both methods use it unchecked.
struct LateProbe : engine::Component {
  std::vector<std::string>* log = nullptr;
  void OnUpdate() override { log->push_back("update"); }
  void OnLateUpdate() override { log->push_back("late"); }
};

/// Counts the destruction of a routine's local.
struct Guard {
  int* destroyed;
  ~Guard() { ++*destroyed; }
};

// Each entry after the first marks the pass in which the wait before it ended, so the log shows
// the order of the passes within a frame.
Routine Steps(std::vector<std::string>* log) {
  log->push_back("first");
  co_await engine::NextFrame{};
  log->push_back("second");
  co_await engine::EndOfFrame{};
  log->push_back("end of frame");
  co_await engine::NextPhysicsStep{};
  log->push_back("physics");
}

Routine WaitGame(double seconds, bool* done) {
  co_await engine::GameSeconds{seconds};
  *done = true;
}

Routine WaitReal(double seconds, bool* done) {
  co_await engine::RealSeconds{seconds};
  *done = true;
}

// The loop has no end, so the guard's destructor runs only when the frame is destroyed from
// outside. The step count rises once in the start call and once for each frame resumed.
Routine Forever(int* destroyed, int* steps) {
  Guard guard{destroyed};
  for (;;) {
    ++*steps;
    co_await engine::NextFrame{};
  }
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child first");
  co_await engine::NextFrame{};
  log->push_back("child second");
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent first");
  // The child's first step runs at once, inside this wait, and the parent goes on in the same pass
  // in which the child ends.
  co_await Child(log);
  log->push_back("parent after child");
}

// The guard is destroyed while the exception unwinds the body, so its count also shows that locals
// are cleaned up on failure.
Routine Throws(int* destroyed) {
  Guard guard{destroyed};
  co_await engine::NextFrame{};
  throw std::runtime_error("routine failed");
}

Routine WaitsForHandle(engine::RoutineHandle other, std::vector<std::string>* log) {
  co_await other;
  log->push_back("other finished");
}

class RoutineTest : public ::testing::Test {
 protected:
  // Fifty frames a second make each step 0.02 s. The world must be declared before the host, whose
  // initializer uses it.
  TestWorld t{50};
  Host& host = t.Make("Host")->AddComponent<Host>();
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallThenEachWaitInItsPass) {
  std::vector<std::string> log;
  t.Make("Probe")->AddComponent<LateProbe>().log = &log;
  host.StartRoutine(Steps(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  t.Step();
  // The next-frame wait resumes after OnUpdate but before OnLateUpdate, and the end-of-frame wait
  // after both.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "update", "second", "late", "end of frame"}));
  t.Step();
  // The physics wait began at the end of the last frame and is over before this frame's update.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "update", "second", "late", "end of frame", "physics", "update",
                                           "late"}));
}

TEST_F(RoutineTest, GameSecondsFreezeAtTimeScaleZeroRealSecondsDoNot) {
  bool game = false, real = false;
  engine::Time::SetTimeScale(0);
  host.StartRoutine(WaitGame(0.5, &game));
  host.StartRoutine(WaitReal(0.5, &real));
  // 24 steps of 0.02 s make 0.48 s, just short of the half second; the next step reaches it.
  t.Step(24);
  EXPECT_FALSE(real);
  t.Step(1);
  EXPECT_TRUE(real);
  t.Step(100);
  EXPECT_FALSE(game);
  engine::Time::SetTimeScale(1);
  // No game time passed while the scale was zero, so the full 25 steps are still needed.
  t.Step(25);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, AZeroWaitResumesNextFrameNotInTheStartCall) {
  bool done = false;
  host.StartRoutine(WaitGame(0, &done));
  EXPECT_FALSE(done);
  t.Step();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, EndsWithItsHostsDeactivationAndDestroysItsFrame) {
  int destroyed = 0, steps = 0;
  host.StartRoutine(Forever(&destroyed, &steps));
  t.Step(3);
  // One step ran in the start call and three in the frames.
  EXPECT_EQ(steps, 4);
  host.sceneObject().SetActive(false);
  EXPECT_EQ(destroyed, 1);
  host.sceneObject().SetActive(true);
  // Activating the host again does not bring the routine back, so the count stays at 4.
  t.Step(3);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(t.world().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndsWithItsHostsDestruction) {
  int destroyed = 0, steps = 0;
  auto other = t.Make("Other");
  other->AddComponent<Host>().StartRoutine(Forever(&destroyed, &steps));
  t.world().Destroy(*other);
  t.Step();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(t.world().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingByHandleEndsItAndStoppingTwiceIsHarmless) {
  int destroyed = 0, steps = 0;
  auto handle = host.StartRoutine(Forever(&destroyed, &steps));
  EXPECT_TRUE(t.world().routines().IsRunning(handle));
  host.StopRoutine(handle);
  host.StopRoutine(handle);
  EXPECT_FALSE(t.world().routines().IsRunning(handle));
  EXPECT_EQ(destroyed, 1);
  t.Step(2);
  // Only the step made by the start call was counted.
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndHandlesCanBeAwaited) {
  std::vector<std::string> log;
  auto parent = host.StartRoutine(Parent(&log));
  // The parent is still waiting for its child here, so this routine waits as well and logs nothing
  // yet.
  host.StartRoutine(WaitsForHandle(parent, &log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent first", "child first"}));
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent first", "child first", "child second", "parent after child",
                                           "other finished"}));
}

TEST_F(RoutineTest, AThrowingStepEndsTheRoutineAndReachesTheLog) {
  int destroyed = 0;
  auto handle = host.StartRoutine(Throws(&destroyed));
  t.Step();
  EXPECT_FALSE(t.world().routines().IsRunning(handle));
  EXPECT_EQ(destroyed, 1);
  auto exceptions = t.LogsOfType(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  // The logged text puts the exception's type before its message.
  EXPECT_EQ(exceptions[0].condition, "std::runtime_error: routine failed");
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  auto sleeping = t.Make("Sleeping", false);
  int destroyed = 0, steps = 0;
  auto handle = sleeping->AddComponent<Host>().StartRoutine(Forever(&destroyed, &steps));
  EXPECT_FALSE(handle.IsSet());
  EXPECT_EQ(steps, 0);
  // The body was not entered, so no guard was made and none could be destroyed.
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(t.world().routines().RunningCount(), 0u);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

namespace {

enum class WaitUnderTest { NextFrame, GameSeconds, RealSeconds, EndOfFrame, PhysicsStep, AnotherRoutine };

/// Logs `label` once the wait of the chosen kind is over.
Routine LogAfter(WaitUnderTest kind, engine::RoutineHandle awaited, std::string label, std::vector<std::string>* log) {
  // At 50 frames a second the two timed waits of 0.1 s take five steps; the test below allows six.
  switch (kind) {
    case WaitUnderTest::NextFrame: co_await engine::NextFrame{}; break;
    case WaitUnderTest::GameSeconds: co_await engine::GameSeconds{0.1}; break;
    case WaitUnderTest::RealSeconds: co_await engine::RealSeconds{0.1}; break;
    case WaitUnderTest::EndOfFrame: co_await engine::EndOfFrame{}; break;
    case WaitUnderTest::PhysicsStep: co_await engine::NextPhysicsStep{}; break;
    case WaitUnderTest::AnotherRoutine: co_await awaited; break;
  }
  log->push_back(label);
}

// Ends in the step numbered by the argument: with 2 it waits in the start call, waits again in the
// first step and finishes in the second.
Routine FramesThenEnd(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
}

/// Leaves the scheduler's free slots in a scrambled order: routines end by a stop, by
/// running out and by a second stop round, in an order unlike their slots'.
void ScrambleSlots(TestWorld& t, Host& host) {
  int destroyed = 0, steps = 0;
  std::vector<engine::RoutineHandle> handles;
  for (int i = 0; i < 6; ++i) handles.push_back(host.StartRoutine(Forever(&destroyed, &steps)));
  // Stopped out of start order, so that the slots are freed in a mixed order too.
  for (int i : {2, 5, 0}) host.StopRoutine(handles[i]);
  host.StartRoutine(FramesThenEnd(2));  // reuses freed slots, ending on its own
  host.StartRoutine(FramesThenEnd(1));
  // Three steps are enough for both short routines to end, leaving just the three endless ones to
  // stop.
  t.Step(3);
  for (int i : {3, 1, 4}) host.StopRoutine(handles[i]);
  // A fatal check leaves only this helper, not the test that called it, and needs a function
  // returning void.
  ASSERT_EQ(t.world().routines().RunningCount(), 0u);
}

}  // namespace

TEST_F(RoutineTest, WaitsThatFallDueTogetherResumeInTheOrderTheyBeganWhateverTheSlots) {
  struct Case {
    const char* name;
    WaitUnderTest kind;
    int frames;  // frames to step before every wait is over
  };
  for (const Case& c : std::vector<Case>{{"next frame", WaitUnderTest::NextFrame, 1},
                                         {"game seconds", WaitUnderTest::GameSeconds, 6},
                                         {"real seconds", WaitUnderTest::RealSeconds, 6},
                                         {"end of frame", WaitUnderTest::EndOfFrame, 1},
                                         {"physics step", WaitUnderTest::PhysicsStep, 1},
                                         {"another routine", WaitUnderTest::AnotherRoutine, 2}}) {
    // A fresh world for each case keeps one case's slots and waits from affecting the next.
    TestWorld world{50};
    Host& h = world.Make("Host")->AddComponent<Host>();
    ScrambleSlots(world, h);
    // Started before its waiters, it ends in the second step, which is why that case steps two
    // frames.
    engine::RoutineHandle awaited = h.StartRoutine(FramesThenEnd(2));
    std::vector<std::string> log, expected;
    for (int i = 0; i < 7; ++i) {
      const std::string label = "w" + std::to_string(i);
      // Each routine reaches its wait inside this call, so the order of starting is the order in
      // which the waits begin.
      h.StartRoutine(LogAfter(c.kind, awaited, label, &log));
      expected.push_back(label);
    }
    world.Step(c.frames);
    EXPECT_EQ(log, expected) << c.name;
  }
}
