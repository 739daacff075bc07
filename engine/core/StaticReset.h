#pragma once

#include <functional>

namespace engine {

/// Process-wide state that belongs to one run of the game (singleton flags, caches)
/// registers a reset here; every new World runs all resets, so each test world starts
/// as a fresh process would.
class StaticReset {
 public:
  static void Register(std::function<void()> reset);
  static void RunAll();
};

}  // namespace engine

/// Registers a reset of process-wide state from a source file.
#define ENGINE_STATIC_RESET(...)                                                                     \
  static const bool ENGINE_STATIC_RESET_CONCAT(engine_static_reset_, __COUNTER__) = \
      (::engine::StaticReset::Register(__VA_ARGS__), true)
#define ENGINE_STATIC_RESET_CONCAT_INNER(a, b) a##b
#define ENGINE_STATIC_RESET_CONCAT(a, b) ENGINE_STATIC_RESET_CONCAT_INNER(a, b)
