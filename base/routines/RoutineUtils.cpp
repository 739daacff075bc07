/*
 * Builds coroutines that delay, wait, loop, repeat and chain callbacks. For most of them a plain
 * function checks the callbacks and then creates the coroutine from a private body, so a bad
 * argument throws at the call rather than at the first step. The overloads that take a host build
 * the same routine and start it there. Real-time delays and chains need the host inside the
 * routine as well, because they start further routines on it and await them.
 */
#include "base/routines/RoutineUtils.h"

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

// An empty std::function would otherwise throw std::bad_function_call only when the routine
// reached it; this names the function and argument at the call instead.
void Require(const std::function<void()>& action, const char* function, const char* argument) {
  if (!action)
    throw std::invalid_argument(std::string("RoutineUtils.") + function + ": " + argument + " must be given");
}

void Require(const std::function<bool()>& condition, const char* function) {
  if (!condition) throw std::invalid_argument(std::string("RoutineUtils.") + function + ": condition must be given");
}

// The routine bodies; the public builders check their arguments first, since a
// routine's body only runs once it is started.
engine::Routine WaitForConditionBody(std::function<bool()> condition, std::function<void()> action) {
  while (!condition()) co_await engine::NextFrame{};
  // The condition was true in this same step, with no frame between the test and the action.
  if (action) action();
}

engine::Routine DoWhileConditionBody(std::function<bool()> condition, std::function<void()> action,
                                     std::function<void()> endAction) {
  // Tested again after each frame, so the action does not run in a frame where the condition
  // fails. If it fails at the start, only endAction runs.
  while (condition()) {
    action();
    co_await engine::NextFrame{};
  }
  if (endAction) endAction();
}

engine::Routine RepeatBody(std::function<void()> action, float interval, float delay) {
  const engine::GameSeconds wait{interval};  // one interval wait for the routine's whole life
  // The delay sets only the first run: interval 2 with delay 0.5 runs the action at about 0.5, 2.5
  // and 4.5 game seconds. With a delay of 0 or less it runs before the first suspension.
  if (delay > 0) {
    if (engine::Mathf::Approximately(delay, interval))
      co_await wait;
    else
      co_await engine::GameSeconds{delay};
  }
  // There is no exit here: the routine lasts until it is stopped from outside or the action
  // throws.
  for (;;) {
    action();
    co_await wait;
  }
}

// The action is taken by value so that it lives in the coroutine's own frame; a reference
// parameter could dangle once the builder has returned.
engine::Routine DelaySecondsBody(std::function<void()> action, float delay) {
  co_await engine::GameSeconds{delay};
  action();
}

engine::Routine DelayForFixedUpdateBody(std::function<void()> action) {
  co_await RoutineUtils::WAIT_FOR_FIXED_UPDATE;
  action();
}

engine::Routine DoBody(std::function<void()> action) {
  action();
  // Keeps the routine alive for one more frame, so whatever awaits it, such as the next link of a
  // chain, resumes after that frame and not in the step that ran the action.
  co_await engine::NextFrame{};
}

}  // namespace

const engine::NextPhysicsStep RoutineUtils::WAIT_FOR_FIXED_UPDATE{};

engine::Routine RoutineUtils::WaitForRealSeconds(float time) {
  // Read when the body first runs, not when the routine is created, so time spent unstarted in a
  // chain does not count. A time of 0 or less ends without waiting a frame.
  const double start = engine::Time::realtimeSinceStartup();
  while (engine::Time::realtimeSinceStartup() < start + time) co_await engine::NextFrame{};
}

engine::Routine RoutineUtils::WaitForCondition(Condition condition, Action action) {
  // Only the condition is required; the body skips an empty action.
  Require(condition, "WaitForCondition");
  return WaitForConditionBody(std::move(condition), std::move(action));
}

engine::RoutineHandle RoutineUtils::WaitForCondition(Host& host, Condition condition, Action action) {
  return host.StartRoutine(WaitForCondition(std::move(condition), std::move(action)));
}

engine::Routine RoutineUtils::DoWhileCondition(Condition condition, Action action, Action endAction) {
  Require(condition, "DoWhileCondition");
  Require(action, "DoWhileCondition", "action");
  return DoWhileConditionBody(std::move(condition), std::move(action), std::move(endAction));
}

engine::RoutineHandle RoutineUtils::DoWhileCondition(Host& host, Condition condition, Action action, Action endAction) {
  return host.StartRoutine(DoWhileCondition(std::move(condition), std::move(action), std::move(endAction)));
}

engine::Routine RoutineUtils::Repeat(Action action, float interval, float delay) {
  Require(action, "Repeat", "action");
  return RepeatBody(std::move(action), interval, delay);
}

engine::RoutineHandle RoutineUtils::Repeat(Host& host, Action action, float interval, float delay) {
  return host.StartRoutine(Repeat(std::move(action), interval, delay));
}

engine::Routine RoutineUtils::DelaySeconds(Action action, float delay) {
  Require(action, "DelaySeconds", "action");
  return DelaySecondsBody(std::move(action), delay);
}

engine::RoutineHandle RoutineUtils::DelaySeconds(Host& host, Action action, float delay) {
  return host.StartRoutine(DelaySeconds(std::move(action), delay));
}

// Holds the host as a Ref because the coroutine outlives the call that made it. The action is not
// checked here; DelayRealSeconds does that before creating the routine.
engine::Routine RoutineUtils::_DelayRealSeconds(engine::Ref<Host> host, Action action, float delay) {
  // The wait runs as a routine of its own on the host, and this one resumes when it has finished.
  co_await host->StartRoutine(WaitForRealSeconds(delay));
  action();
}

engine::RoutineHandle RoutineUtils::DelayRealSeconds(Host& host, Action action, float delay) {
  Require(action, "DelayRealSeconds", "action");
  return host.StartRoutine(_DelayRealSeconds(engine::Ref<Host>(host), std::move(action), delay));
}

engine::Routine RoutineUtils::DelayForFixedUpdate(Action action) {
  Require(action, "DelayForFixedUpdate", "action");
  return DelayForFixedUpdateBody(std::move(action));
}

engine::RoutineHandle RoutineUtils::DelayForFixedUpdate(Host& host, Action action) {
  return host.StartRoutine(DelayForFixedUpdate(std::move(action)));
}

// Owns the vector for its whole run, so routines whose turn has not come stay alive and unstarted.
// Each is moved out when its turn comes, and an empty vector ends the chain at once.
engine::Routine RoutineUtils::_Chain(engine::Ref<Host> host, std::vector<engine::Routine> actions) {
  for (std::size_t index = 0; index < actions.size(); ++index) co_await host->StartRoutine(std::move(actions[index]));
}

engine::RoutineHandle RoutineUtils::Chain(Host& host, std::vector<engine::Routine> actions) {
  return host.StartRoutine(_Chain(engine::Ref<Host>(host), std::move(actions)));
}

engine::Routine RoutineUtils::Do(Action action) {
  Require(action, "Do", "action");
  return DoBody(std::move(action));
}

engine::RoutineHandle RoutineUtils::Do(Host& host, Action action) { return host.StartRoutine(Do(std::move(action))); }

}  // namespace Zorvo
