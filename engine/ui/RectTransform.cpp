#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void Rect::Fields(FieldVisitor& v) {
  v("x", x);
  v("y", y);
  v("width", width);
  v("height", height);
}

RectTransform* RectTransform::parentRect() const { return detail::FastCast<RectTransform>(parent()); }

Vector2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect r = p->rect();
  return {r.width, r.height};
}

Rect RectTransform::rect() const { return RectFor(ParentSize()); }

Rect RectTransform::RectFor(Vector2 parent) const {
  float width = (anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x;
  float height = (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y;
  return {-pivot.x * width, -pivot.y * height, width, height};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  return p ? AnchorReferenceIn(p->rect()) : Vector2{};
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
  Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                 anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {parent.x + anchor.x * parent.width, parent.y + anchor.y * parent.height};
}

Vector3 RectTransform::localPosition() const {
  Vector2 reference = AnchorReference();
  return {reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, localPosition_.z};
}

bool RectTransform::LocalPositionWithin(const Rect* parentRect, Vector3& position, Rect& ownRect) const {
  // A parent that is not a rect transform measures as an empty rectangle at its origin.
  const Rect parent = parentRect ? *parentRect : Rect{};
  ownRect = RectFor({parent.width, parent.height});
  const Vector2 reference = parentRect ? AnchorReferenceIn(parent) : Vector2{};
  position = {reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, localPosition_.z};
  return true;
}

void RectTransform::SetLocalPosition(Vector3 p) {
  Vector2 reference = AnchorReference();
  anchoredPosition = {p.x - reference.x, p.y - reference.y};
  localPosition_.z = p.z;
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 max = offsetMax();
  sizeDelta = {max.x - value.x, max.y - value.y};
  anchoredPosition = {value.x + sizeDelta.x * pivot.x, value.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 min = offsetMin();
  sizeDelta = {value.x - min.x, value.y - min.y};
  anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 parent = ParentSize();
  if (axis == 0)
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.x;
  else
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.y;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  if (axis == 0) {
    anchorMin.x = anchorMax.x = anchor;
    sizeDelta.x = size;
    anchoredPosition.x = fromEnd ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = anchor;
    sizeDelta.y = size;
    anchoredPosition.y = fromEnd ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
  }
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const { GetOwnRectWorldCorners(corners); }

void RectTransform::GetWorldCorners(const Rect& r, Vector3 corners[4]) const {
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.y + r.height, 0};
  corners[2] = {r.x + r.width, r.y + r.height, 0};
  corners[3] = {r.x + r.width, r.y, 0};
  TransformPoints({corners, 4});
}

void RectTransform::Fields(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
}

ENGINE_REGISTER_TYPE(RectTransform, "Engine.RectTransform");

}  // namespace engine
