/*
 * Turns queued pointer events and typed text into calls on the handler components of scene
 * objects. Process first updates the canvases, then for each event finds the topmost graphic under
 * the pointer and passes it through the hover, press, drag and release steps, and finally delivers
 * text to the selected object. What must last between events, such as the press target, the drag
 * target and the hovered chain, is kept in one PointerEventData per pointer id. One live instance
 * per world is held in Live(), filled and cleared by OnEnable and OnDisable.
 */
#include "engine/input/EventSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasUpdater.h"

namespace engine {
namespace {

Ref<EventSystem>& Live() {
  static PerWorld<Ref<EventSystem>> live;
  return *live;
}

// Two empty references are not the same, so a release over nothing never matches a press on
// nothing.
bool Same(const Ref<SceneObject>& a, const Ref<SceneObject>& b) { return a && b && a == b; }

/// The nearest object that is `a` or an ancestor of it and also `b` or an ancestor of it.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  // Searches upwards from `a`, so the first match is the nearest. Objects in separate trees, or a
  // null argument, give nullptr, and the hover walks then run to the root.
  for (SceneObject* x = a; x; x = x->parent().Get())
    for (SceneObject* y = b; y; y = y->parent().Get())
      if (x == y) return x;
  return nullptr;
}

}  // namespace

namespace detail {
void ReportHandlerFailure(const char* what, const Ref<Component>& handler, const std::exception* error) {
  std::string where = std::string(what);
  // The handler may be gone by the time its failure is reported; the entry then carries only the
  // event name.
  if (Component* c = handler.Get())
    where += " of \"" + c->sceneObject().Path() + "\" (" + TypeRegistry::NameOf(*c) + ")";
  if (error)
    Log::Exception(*error, where);
  else
    Log::ExceptionEntry("UnknownException", "a non-standard exception was thrown", where);
}
}  // namespace detail

Ref<EventSystem> EventSystem::existing() { return Live(); }

// Creates the system on first use, unless there is no world or it has shut down. The new object
// survives scene loads, and the result comes from Live(), which the component's OnEnable fills.
Ref<EventSystem> EventSystem::current() {
  if (Live()) return Live();
  World* world = World::TryCurrent();
  if (!world || world->isShutDown()) return {};
  Ref<SceneObject> object = world->CreateObject("EventSystem");
  world->DontDestroyOnLoad(*object);
  object->AddComponent<EventSystem>();
  return Live();
}

// The first instance enabled wins; a later one does not displace it.
void EventSystem::OnEnable() {
  if (!Live()) Live() = Ref<EventSystem>(this);
}

void EventSystem::OnDisable() {
  if (Live().Get() == this) Live().Reset();
}

void EventSystem::SetSelectedGameObject(Ref<SceneObject> object) {
  if (Same(selected_, object) || (!selected_ && !object)) return;
  Ref<SceneObject> old = selected_;
  // Stored before the handlers run, so OnDeselect already sees the new selection. If that handler
  // selects something else, the check below skips OnSelect for the object that was replaced.
  selected_ = object;
  Execute<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
  if (Same(selected_, object)) Execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

namespace {

/// True when `point` may fall in the graphic whose corners have these bounds: a first
/// test on the kept corners, with a little room so that no point the exact test takes
/// (which works in the graphic's own space and rounds differently) is turned away.
bool NearBounds(const Rect& b, Vector2 point) {
  // The room grows with the coordinates, as rounding error does: bounds at (100, 50) sized 200x40
  // give 0.039 + 0.001 = 0.04.
  const float room = 1e-4f * (std::abs(b.x) + std::abs(b.y) + b.width + b.height) + 1e-3f;
  return point.x >= b.x - room && point.y >= b.y - room && point.x <= b.x + b.width + room &&
         point.y <= b.y + b.height + room;
}

/// The raycast targets under the screen point, topmost first, from the kept draw order;
/// only the topmost with `firstOnly`.
void HitTest(Vector2 screen, std::vector<RaycastResult>& out, bool firstOnly) {
  out.clear();
  const CanvasRenderList::Targets lists = CanvasRenderList::CurrentTargets();
  // Entries of one root canvas come together: its mode and camera are looked up once.
  const Canvas* lastRoot = nullptr;
  Ref<Camera> camera;
  Vector2 point = screen;
  bool worldSpace = false;
  // Walks backwards because later entries are drawn on top. The index is tested before it is
  // decremented, so the body sees size-1 down to 0 and an empty list is skipped.
  for (std::size_t k = lists.raycastTargets.size(); k-- > 0;) {
    const int index = lists.raycastTargets[k];
    const CanvasDrawEntry& e = lists.drawOrder[static_cast<std::size_t>(index)];
    Graphic* graphic = e.graphic.Get();
    if (!graphic) continue;
    const Canvas* root = e.rootCanvas.Get();
    if (root != lastRoot) {
      lastRoot = root;
      worldSpace = root && root->renderMode == RenderMode::WorldSpace;
      camera = worldSpace ? root->ViewingCamera() : Ref<Camera>();
      point = screen;
      if (Camera* c = camera.Get()) {
        // Bounds and clips of a world-space canvas are compared in world units, while the exact
        // test below takes the raw screen point and the camera.
        Vector3 world = c->ScreenToWorldPoint({screen.x, screen.y, 0});
        point = {world.x, world.y};
      }
    }
    // Without a camera the screen point cannot be placed in the world, so nothing on this canvas
    // is hit.
    if (worldSpace && !camera) continue;
    if (e.clip && !e.clip->Contains(point)) continue;
    if (!NearBounds(e.bounds, point) || !graphic->ContainsScreenPoint(screen, camera.Get())) continue;
    out.push_back({Ref<SceneObject>(&graphic->sceneObject()), e.graphic, screen, index});
    if (firstOnly) return;
  }
}

}  // namespace

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) { HitTest(screen, out, false); }

