#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

/// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors
/// (fractions of the parent's size), a pivot (a fraction of its own size), an anchored
/// position (the pivot's offset from the anchor reference point) and a size delta (its
/// size beyond the anchors' span). Its local position follows from these and the
/// parent's rectangle, so a parent that changes size moves and stretches its children.
/// A rect transform without a rect-transform parent (a canvas root) measures its size
/// delta alone.
class RectTransform : public Transform {
 public:
  enum class Edge { Left, Right, Top, Bottom };

  /// The lower-left anchor, a fraction of the parent's size.
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 value) { Set(anchorMin_, value); }
  /// The upper-right anchor, a fraction of the parent's size.
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 value) { Set(anchorMax_, value); }
  /// Both anchors at one point.
  void SetAnchors(Vector2 value) {
    SetAnchorMin(value);
    SetAnchorMax(value);
  }
  /// The point the element turns and scales about, a fraction of its own size.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 value) { Set(pivot_, value); }
  /// The pivot's offset from the anchors' reference point.
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 value) { Set(anchoredPosition_, value); }
  /// The size beyond the anchors' span.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value) { Set(sizeDelta_, value); }

  /// The rectangle in its own local space (its pivot at the origin).
  Rect rect() const;
  /// The lower-left corner relative to the anchors' lower-left corner.
  Vector2 offsetMin() const;
  /// The upper-right corner relative to the anchors' upper-right corner.
  Vector2 offsetMax() const;
  /// Moves the lower-left corner, keeping the upper-right one.
  void SetOffsetMin(Vector2 value);
  /// Moves the upper-right corner, keeping the lower-left one.
  void SetOffsetMax(Vector2 value);
  /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Anchors the element to one edge of its parent, `inset` units in from that edge and
  /// `size` units long across it (the layout groups place children this way).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  /// The parent's rectangle size, or zero without a rect-transform parent.
  Vector2 ParentSize() const;
  /// The rect-transform parent, or nullptr.
  RectTransform* parentRect() const;

  Vector3 localPosition() const override;
  bool LocalPositionWithin(const Rect* parentRect, Vector3& position, Rect& ownRect) const override;
  /// Moves the element by setting the anchored position (and z).
  void SetLocalPosition(Vector3 p) override;

  /// The world positions of the four corners: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  /// The world positions of the corners of `local`, a rectangle in this transform's space.
  void GetWorldCorners(const Rect& local, Vector3 corners[4]) const;

  /// Turning on or off (with its object) reaches the layout it takes part in and the
  /// canvas render list.
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& visitor) override;

 private:
  /// Stores a field; a change marks the subtree dirty and reaches the layout it takes part in.
  void Set(Vector2& field, Vector2 value);
  /// A move in the tree reaches the layouts of the old and the new parent.
  void TreeChanged() override;
  /// A change of the tree here (a move, turning on or off) reaches the layout and the
  /// canvas render list.
  void NoteTreeChange();
  /// The parent-local point the anchored position is measured from.
  Vector2 AnchorReference() const;
  /// The same, given the parent's rectangle.
  Vector2 AnchorReferenceIn(const Rect& parent) const;
  /// The rectangle in its own space, given the parent's size.
  Rect RectFor(Vector2 parentSize) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
