#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {

class Component;
struct FrameClocks;

/// Runs the routines of one world. Waits fall due in the passes of World::Frame:
/// physics-step waits after each physics step, frame and timed waits after the updates,
/// end-of-frame waits after the late updates; a routine awaiting another resumes as soon
/// as that one finishes. Routines due together resume in the order they were started,
/// whichever slots they hold.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClocks& clocks);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the first step now; returns the handle (already finished if the routine ended).
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);
  /// Stops every routine hosted by `host` (its object was deactivated or destroyed).
  void StopAll(const Component& host);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  void ResumeFrameWaits();
  void ResumePhysicsStepWaits();
  void ResumeEndOfFrameWaits();
  /// Drops every routine without running further steps (world shutdown).
  void Clear();

  // Used by the coroutine machinery.
  void SetWait(detail::RoutineRecord& record, std::coroutine_handle<> leaf, detail::WaitKind kind, double seconds,
               RoutineHandle awaited);

 private:
  detail::RoutineRecord* Find(RoutineHandle handle) const;
  double RealNow() const;
  void Step(detail::RoutineRecord& record);
  void Finish(detail::RoutineRecord& record);
  /// Resumes every routine whose wait `due` accepts now, in start order.
  template <class Due>
  void ResumeDue(Due due);

  /// A routine found due, resumed only if it still waits the wait it was found in.
  struct DueEntry {
    uint64_t sequence;
    uint32_t index;
  };

  const FrameClocks& clocks_;
  std::vector<std::unique_ptr<detail::RoutineRecord>> records_;  // slot 0 unused
  std::vector<uint32_t> free_;
  // The routines found due by the passes in progress; each pass (nested ones too, when a
  // finishing routine resumes its waiters) uses the tail it appended, so the buffer is
  // reused from frame to frame.
  std::vector<DueEntry> due_;
  uint64_t sequence_ = 0;  // the last started routine's sequence number
  uint64_t pass_ = 0;
  std::size_t running_ = 0;
};

}  // namespace engine
