#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace platform {

/// Delivers a simulated SDK's callbacks later, on the engine's main thread: each one
/// runs at the start of the first frame at which the given real seconds have passed,
/// in the order they fall due (ties in the order they were scheduled). A callback's
/// exception is caught there and published on the log stream, like any engine callback.
/// The scheduler follows the running world: when that world ends, what was pending is
/// dropped. Callbacks that reach objects which may die first capture handles, not
/// raw pointers. Main thread only.
class SdkScheduler {
 public:
  /// Runs `callback` once `realSeconds` (0 or more) of real time have passed.
  void After(double realSeconds, std::function<void()> callback);
  /// Drops every pending callback.
  void CancelAll();
  /// Callbacks still waiting.
  std::size_t Pending() const { return items_.size(); }

 private:
  struct Item {
    double due;
    uint64_t order;
    std::function<void()> callback;
  };
  void RunDue();

  std::vector<Item> items_;
  uint64_t nextOrder_ = 0;
  engine::Subscription frameStart_;
};

}  // namespace platform
