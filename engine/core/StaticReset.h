#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The list of resets of process-wide state that belongs to one run of the game; every new
/// World runs them all, so each world starts as a fresh process would. State registers
/// here through the wrappers of engine/core/PerWorld.h. Main thread only.
class StaticReset {
 public:
  /// Adds a reset run by every new World after those added before it; returns its id.
  static uint64_t Register(std::function<void()> reset);
  /// Drops the reset with this id (its state is going away); unknown ids are ignored.
  static void Unregister(uint64_t id);
  /// Runs every reset in registration order, also those registered while it runs.
  static void RunAll();
};

}  // namespace engine
