/*
 * Finds which canvas governs an object and fits root screen-space canvases to the screen. The
 * climbs up the parent chain count enabled canvases only, so switching one off can make a nested
 * canvas a root. Enabling registers the canvas with the updater, marks the kept render list for a
 * new walk and places the rect; disabling unregisters it and marks the list again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIKinds.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return detail::FastCast<RectTransform>(&transform()); }

namespace {

/// The first enabled canvas on this object, or null (no allocation: this runs per graphic).
Canvas* EnabledCanvasOn(const SceneObject& o) {
  for (std::size_t i = 1; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    if (c.enabled() && UIKinds::Is(c, UIKinds::kCanvas)) return static_cast<Canvas*>(&c);
  }
  return nullptr;
}

}  // namespace

Ref<Canvas> Canvas::Of(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent().Get())
    if (Canvas* c = EnabledCanvasOn(*o)) return Ref<Canvas>(c);
  return {};
}

bool Canvas::isRootCanvas() const {
  Ref<SceneObject> parent = sceneObject().parent();
  // The search starts at the parent, since Of would otherwise find this canvas itself.
  return !parent || !Of(*parent);
}

Ref<Canvas> Canvas::rootCanvas() const {
  // Starts from this canvas, even a disabled one, and lets each enabled canvas higher up replace
  // it, so the last one met is the outermost.
  Ref<Canvas> root(const_cast<Canvas*>(this));
  for (Ref<SceneObject> p = sceneObject().parent(); p; p = p->parent())
    if (Canvas* c = EnabledCanvasOn(*p)) root = Ref<Canvas>(c);
  return root;
}

float Canvas::scaleFactor() const {
  Ref<Canvas> root = rootCanvas();
  // A nested canvas's own factor is stored but not used here.
  return root.Get() == this ? scaleFactor_ : root->scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  if (factor <= 0) throw std::invalid_argument("a canvas scale factor must be positive");
  // The rect keeps its old size and scale until UpdateRootRect runs.
  scaleFactor_ = factor;
}

Ref<Camera> Canvas::ViewingCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return {};
  return worldCamera ? worldCamera : Camera::main();
}

void Canvas::UpdateRootRect() {
  RectTransform* rect = rectTransform();
  if (!rect || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  rect->SetAnchors({0, 0});
  rect->SetPivot({0.5f, 0.5f});
  // At 1920 by 1080 and factor 2 the rect is 960 by 540 units, which the local scale of 2 brings
  // back to the full screen in pixels.
  rect->SetSizeDelta({width / scaleFactor_, height / scaleFactor_});
  rect->SetLocalScale({scaleFactor_, scaleFactor_, 1});
  rect->SetRotation(0);
  // With the pivot in the middle, half the screen size centres the rect.
  rect->SetPosition({width / 2, height / 2, 0});
}

std::span<const Ref<Canvas>> Canvas::RootCanvases() { return CanvasUpdater::RootCanvases(); }

void Canvas::OnCreate() {
  if (!rectTransform())
    Log::Error("Engine.Canvas on \"" + sceneObject().Path() + "\" needs a rect transform (\"rectTransform\" in data)");
}

void Canvas::OnEnable() {
  CanvasUpdater::Register(*this);
  CanvasRenderList::NoteTreeChange();
  UpdateRootRect();
}

void Canvas::OnDisable() {
  CanvasUpdater::Unregister(*this);
  CanvasRenderList::NoteTreeChange();
}

void Canvas::Fields(FieldVisitor& v) {
  v("renderMode", renderMode);
  v("worldCamera", worldCamera);
  v("planeDistance", planeDistance);
  v("overrideSorting", overrideSorting);
  v("sortingOrder", sortingOrder);
  v("sortingLayerID", sortingLayerID);
  v("referencePixelsPerUnit", referencePixelsPerUnit);
  v("scaleFactor", scaleFactor_);
}

ENGINE_REGISTER_TYPE(Canvas, "Engine.Canvas");

}  // namespace engine
