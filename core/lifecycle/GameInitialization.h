#pragma once

#include <functional>
#include <vector>

#include "engine/core/PerWorld.h"

namespace Zorvo {

/// The game-initialised gate: actions handed over before the game has started wait here
/// and run, in order, when the game scene's start-up component opens the gate (one frame
/// after its start-up steps). Every layer may queue work behind it; only the start-up
/// component opens it. Main thread only.
class GameInitialization {
 public:
  /// False until the gate has opened; never set back within a run (a new world starts closed).
  static engine::PerWorld<bool> isInitialized;
  /// Actions waiting for the gate, in the order they were handed over.
  static engine::PerWorld<std::vector<std::function<void()>>> executeWhenGameInitialized;

  /// Runs the action at once when the gate is open (its exception reaches the caller),
  /// else queues it; a queued action runs as often as it was queued.
  static void ExecuteWhenOrIfGameInitialized(std::function<void()> action);
  /// Opens the gate and runs the queue; an action that throws is reported to analytics
  /// and the rest still run.
  static void NotifyGameInitialized();
  /// True while no game has been played (GameState::Games() is 0 or less).
  static bool IsFirstVisit();
};

}  // namespace Zorvo
