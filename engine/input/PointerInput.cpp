/*
 * Queues pointer events per world and hands them to the EventSystem in one batch a frame.
 * Injection only appends, so events go out in the order they came in.
 */
#include "engine/input/PointerInput.h"

#include "engine/core/PerWorld.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TextInput.h"

namespace engine {
namespace {

struct PointerInputState {
  std::vector<PointerInput::PointerEvent> pending;
  std::vector<PointerInput::PointerEvent> frame;  // reused each frame
};

PointerInputState& State() {
  static PerWorld<PointerInputState> state;
  return *state;
}

void Push(PointerInput::Phase phase, int pointerId, float x, float y) {
  State().pending.push_back({phase, pointerId, {x, y}});
}

}  // namespace

void PointerInput::Down(int pointerId, float x, float y) { Push(Phase::Down, pointerId, x, y); }
void PointerInput::Move(int pointerId, float x, float y) { Push(Phase::Move, pointerId, x, y); }
void PointerInput::Up(int pointerId, float x, float y) { Push(Phase::Up, pointerId, x, y); }
void PointerInput::Cancel(int pointerId) { Push(Phase::Cancel, pointerId, 0, 0); }

void PointerInput::Tap(int pointerId, float x, float y) {
  Down(pointerId, x, y);
  Up(pointerId, x, y);
}

const std::vector<PointerInput::PointerEvent>& PointerInput::pending() { return State().pending; }

void PointerInput::BeginFrame() {
  PointerInputState& s = State();
  // Waiting text is enough to go on without pointer events, because Process delivers it too; a
  // frame with neither creates no EventSystem.
  if (s.pending.empty() && !TextInput::HasPending()) return;
  s.frame.clear();
  // The swap empties the queue before dispatch, so an event injected by a handler waits for the
  // next frame and cannot reallocate the vector Process is reading.
  s.frame.swap(s.pending);
  Ref<EventSystem> system = EventSystem::current();
  if (system) system->Process(s.frame);
}

void PointerInput::Reset() {
  State().pending.clear();
  State().frame.clear();
}

}  // namespace engine