RaycastResult EventSystem::Raycast(Vector2 screen) {
  // hits_ is a reused buffer; each call overwrites it.
  HitTest(screen, hits_, true);
  return hits_.empty() ? RaycastResult{} : hits_.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process(std::span<const PointerInput::PointerEvent> events) {
  // Hits are tested against this frame's placement, as drawn.
  CanvasUpdater::UpdateCanvases();
  for (const PointerInput::PointerEvent& event : events) {
    auto [it, fresh] = pointers_.try_emplace(event.pointerId);
    PointerEventData& data = it->second;
    data.pointerId = event.pointerId;
    // A cancel keeps the last position and raycast, since its own position is not read.
    if (event.phase == PointerInput::Phase::Cancel) {
      Release(data, true);
      continue;
    }
    // A new pointer or a fresh press has no movement to report; otherwise (10, 10) to (14, 13)
    // gives (4, 3).
    data.delta = fresh || event.phase == PointerInput::Phase::Down ? Vector2{} : event.position - data.position;
    data.position = event.position;
    data.pointerCurrentRaycast = Raycast(event.position);
    switch (event.phase) {
      case PointerInput::Phase::Down:
        if (data.pressed) Release(data, true);  // a second down without an up: the first press is lost
        UpdateHover(data, data.pointerCurrentRaycast.object);
        Press(data);
        break;
      case PointerInput::Phase::Move:
        UpdateHover(data, data.pointerCurrentRaycast.object);
        if (data.pressed) ProcessDrag(data);
        break;
      case PointerInput::Phase::Up:
        if (data.pressed) {
          // The lift may itself cross the drag threshold, which must rule out the click before
          // Release looks at it.
          ProcessDrag(data);
          Release(data, false);
        } else {
          UpdateHover(data, {});
        }
        break;
      case PointerInput::Phase::Cancel: break;
    }
  }
  // Runs after the pointer events, so text typed in the same frame goes to the object they left
  // selected.
  DeliverText();
}

void EventSystem::Press(PointerEventData& data) {
  data.pressed = true;
  data.eligibleForClick = true;
  data.dragging = false;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  Ref<SceneObject> over = data.pointerCurrentRaycast.object;

  // Pressing anything but the selected object's own select handler ends the selection.
  if (selected_ && !Same(GetEventHandler<ISelectHandler>(over), selected_)) SetSelectedGameObject({});

  Ref<SceneObject> pressed;
  for (Ref<SceneObject> o = over; o && !pressed; o = o->parent()) {
    if (Execute<IPointerDownHandler>(
            o, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); }, &data))
      pressed = o;
  }
  // Nobody took the down event, so the nearest click handler becomes the press target; an object
  // that handles only clicks still works.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);

  const double now = world().RealNow();
  Ref<SceneObject>& last = lastPress_[data.pointerId];
  // Each press is compared with the one before it, not with the first: with a doubleClickTime of
  // 0.3, presses at 1.0, 1.2 and 1.4 on one object count 1, 2, 3.
  if (Same(pressed, last) && now - data.clickTime < doubleClickTime)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  last = pressed;

  data.pointerPress = pressed;
  data.rawPointerPress = over;
  // Looked up from the object hit, not from the press target, so the two may differ, as with a
  // button inside a draggable list.
  data.pointerDrag = GetEventHandler<IDragHandler>(over);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  if (!data.pointerDrag) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
    // waits, while (6, 8) gives 100 and starts the drag.
    if ((data.pressPosition - data.position).SqrMagnitude() < threshold * threshold) return;
    data.dragging = true;
    data.eligibleForClick = false;
    Execute<IBeginDragHandler>(
        data.pointerDrag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); }, &data);
    // The drag takes over from a different press target, which gets its up event now. The fields
    // are emptied first, so Release does not send it a second one.
    if (data.pointerPress && !Same(data.pointerPress, data.pointerDrag)) {
      Ref<SceneObject> press = data.pointerPress;
      data.pointerPress.Reset();
      data.rawPointerPress.Reset();
      Execute<IPointerUpHandler>(
          press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); }, &data);
    }
  }
  // Measured since the pointer's previous event, not since the press; an event without movement
  // sends no OnDrag.
  if (data.delta.SqrMagnitude() > 0)
    Execute<IDragHandler>(
        data.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); }, &data);
}

