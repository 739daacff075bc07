/*
 * Scrolls a content rectangle inside a view by changing its anchored position. Drags and
 * SetNormalizedPosition both end in MoveContent, which drops disabled axes, applies the clamp and
 * notifies listeners. Bounds supplies the geometry for all of them by measuring both rectangles in
 * the view's local space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return detail::FastCast<RectTransform>(&transform());
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
  RectTransform* view = ViewRect();
  RectTransform* moved = content.Get();
  if (!view || !moved) return false;
  viewBounds = view->rect();
  Vector3 corners[4];
  moved->GetWorldCorners(corners);
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    // Corners go through world space, so a scaled or turned content still yields an axis-aligned
    // box in view space.
    Vector3 local = view->InverseTransformPoint(corners[i]);
    // The first corner seeds all four limits; starting from the zeros would wrongly include the
    // origin.
    if (i == 0 || local.x < minX) minX = local.x;
    if (i == 0 || local.y < minY) minY = local.y;
    if (i == 0 || local.x > maxX) maxX = local.x;
    if (i == 0 || local.y > maxY) maxY = local.y;
  }
  contentBounds = {minX, minY, maxX - minX, maxY - minY};
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect c, v;
  if (!Bounds(c, v)) return {};
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    float range = cSize - vSize;
    // Content that fits has no scroll range and reports 0, which also avoids dividing by zero.
    // Content 300 wide starting at -50 in a view of 100 starting at 0 gives 50 / 200 = 0.25.
    return range <= 0 ? 0.0f : Mathf::Clamp01((vMin - cMin) / range);
  };
  return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  Rect c, v;
  if (!Bounds(c, v)) return;
  Vector2 delta{};
  // Inverse of normalizedPosition: 0.25 with that content puts its left edge at 0 - 0.25 * 200 =
  // -50. An axis that fits is left where it is.
  if (c.width > v.width) delta.x = (v.x - position.x * (c.width - v.width)) - c.x;
  if (c.height > v.height) delta.y = (v.y - position.y * (c.height - v.height)) - c.y;
  MoveContent(delta);
}

void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* moved = content.Get();
  if (!moved) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (movementType == MovementType::Clamped) {
    Rect c, v;
    if (Bounds(c, v)) {
      auto clamp = [](float d, float cMin, float cSize, float vMin, float vSize) {
        float lo, hi;  // allowed range of the content's new minimum
        // Larger content must keep covering the view, smaller content must stay inside it. In a
        // view from 0 to 100, a size of 300 allows minimums from -200 to 0, a size of 40 from 0 to
        // 60.
        if (cSize > vSize) {
          lo = vMin + vSize - cSize;
          hi = vMin;
        } else {
          lo = vMin;
          hi = vMin + vSize - cSize;
        }
        return Mathf::Clamp(cMin + d, lo, hi) - cMin;
      };
      delta.x = clamp(delta.x, c.x, c.width, v.x, v.width);
      delta.y = clamp(delta.y, c.y, c.height, v.y, v.height);
    }
  }
  // A drag against the limit ends here, so listeners hear only of real moves.
  if (delta.x == 0 && delta.y == 0) return;
  // The delta is in view space, which matches the anchored position's space when the content is a
  // direct child of the view.
  moved->SetAnchoredPosition(moved->anchoredPosition() + delta);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_) return;
  Ref<Canvas> canvas = Canvas::Of(sceneObject());
  float scale = canvas ? canvas->scaleFactor() : 1;
  // Pointer deltas are screen pixels: at a scale factor of 2, 30 pixels move the content 15 units.
  MoveContent(eventData.delta / scale);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Fields(FieldVisitor& v) {
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("movementType", movementType);
  v("onValueChanged", onValueChanged.persistentCalls);
}

ENGINE_REGISTER_TYPE(ScrollRect, "Engine.ScrollRect");

}  // namespace engine
