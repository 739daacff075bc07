#pragma once

#include <exception>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/ui/CanvasRenderList.h"

namespace engine {

/// Turns pointer input into UI events, one per world: PointerInput::current() finds the
/// live one or creates it on an object "EventSystem" that survives scene loads.
///
/// For every injected pointer event, in order, it finds the topmost raycast target under
/// the pointer: the frontmost (CanvasRenderList's draw order) enabled graphic with
/// `raycastTarget` whose canvas groups block raycasts, whose masks let the point through
/// and whose rectangle holds the point. The search goes down the render list's kept
/// raycast targets from the front, tests each one's kept corners first and stops at the
/// first hit. Then, as UI engines do:
///   down:  pointer-down goes to that object or its nearest ancestor that handles it
///          (else the press goes to the nearest click handler); the nearest drag handler
///          is remembered; a selected object that is not the new one's select handler is
///          deselected;
///   move:  enter and exit along the hovered chain; a pressed pointer that moved
///          `pixelDragThreshold` pixels from its press position begins a drag on the drag
///          handler (the pressed object gets pointer-up if it is another object, and no
///          click follows), then every move is a drag;
///   up:    pointer-up to the pressed object; a click when the pointer is released over
///          the same click handler that took the press and no drag began; end-drag to
///          the drag handler; then the pointer exits everything it was over.
/// Handlers run guarded: an exception is logged and the next handler still runs. A
/// handler may destroy objects; the system holds only handles.
class EventSystem : public Component {
 public:
  /// Pixels a pressed pointer must move before a drag begins.
  int pixelDragThreshold = 10;
  /// Real seconds between two presses on the same object that count as a double click.
  float doubleClickTime = 0.3f;

  /// The world's event system, created when there is none; unset without a world.
  static Ref<EventSystem> current();
  /// The world's event system if one exists, without creating one.
  static Ref<EventSystem> existing();

  /// The object that receives typed text (an input field with focus), or unset.
  Ref<SceneObject> currentSelectedGameObject() const { return selected_; }
  /// Selects an object: the old one gets OnDeselect, the new one OnSelect.
  void SetSelectedGameObject(Ref<SceneObject> object);

  /// Every raycast target under the screen point (pixels), frontmost first.
  void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out);
  /// The frontmost raycast target under the screen point, or an invalid result.
  RaycastResult Raycast(Vector2 screenPosition);
  /// True while the pointer is over a UI object.
  bool IsPointerOverGameObject(int pointerId) const;
  /// The state of a pointer the system has seen, or null (transient: do not store).
  const PointerEventData* GetPointerData(int pointerId) const;

  /// Dispatches pointer events, then the typed text (the world, through PointerInput).
  void Process(std::span<const PointerInput::PointerEvent> events);

  /// The nearest object from `start` up whose enabled components include a T, or unset.
  template <class T>
  static Ref<SceneObject> GetEventHandler(Ref<SceneObject> start);
  /// Calls `call` on every enabled T component of `target`, guarded; false when none.
  /// Stops early once a handler marked `data` used (when data is given).
  template <class T, class F>
  static bool Execute(Ref<SceneObject> target, const char* what, F&& call, PointerEventData* data = nullptr);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Press(PointerEventData& data);
  void Release(PointerEventData& data, bool cancelled);
  void ProcessDrag(PointerEventData& data);
  void UpdateHover(PointerEventData& data, Ref<SceneObject> target);
  void DeliverText();

  std::map<int, PointerEventData> pointers_;
  std::map<int, Ref<SceneObject>> lastPress_;
  Ref<SceneObject> selected_;
  std::vector<RaycastResult> hits_;
  std::vector<TextInput::Entry> text_;
};

namespace detail {
/// Logs an exception from a UI handler, naming the handler and the object.
void ReportHandlerFailure(const char* what, const Ref<Component>& handler, const std::exception* error);
}  // namespace detail

template <class T>
Ref<SceneObject> EventSystem::GetEventHandler(Ref<SceneObject> start) {
  for (SceneObject* o = start.Get(); o; o = o->parent().Get()) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      Component& c = o->componentAt(i);
      if (c.isActiveAndEnabled() && detail::FastCast<T>(&c)) return Ref<SceneObject>(o);
    }
  }
  return {};
}

template <class T, class F>
bool EventSystem::Execute(Ref<SceneObject> target, const char* what, F&& call, PointerEventData* data) {
  SceneObject* o = target.Get();
  if (!o) return false;
  if (data) data->used = false;
  // Handles first: a handler may add or remove components of the object.
  std::vector<Ref<Component>> handlers;
  for (std::size_t i = 0; i < o->componentCount(); ++i) {
    Component& c = o->componentAt(i);
    if (detail::FastCast<T>(&c)) handlers.emplace_back(&c);
  }
  bool any = false;
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    any = true;
    try {
      call(*detail::FastCast<T>(c));
    } catch (const std::exception& e) {
      detail::ReportHandlerFailure(what, ref, &e);
    } catch (...) {
      detail::ReportHandlerFailure(what, ref, nullptr);
    }
    if (data && data->used) break;
  }
  return any;
}

}  // namespace engine