void EventSystem::Release(PointerEventData& data, bool cancelled) {
  if (data.pressed) {
    // Handlers are called in the order up, click, end drag. The press target is copied first, so a
    // handler that changes the data does not redirect the click.
    data.pressed = false;
    Ref<SceneObject> press = data.pointerPress;
    Execute<IPointerUpHandler>(
        press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); }, &data);
    // A click needs the press target to be the click handler now under the pointer. A child that
    // took the down event without handling clicks therefore keeps its parent from being clicked.
    Ref<SceneObject> clickHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.object);
    if (!cancelled && data.eligibleForClick && Same(press, clickHandler))
      Execute<IPointerClickHandler>(
          press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); }, &data);
    if (data.dragging)
      Execute<IEndDragHandler>(
          data.pointerDrag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); }, &data);
  }
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
  // Touch semantics: a lifted pointer is over nothing.
  UpdateHover(data, {});
}

void EventSystem::UpdateHover(PointerEventData& data, Ref<SceneObject> target) {
  // With no target, or nothing entered so far, everything still listed as hovered gets its exit.
  // The list is swapped out first, so handlers see it empty.
  if (!target || !data.pointerEnter) {
    std::vector<Ref<SceneObject>> left;
    left.swap(data.hovered);
    for (auto& o : left)
      Execute<IPointerExitHandler>(
          o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); }, &data);
    data.pointerEnter.Reset();
    if (!target) return;
  }
  if (Same(data.pointerEnter, target)) return;
  // Only the part of the chain that changes is notified: moving from A to its sibling B under P
  // exits A and enters B, while P hears nothing.
  SceneObject* common = CommonRoot(data.pointerEnter.Get(), target.Get());
  for (Ref<SceneObject> o = data.pointerEnter; o && o.Get() != common; o = o->parent()) {
    std::erase_if(data.hovered, [&](const Ref<SceneObject>& h) { return !h || h == o; });
    Execute<IPointerExitHandler>(
        o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); }, &data);
  }
  data.pointerEnter = target;
  for (Ref<SceneObject> o = target; o && o.Get() != common; o = o->parent()) {
    data.hovered.push_back(o);
    Execute<IPointerEnterHandler>(
        o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); }, &data);
  }
}

void EventSystem::DeliverText() {
  TextInput::TakePending(text_);
  for (const TextInput::Entry& entry : text_) {
    // Checked for each entry, because a handler may end the selection; the remaining text is then
    // dropped.
    if (!selected_) break;
    if (entry.submit)
      Execute<ITextInputHandler>(selected_, "OnSubmit", [](ITextInputHandler& h) { h.OnSubmit(); });
    else
      Execute<ITextInputHandler>(selected_, "OnTextInput", [&](ITextInputHandler& h) { h.OnTextInput(entry.text); });
  }
  text_.clear();
}

void EventSystem::Fields(FieldVisitor& v) {
  v("pixelDragThreshold", pixelDragThreshold);
  v("doubleClickTime", doubleClickTime);
}

// Runs during static initialisation; this name is what lookups by name match and what NameOf
// reports in failure messages.
ENGINE_REGISTER_TYPE(EventSystem, "Engine.EventSystem");

}  // namespace engine
