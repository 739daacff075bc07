#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

/// Ready-made routines: delays in game or real seconds, waits for a condition, loops,
/// fixed-interval repeats, a wait for the next physics step, chains and one-shot
/// actions. The forms taking a host start the routine on it and return its handle; the
/// others return the routine unstarted, for nesting or for Chain.
///
/// A routine lives and dies with its host's scene object: pass the caller itself to be
/// cancelled with it, or GameController::Instance() for work that must outlive it. An
/// action that outlives its caller must not capture the caller's raw `this`; capture
/// an engine::Ref to it and test it.
class RoutineUtils {
 public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;
  using Host = engine::Component;

  /// The one shared wait for the next physics step, handed out by DelayForFixedUpdate.
  static const engine::NextPhysicsStep WAIT_FOR_FIXED_UPDATE;

  /// Ends once `time` real seconds have passed since its first step (checked each frame).
  static engine::Routine WaitForRealSeconds(float time);

  /// Each frame, from the start call on: when `condition` holds, runs `action` (may be empty) and ends.
  static engine::RoutineHandle WaitForCondition(Host& host, Condition condition, Action action);
  static engine::Routine WaitForCondition(Condition condition, Action action);

  /// Runs `action` once a frame, from the start call on, while `condition` holds; then
  /// runs `endAction` (may be empty) and ends.
  static engine::RoutineHandle DoWhileCondition(Host& host, Condition condition, Action action, Action endAction);
  static engine::Routine DoWhileCondition(Condition condition, Action action, Action endAction);

  /// Runs `action` every `interval` game seconds, the first time after `delay` game
  /// seconds (at once when delay <= 0); never ends by itself.
  static engine::RoutineHandle Repeat(Host& host, Action action, float interval, float delay);
  static engine::Routine Repeat(Action action, float interval, float delay);

  /// Runs `action` after `delay` game seconds; never inside the start call.
  static engine::RoutineHandle DelaySeconds(Host& host, Action action, float delay);
  static engine::Routine DelaySeconds(Action action, float delay);

  /// Runs `action` after `delay` real seconds, whatever the time scale; never inside the start call.
  static engine::RoutineHandle DelayRealSeconds(Host& host, Action action, float delay);

  /// Runs `action` right after the next physics step.
  static engine::RoutineHandle DelayForFixedUpdate(Host& host, Action action);
  static engine::Routine DelayForFixedUpdate(Action action);

  /// Runs the routines one after another on `host`, each started when the previous one finished.
  static engine::RoutineHandle Chain(Host& host, std::vector<engine::Routine> actions);

  /// Runs `action` inside the start call and finishes one frame later.
  static engine::RoutineHandle Do(Host& host, Action action);
  static engine::Routine Do(Action action);

 private:
  static engine::Routine _DelayRealSeconds(engine::Ref<Host> host, Action action, float delay);
  static engine::Routine _Chain(engine::Ref<Host> host, std::vector<engine::Routine> actions);
};

}  // namespace Zorvo
