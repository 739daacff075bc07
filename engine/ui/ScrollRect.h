#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A view whose `content` the pointer drags inside a `viewport` (its own rectangle when
/// unset), along the enabled axes, following the finger one to one (screen pixels over
/// the canvas scale factor). With `Clamped` movement the content never leaves the
/// viewport's bounds (a content smaller than the viewport stays inside it). The content
/// is expected to be a child of the viewport. No inertia or elastic ends: for snapping,
/// other components on the same object take the same drag notifications.
/// `onValueChanged` reports the normalized position.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  UIEvent<Vector2> onValueChanged;

  /// The content's position in its scroll range, 0 to 1 per axis (0 = left or bottom).
  Vector2 normalizedPosition() const;
  /// Scrolls to a normalized position (clamped like a drag).
  void SetNormalizedPosition(Vector2 position);
  /// True between begin-drag and end-drag.
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void Fields(FieldVisitor& v) override;

 private:
  RectTransform* ViewRect() const;
  /// The content's and the viewport's bounds in the viewport's local space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  /// Moves the content by `delta` canvas units, clamped when asked; reports the change.
  void MoveContent(Vector2 delta);

  bool dragging_ = false;
};

constexpr EnumMember<ScrollRect::MovementType> kMovementTypeMembers[] = {
    {"Unrestricted", ScrollRect::MovementType::Unrestricted}, {"Clamped", ScrollRect::MovementType::Clamped}};
constexpr std::span<const EnumMember<ScrollRect::MovementType>> EnumMembers(ScrollRect::MovementType) {
  return kMovementTypeMembers;
}

}  // namespace engine
