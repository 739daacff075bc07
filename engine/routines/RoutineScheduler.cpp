/*
 * Runs coroutines in reusable record slots. Start fills a slot and takes the first step, a
 * co_await stores its wait in the record through SetWait, and the Resume passes step the records
 * whose wait has come due. Step leaves the routine suspended on a new wait or hands it to Finish,
 * which frees the slot and at once resumes the routines awaiting it, so a pass can run nested
 * inside a step of another. Waits are judged by comparing stamps with the frame, physics-step and
 * pass counters, so the clocks must have moved on before a pass is run.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameClocks.h"

namespace engine {
namespace detail {

struct RoutineRecord {
  RoutineScheduler* scheduler = nullptr;
  uint32_t index = 0;
  // Goes up each time the slot is freed, so handles to its earlier routines stop matching.
  uint32_t generation = 1;
  bool inUse = false;
  // Set while a step is on the call stack. The coroutine frame must not be destroyed then, so
  // stopping only sets stopRequested and Step finishes the routine afterwards.
  bool running = false;
  bool stopRequested = false;
  uint64_t sequence = 0;            // when it started among the scheduler's routines; orders due ones
  const Component* host = nullptr;  // identity only; never dereferenced
  std::string hostName;             // for the log when a step throws
  Routine root;
  // The innermost suspended coroutine, the one to resume. It differs from root while a nested
  // routine is in progress.
  std::coroutine_handle<> leaf;
  Wait wait;

  Routine::promise_type& RootPromise() { return root.handle_.promise(); }
};

void SetWait(RoutineRecord* record, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
             RoutineHandle awaited) {
  if (!record) throw std::logic_error("a routine waited without being started on a host");
  record->scheduler->SetWait(*record, leaf, kind, seconds, awaited);
}

bool IsRunning(RoutineRecord* record, RoutineHandle handle) { return record && record->scheduler->IsRunning(handle); }

}  // namespace detail

using detail::RoutineRecord;
using detail::WaitKind;

// A finished nested routine passes control straight to its parent, which becomes the leaf again
// before it runs. A root has no continuation, so the no-op handle lets resume() return to Step.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.record) p.record->leaf = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

// The child shares its parent's record, so a wait at any nesting depth lands in the one record the
// passes look at.
std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(Handle parent) {
  promise_type& child_promise = child.handle_.promise();
  child_promise.record = parent.promise().record;
  child_promise.continuation = parent;
  if (child_promise.record) child_promise.record->leaf = child.handle_;
  return child.handle_;  // the nested routine's first step runs now
}

double RoutineScheduler::RealNow() const { return clocks_.source ? clocks_.source->Now() : clocks_.unscaledTime; }

// Slot 0 holds a null pointer and is never handed out, because index 0 marks an unset handle.
RoutineScheduler::RoutineScheduler(const FrameClocks& clocks) : clocks_(clocks) { records_.emplace_back(); }

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Gives null for an unset, unknown or outdated handle. A handle to slot 3 at generation 1 no
// longer matches once that routine finishes and the slot moves to generation 2.
RoutineRecord* RoutineScheduler::Find(RoutineHandle handle) const {
  if (handle.index_ == 0 || handle.index_ >= records_.size()) return nullptr;
  RoutineRecord* r = records_[handle.index_].get();
  return r && r->inUse && r->generation == handle.generation_ ? r : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

std::size_t RoutineScheduler::RunningCount() const { return running_; }

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (!routine.valid()) return {};
  if (routine.done()) return {};
  if (!host.sceneObject().activeInHierarchy()) {
    Log::Error("a routine could not be started because \"" + host.sceneObject().name() + "\" is inactive");
    return {};
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    // Each record is allocated on its own: promises and running steps keep its address, which must
    // hold while further starts grow the vector.
    records_.push_back(std::make_unique<RoutineRecord>());
    records_.back()->generation = 1;
  }
  RoutineRecord& r = *records_[index];
  r.scheduler = this;
  r.index = index;
  r.inUse = true;
  r.running = false;
  r.stopRequested = false;
  r.sequence = ++sequence_;
  r.host = &host;
  r.hostName = host.sceneObject().name();
  r.root = std::move(routine);
  r.RootPromise().record = &r;
  r.leaf = r.root.handle_;
  r.wait = {};
  ++running_;
  // Built before the step, because a routine that ends in its first step raises the slot's
  // generation. The caller then gets a handle that already counts as finished.
  RoutineHandle handle(index, r.generation);
  Step(r);
  return handle;
}

void RoutineScheduler::SetWait(RoutineRecord& record, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                               RoutineHandle awaited) {
  record.leaf = leaf;
  detail::Wait& w = record.wait;
  w.kind = kind;
  w.awaited = awaited;
  switch (kind) {
    case WaitKind::GameTime:
      // Two seconds asked for at time 10 fall due at 12; the frame stamp also keeps a wait of 0
      // seconds out of the current frame.
      w.until = clocks_.time + seconds;
      w.stamp = static_cast<uint64_t>(clocks_.frameCount);
      break;
    case WaitKind::RealTime:
      w.until = RealNow() + seconds;
      w.stamp = static_cast<uint64_t>(clocks_.frameCount);
      break;
    case WaitKind::NextFrame: w.stamp = static_cast<uint64_t>(clocks_.frameCount); break;
    case WaitKind::PhysicsStep: w.stamp = clocks_.physicsStepsDone; break;
    case WaitKind::EndOfFrame: w.stamp = pass_; break;
    case WaitKind::Routine:
    case WaitKind::None: break;
  }
}

template <class Due>
void RoutineScheduler::ResumeDue(Due due) {
  // This pass's entries are the tail from `begin`; a pass nested in a step appends after
  // it and takes its own entries away again before the step returns.
  const std::size_t begin = due_.size();
  // Restores the buffer length on every way out, including an exception, so an enclosing pass
  // finds its own entries unchanged.
  struct Truncate {
    std::vector<DueEntry>& due;
    std::size_t size;
    ~Truncate() { due.resize(size); }
  } truncate{due_, begin};
  // Due routines are collected before any is stepped, so one started by a step in this pass is not
  // picked up by it.
  for (std::size_t i = 1; i < records_.size(); ++i) {
    const RoutineRecord& r = *records_[i];
    if (r.inUse && !r.running && r.wait.kind != WaitKind::None && due(r.wait))
      due_.push_back({r.sequence, static_cast<uint32_t>(i)});
  }
  const std::size_t end = due_.size();
  // Slot order is not start order: a reused slot 1 may hold a later routine than slot 2.
  if (end - begin > 1)
    std::sort(due_.begin() + static_cast<std::ptrdiff_t>(begin), due_.begin() + static_cast<std::ptrdiff_t>(end),
              [](const DueEntry& a, const DueEntry& b) { return a.sequence < b.sequence; });
  for (std::size_t k = begin; k < end; ++k) {
    const DueEntry entry = due_[k];  // a copy: nested passes may move the buffer
    RoutineRecord& r = *records_[entry.index];
    // An earlier step may have stopped it, or ended it and given its slot to another.
    if (r.inUse && !r.running && r.sequence == entry.sequence && due(r.wait)) Step(r);
  }
}

void RoutineScheduler::Step(RoutineRecord& r) {
  r.running = true;
  // Cleared before resuming, so a kind of None afterwards means the routine suspended without
  // setting a wait. No pass could ever wake it, and it is finished below.
  r.wait = {};
  r.leaf.resume();  // a throwing step is captured by its promise and ends the routine
  r.running = false;
  if (r.root.done()) {
    if (std::exception_ptr error = r.RootPromise().exception) {
      std::string where = "routine hosted by \"" + r.hostName + "\"";
      Guarded(where, [&] { std::rethrow_exception(error); });
    }
    Finish(r);
    return;
  }
  if (r.stopRequested || r.wait.kind == WaitKind::None) Finish(r);
}

// Frees the slot before destroying the frame, so destructors running in the frame already see the
// routine as ended and may start another in this slot. After the frame is destroyed, only the
// saved handle is used, since the record may belong to a new routine.
void RoutineScheduler::Finish(RoutineRecord& r) {
  RoutineHandle finished(r.index, r.generation);
  r.inUse = false;
  r.running = false;
  // Skips 0 on wrap-around, keeping generations of used slots nonzero.
  if (++r.generation == 0) r.generation = 1;
  r.host = nullptr;
  r.leaf = {};
  r.wait = {};
  Routine frame = std::move(r.root);
  free_.push_back(r.index);
  --running_;
  frame = Routine();  // destroys the frame and its nested frames, running their destructors

  // Routines waiting for this one resume now, in start order.
  ResumeDue([&](const detail::Wait& w) { return w.kind == WaitKind::Routine && w.awaited == finished; });
}

// Stopping counts as finishing: routines that await this one are resumed before the call returns,
// unless the stop is deferred because it is mid-step.
void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineRecord* r = Find(handle);
  if (!r) return;
  if (r->running)
    r->stopRequested = true;
  else
    Finish(*r);
}

void RoutineScheduler::StopAll(const Component& host) {
  // Walks by index and reads the size anew each time, since Finish can resume waiters that start
  // routines and grow the vector.
  for (std::size_t i = 1; i < records_.size(); ++i) {
    RoutineRecord* r = records_[i].get();
    if (!r->inUse || r->host != &host) continue;
    if (r->running)
      r->stopRequested = true;
    else
      Finish(*r);
  }
}

namespace {
// Slack in seconds for rounding: a clock at 0.99999995 still satisfies a wait until 1.
constexpr double kTimeEpsilon = 1e-7;
}

void RoutineScheduler::ResumeFrameWaits() {
  const auto frame = static_cast<uint64_t>(clocks_.frameCount);
  ++pass_;
  ResumeDue([&](const detail::Wait& w) {
    if (w.stamp >= frame) return false;  // never in the frame the wait was asked in
    switch (w.kind) {
      case WaitKind::NextFrame: return true;
      case WaitKind::GameTime: return clocks_.time >= w.until - kTimeEpsilon;
      case WaitKind::RealTime: return RealNow() >= w.until - kTimeEpsilon;
      default: return false;
    }
  });
}

// A wait set when 7 steps were done is due once the count reaches 8.
void RoutineScheduler::ResumePhysicsStepWaits() {
  ++pass_;
  ResumeDue(
      [&](const detail::Wait& w) { return w.kind == WaitKind::PhysicsStep && clocks_.physicsStepsDone > w.stamp; });
}

// The counter rises first, so a wait asked before this pass has a smaller stamp and is due. One
// asked during it carries the same number and is left for a later end-of-frame pass.
void RoutineScheduler::ResumeEndOfFrameWaits() {
  ++pass_;
  ResumeDue([&](const detail::Wait& w) { return w.kind == WaitKind::EndOfFrame && w.stamp < pass_; });
}

void RoutineScheduler::Clear() {
  for (std::size_t i = 1; i < records_.size(); ++i) {
    RoutineRecord* r = records_[i].get();
    if (r->inUse && !r->running) Finish(*r);
  }
}

}  // namespace engine
