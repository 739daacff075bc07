#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// Pointer input as the UI receives it: touches (or the mouse) going down, moving and
/// going up at screen positions in pixels (origin at the bottom-left corner), each with a
/// pointer id. A backend, a headless script or a test injects events between frames; at
/// the start of the next frame the world hands them, in the order they were injected, to
/// the world's EventSystem (created on demand), which turns them into UI events.
class PointerInput {
 public:
  enum class Phase { Down, Move, Up, Cancel };
  struct PointerEvent {
    Phase phase = Phase::Down;
    int pointerId = 0;
    /// Screen pixels, origin at the bottom-left corner.
    Vector2 position;
  };

  /// A pointer goes down at (x, y) screen pixels.
  static void Down(int pointerId, float x, float y);
  /// A pointer moves to (x, y) screen pixels (pressed or hovering).
  static void Move(int pointerId, float x, float y);
  /// A pointer goes up at (x, y) screen pixels.
  static void Up(int pointerId, float x, float y);
  /// A pointer is lost (the window lost focus): its press and drag end without a click.
  static void Cancel(int pointerId);
  /// Down and Up at the same point, both delivered in the next frame.
  static void Tap(int pointerId, float x, float y);

  /// Events injected since the last frame began, oldest first.
  static const std::vector<PointerEvent>& pending();

  /// Takes the injected events and dispatches them through the EventSystem (the world,
  /// once per frame, right after the key input).
  static void BeginFrame();
  /// Drops every pending event (a new world).
  static void Reset();
};

}  // namespace engine
