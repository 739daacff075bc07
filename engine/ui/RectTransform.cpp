/*
 * Derives a rectangle and local position from anchors, pivot, sizeDelta and anchoredPosition,
 * measured against the parent's rectangle. The size and offset helpers convert their input back
 * into those stored values, so the derived results follow when the parent changes size. Changes
 * made through Set are passed on to the transform and the layout updater, while tree changes also
 * reach the render list.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/CanvasUpdater.h"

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
  // Without a rect transform as parent the size is zero, so anchors add nothing and sizeDelta
  // alone is the size.
  if (!p) return {};
  Rect r = p->rect();
  return {r.width, r.height};
}

Rect RectTransform::rect() const {
  bool hasRect = false;
  return PlacedOwnRect(hasRect);
}

// The origin is the pivot, hence the negative x and y. With anchors 0 to 1, a parent width of 800,
// sizeDelta -20 and pivot 0.5, the width is 780 and x is -390.
Rect RectTransform::RectFor(Vector2 parent) const {
  float width = (anchorMax_.x - anchorMin_.x) * parent.x + sizeDelta_.x;
  float height = (anchorMax_.y - anchorMin_.y) * parent.y + sizeDelta_.y;
  return {-pivot_.x * width, -pivot_.y * height, width, height};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  return p ? AnchorReferenceIn(p->rect()) : Vector2{};
}

// The pivot picks a point between the two anchors, which is then mapped into the parent's
// rectangle. Anchors 0 and 0.5 with pivot 0.5 give 0.25; in a parent with x -400 and width 800
// that is -200.
Vector2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
  Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {parent.x + anchor.x * parent.width, parent.y + anchor.y * parent.height};
}

Vector3 RectTransform::localPosition() const {
  Vector2 reference = AnchorReference();
  // Only z is read from localPosition_; x and y are always derived from the anchors.
  return {reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, localPosition_.z};
}

// Takes the parent's rectangle from the caller instead of looking it up, and yields position and
// own rectangle together.
bool RectTransform::LocalPositionWithin(const Rect* parentRect, Vector3& position, Rect& ownRect) const {
  // A parent that is not a rect transform measures as an empty rectangle at its origin.
  const Rect parent = parentRect ? *parentRect : Rect{};
  ownRect = RectFor({parent.width, parent.height});
  const Vector2 reference = parentRect ? AnchorReferenceIn(parent) : Vector2{};
  position = {reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, localPosition_.z};
  return true;
}

void RectTransform::Set(Vector2& field, Vector2 value) {
  // When Assign returns false, no change is announced and no layout is requested.
  if (!Assign(field, value)) return;
  LocalChanged();
  CanvasUpdater::NoteLayoutChange(*this);
}

void RectTransform::TreeChanged() { NoteTreeChange(); }
void RectTransform::OnEnable() { NoteTreeChange(); }
void RectTransform::OnDisable() { NoteTreeChange(); }

void RectTransform::NoteTreeChange() {
  CanvasUpdater::NoteLayoutChange(*this);
  CanvasRenderList::NoteTreeChange();
}

void RectTransform::SetLocalPosition(Vector3 p) {
  // The inverse of localPosition(): x and y are stored relative to the anchor reference, z as it
  // is.
  Vector2 reference = AnchorReference();
  SetAnchoredPosition({p.x - reference.x, p.y - reference.y});
  if (Assign(localPosition_.z, p.z)) LocalChanged();
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // The opposite corner must be read before the size changes, as it depends on sizeDelta. From
  // position 0, size 100 and pivot 0.5, a new minimum of -30 gives size 80 and position 10, so the
  // maximum stays 50.
  Vector2 max = offsetMax();
  Vector2 size{max.x - value.x, max.y - value.y};
  SetSizeDelta(size);
  SetAnchoredPosition({value.x + size.x * pivot_.x, value.y + size.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 min = offsetMin();
  Vector2 size{value.x - min.x, value.y - min.y};
  SetSizeDelta(size);
  SetAnchoredPosition({min.x + size.x * pivot_.x, min.y + size.y * pivot_.y});
}

// Subtracts the part of the size that the anchors already supply. Anchors 0 to 1 in a parent 800
// wide need a delta of -500 to reach 300.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 parent = ParentSize();
  Vector2 delta = sizeDelta_;
  if (axis == 0)
    delta.x = size - (anchorMax_.x - anchorMin_.x) * parent.x;
  else
    delta.y = size - (anchorMax_.y - anchorMin_.y) * parent.y;
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
  if (axis == 0) {
    // With both anchors on one edge the parent's size drops out, so sizeDelta equals the size.
    min.x = max.x = anchor;
    delta.x = size;
    // The position is that of the pivot, not of the edge. From the right with inset 10, size 100
    // and pivot 0.5 it is -60, which puts the right side at -10.
    position.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    min.y = max.y = anchor;
    delta.y = size;
    position.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  SetAnchorMin(min);
  SetAnchorMax(max);
  SetSizeDelta(delta);
  SetAnchoredPosition(position);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const { GetOwnRectWorldCorners(corners); }

void RectTransform::GetWorldCorners(const Rect& r, Vector3 corners[4]) const {
  // Corners run from the minimum corner up the left side, across the top and down the right;
  // TransformPoints then converts them in place.
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.y + r.height, 0};
  corners[2] = {r.x + r.width, r.y + r.height, 0};
  corners[3] = {r.x + r.width, r.y, 0};
  TransformPoints({corners, 4});
}

// The z of localPosition_ is not among the visited fields.
void RectTransform::Fields(FieldVisitor& v) {
  v("anchorMin", anchorMin_);
  v("anchorMax", anchorMax_);
  v("pivot", pivot_);
  v("anchoredPosition", anchoredPosition_);
  v("sizeDelta", sizeDelta_);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
  // Loading writes the fields directly, past the setters.
  InvalidateWorld();
}

ENGINE_REGISTER_TYPE(RectTransform, "Engine.RectTransform");

}  // namespace engine
