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

/// Legacy form for platform/ until its files are converted to engine/core/PerWorld.h:
/// registers a hand-written reset from a source file.
#define ENGINE_STATIC_RESET(...)                                                                     \
  static const bool ENGINE_STATIC_RESET_CONCAT(engine_static_reset_, __COUNTER__) = \
      (::engine::StaticReset::Register(__VA_ARGS__), true)
#define ENGINE_STATIC_RESET_CONCAT_INNER(a, b) a##b
#define ENGINE_STATIC_RESET_CONCAT(a, b) ENGINE_STATIC_RESET_CONCAT_INNER(a, b)
