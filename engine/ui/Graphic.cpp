/*
 * Gives UI graphics their shared behaviour: the drawn colour, the hit test against the rectangle,
 * and the notice to the render list when a graphic turns on or off.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderItem.h"

namespace engine {

Color Graphic::DrawnColor() const {
  // Alpha multiplies too: 0.5 in the colour and 0.5 in the tint draw at 0.25.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return detail::FastCast<RectTransform>(&transform()); }

Ref<Canvas> Graphic::canvas() const { return Canvas::Of(sceneObject()); }

bool Graphic::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
  RectTransform* rect = rectTransform();
  if (!rect) return false;
  // Without a camera the pixels are used directly as world coordinates. The test runs in the
  // rectangle's local space, so a rotated graphic is hit by its true shape, not its bounds.
  Vector3 point{screenPoint.x, screenPoint.y, 0};
  if (camera) point = camera->ScreenToWorldPoint(point);
  Vector3 local = rect->InverseTransformPoint(point);
  return rect->rect().Contains({local.x, local.y});
}

void Graphic::FillRenderItem(UIRenderItem&) const {}

void Graphic::OnCreate() {
  // This only logs: creation goes on, and the hit test here then answers false.
  if (!rectTransform())
    Log::Error(TypeRegistry::NameOf(*this) + " on \"" + sceneObject().Path() +
               "\" needs a rect transform (\"rectTransform\" in data)");
}

void Graphic::OnEnable() { CanvasRenderList::NoteTreeChange(); }
void Graphic::OnDisable() { CanvasRenderList::NoteTreeChange(); }

void Graphic::Fields(FieldVisitor& v) {
  v("color", color);
  v("raycastTarget", raycastTarget);
}

ENGINE_REGISTER_TYPE(Graphic, "Engine.Graphic");

}  // namespace engine
