#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

/// What a raycast of the UI found under a screen point.
struct RaycastResult {
  /// The object of the graphic that was hit, or unset.
  Ref<SceneObject> object;
  Ref<Graphic> graphic;
  /// The screen point that was tested, in pixels.
  Vector2 screenPosition;
  /// Place in the draw order: higher is in front.
  int depth = -1;

  bool isValid() const { return static_cast<bool>(object); }
};

/// The state of one pointer as the EventSystem sees it, handed to every pointer
/// handler. Handlers receive it by reference for the length of the call (transient: do
/// not store the reference; copy the data if needed). Positions are screen pixels.
struct PointerEventData {
  int pointerId = 0;
  /// Where the pointer is now.
  Vector2 position;
  /// Movement since the previous event of this pointer.
  Vector2 delta;
  /// Where the pointer went down.
  Vector2 pressPosition;
  /// Presses in a row on the same object, each within the double-click time of the last.
  int clickCount = 0;
  /// Real time (seconds since start-up) of the last press.
  double clickTime = 0;
  /// The object under the pointer now (the topmost raycast target).
  RaycastResult pointerCurrentRaycast;
  /// The raycast result when the pointer went down.
  RaycastResult pointerPressRaycast;
  /// The object the pointer is over (entered), or unset.
  Ref<SceneObject> pointerEnter;
  /// The objects the pointer is inside: pointerEnter and its ancestors that got an enter.
  std::vector<Ref<SceneObject>> hovered;
  /// The object that took the press (handles pointer-down, or else click), or unset.
  Ref<SceneObject> pointerPress;
  /// The raycast target the pointer went down on, whether it handles anything or not.
  Ref<SceneObject> rawPointerPress;
  /// The object that handles dragging this pointer, or unset.
  Ref<SceneObject> pointerDrag;
  /// True once the pointer moved past the drag threshold and dragging began.
  bool dragging = false;
  /// False once a drag began (or the press was cancelled): releasing no longer clicks.
  bool eligibleForClick = false;
  /// True while the pointer is down.
  bool pressed = false;
  /// Set by a handler that consumed the event: later handler components on the same
  /// object are not called for it. Cleared before each event.
  bool used = false;

  void Use() { used = true; }
};

}  // namespace engine
