#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

namespace engine {

class RoutineScheduler;
namespace detail {
struct RoutineRecord;
}

/// The handle of a started routine, kept to stop it or to wait for it. Stale handles are
/// harmless: a finished or stopped routine is simply not running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsSet() const { return index_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Wait instructions a routine awaits. Every wait names its clock.

/// Resumes at the next frame.
struct NextFrame {};
/// Resumes once `seconds` of scaled game time have passed (never while the time scale
/// is 0), and never in the frame it was asked in.
struct GameSeconds {
  double seconds;
};
/// Resumes once `seconds` of real time have passed, whatever the time scale.
struct RealSeconds {
  double seconds;
};
/// Resumes right after the next physics step.
struct NextPhysicsStep {};
/// Resumes at the end of the current frame, after the late updates.
struct EndOfFrame {};

/// A routine: a C++20 coroutine that a host component runs across frames. It is created
/// unstarted; Component::StartRoutine runs its first step at once, and `co_await` on a
/// wait instruction, another Routine (run nested, resuming when it finished) or a
/// RoutineHandle (resuming when that routine finished) suspends it.
/// Rules that keep frames from dangling: take parameters by value, never make a
/// capturing lambda a coroutine, and capture in callbacks only handles (Ref) to engine
/// objects, never raw pointers.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  /// True once the routine ran to its end.
  bool done() const { return !handle_ || handle_.done(); }
  /// A routine cannot be restarted.
  [[noreturn]] void Reset() { throw std::logic_error("a routine cannot be restarted: Reset is not supported"); }

 private:
  friend class RoutineScheduler;
  friend struct detail::RoutineRecord;
  explicit Routine(Handle handle) : handle_(handle) {}
  void Destroy() {
    if (handle_) std::exchange(handle_, nullptr).destroy();
  }
  Handle handle_;
};

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, PhysicsStep, EndOfFrame, Routine };

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;    // game or real time, for the timed waits
  uint64_t stamp = 0;  // pass, frame or physics-step count when the wait was set
  RoutineHandle awaited;
};

/// Hands a wait to the scheduler of the routine and suspends.
void SetWait(RoutineRecord* record, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
             RoutineHandle awaited = {});
bool IsRunning(RoutineRecord* record, RoutineHandle handle);

}  // namespace detail

struct Routine::promise_type {
  detail::RoutineRecord* record = nullptr;
  std::coroutine_handle<> continuation;  // the routine that awaits this one as a nested step
  std::exception_ptr exception;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { exception = std::current_exception(); }

  struct WaitAwaiter {
    detail::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) { detail::SetWait(h.promise().record, h, kind, seconds); }
    void await_resume() const noexcept {}
  };
  WaitAwaiter await_transform(NextFrame) { return {detail::WaitKind::NextFrame, 0}; }
  WaitAwaiter await_transform(GameSeconds w) { return {detail::WaitKind::GameTime, w.seconds}; }
  WaitAwaiter await_transform(RealSeconds w) { return {detail::WaitKind::RealTime, w.seconds}; }
  WaitAwaiter await_transform(NextPhysicsStep) { return {detail::WaitKind::PhysicsStep, 0}; }
  WaitAwaiter await_transform(EndOfFrame) { return {detail::WaitKind::EndOfFrame, 0}; }

  struct NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {
      if (child.handle_ && child.handle_.promise().exception) std::rethrow_exception(child.handle_.promise().exception);
    }
  };
  NestedAwaiter await_transform(Routine&& child) { return {std::move(child)}; }

  /// Waits for a started routine; one that already finished (or never ran) resumes at
  /// the next frame, so awaiting a handle never completes inside the same step.
  struct HandleAwaiter {
    RoutineHandle awaited;
    detail::RoutineRecord* record;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) {
      if (detail::IsRunning(record, awaited))
        detail::SetWait(record, h, detail::WaitKind::Routine, 0, awaited);
      else
        detail::SetWait(record, h, detail::WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
  };
  HandleAwaiter await_transform(RoutineHandle handle) { return {handle, record}; }
};

}  // namespace engine
