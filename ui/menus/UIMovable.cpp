/*
 * Slides a UI rect between its resting layout and a spot just outside one screen edge. The resting
 * layout is captured on creation; a move-in or move-out then fills in a source and a target layout
 * and starts a real-time clock, and the per-frame update blends between the two until the time is
 * up. A non-zero transition time is what marks a slide as running, so the update ends a slide by
 * zeroing it.
 */
#include "ui/menus/UIMovable.h"

#include <algorithm>

#include "base/maths/EaseUtils.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

namespace {

// Unclamped because the move-in easing overshoots: a factor above 1 must carry the rect past its
// target before it settles.
engine::Vector2 LerpUnclamped(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace

engine::Vector2 UIMovable::SetPositionToEdge(engine::Vector2 position, ScreenEdge edge) {
  switch (edge) {
    case ScreenEdge::Left:
    case ScreenEdge::Right: position.x = 0; break;
    case ScreenEdge::Top:
    case ScreenEdge::Bottom: position.y = 0; break;
    case ScreenEdge::None: break;
  }
  return position;
}

// The pivot takes the side opposite to the anchor. For Left, anchor x 0, pivot x 1 and position x
// 0 put a 200-unit-wide rect's right side on the parent's left edge, so it spans -200 to 0.
engine::Vector2 UIMovable::SetPivotToEdge(engine::Vector2 pivot, ScreenEdge edge) {
  switch (edge) {
    case ScreenEdge::Left: pivot.x = 1; break;
    case ScreenEdge::Right: pivot.x = 0; break;
    case ScreenEdge::Top: pivot.y = 0; break;
    case ScreenEdge::Bottom: pivot.y = 1; break;
    case ScreenEdge::None: break;
  }
  return pivot;
}

engine::Vector2 UIMovable::SetAnchorToEdge(engine::Vector2 anchor, ScreenEdge edge) {
  switch (edge) {
    case ScreenEdge::Left: anchor.x = 0; break;
    case ScreenEdge::Right: anchor.x = 1; break;
    case ScreenEdge::Top: anchor.y = 1; break;
    case ScreenEdge::Bottom: anchor.y = 0; break;
    case ScreenEdge::None: break;
  }
  return anchor;
}

void UIMovable::OnCreate() { ResetOriginalTransform(); }

// Call this only while no slide runs, or a halfway layout becomes the resting one.
void UIMovable::ResetOriginalTransform() {
  auto rect = rectTransform();
  if (!rect) return;
  originalPosition = rect->anchoredPosition();
  originalPivot = rect->pivot();
  originalAnchorMin = rect->anchorMin();
  originalAnchorMax = rect->anchorMax();
}

void UIMovable::SetSourceToCurrent() {
  auto rect = rectTransform();
  if (!rect) return;
  sourcePosition = rect->anchoredPosition();
  sourcePivot = rect->pivot();
  sourceAnchorMin = rect->anchorMin();
  sourceAnchorMax = rect->anchorMax();
}

void UIMovable::Apply(engine::Vector2 position, engine::Vector2 pivot, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax) {
  auto rect = rectTransform();
  if (!rect) return;
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
}

void UIMovable::MoveInFrom(ScreenEdge edge) {
  shouldHide = false;
  if (isOnScreen) {
    // Counted only while a popup is being shown, so that hiding the popup does not take away an
    // element the screen below still uses.
    if (engine::Ref<UIManager> manager = UIManager::instance; manager && manager->isShowingPopup) ++timesReshown;
    return;
  }
  if (IsMoving()) {
    if (isMovingIn) return;
    SetSourceToCurrent();  // a slide out is reversed from where it is
  } else {
    sourcePosition = SetPositionToEdge(originalPosition, edge);
    sourcePivot = SetPivotToEdge(originalPivot, edge);
    sourceAnchorMin = SetAnchorToEdge(originalAnchorMin, edge);
    sourceAnchorMax = SetAnchorToEdge(originalAnchorMax, edge);
  }
  targetPosition = originalPosition;
  targetPivot = originalPivot;
  targetAnchorMin = originalAnchorMin;
  targetAnchorMax = originalAnchorMax;
  isMovingIn = true;
  transitionStartTime = engine::Time::realtimeSinceStartup();
  transitionTime = MOVE_IN_SECONDS;
  // The starting layout is applied at once, not at the next update, so the element does not show
  // at rest first.
  Apply(sourcePosition, sourcePivot, sourceAnchorMin, sourceAnchorMax);
}

bool UIMovable::MoveOutTo(ScreenEdge edge, bool hide) {
  // With a count of 1, the first move-out only lowers it to 0 and the second one slides. The hide
  // flag stays untouched here.
  if (timesReshown > 0) {
    --timesReshown;  // the element stays for the screen below the popup that re-showed it
    return false;
  }
  shouldHide = hide;
  if (IsMoving()) {
    // The slide already running goes on, but it ends with the hide choice just stored.
    if (!isMovingIn) return false;
    SetSourceToCurrent();  // a slide in is reversed from where it is
  } else {
    sourcePosition = originalPosition;
    sourcePivot = originalPivot;
    sourceAnchorMin = originalAnchorMin;
    sourceAnchorMax = originalAnchorMax;
  }
  isMovingIn = false;
  isOnScreen = false;
  targetPosition = SetPositionToEdge(originalPosition, edge);
  targetPivot = SetPivotToEdge(originalPivot, edge);
  targetAnchorMin = SetAnchorToEdge(originalAnchorMin, edge);
  targetAnchorMax = SetAnchorToEdge(originalAnchorMax, edge);
  transitionStartTime = engine::Time::realtimeSinceStartup();
  transitionTime = MOVE_OUT_SECONDS;
  Apply(sourcePosition, sourcePivot, sourceAnchorMin, sourceAnchorMax);
  return true;
}

bool UIMovable::MoveIn() {
  MoveInFrom(moveInFromEdge);
  return moveInFromEdge != ScreenEdge::None;
}

// The move is called first, so its state changes happen even for a None edge, where false is
// returned.
bool UIMovable::MoveOut(bool hide) { return MoveOutTo(moveOutToEdge, hide) && moveOutToEdge != ScreenEdge::None; }

void UIMovable::Hide(bool force) {
  if (shouldHide || force) sceneObject().SetActive(false);
}

void UIMovable::OnUpdate() {
  if (!IsMoving() || !rectTransform()) return;
  // The subtraction is done in double, keeping short steps exact after a long uptime. At 0.1 s of
  // a 0.25 s slide out, t is 0.4.
  const float t =
      std::min(1.0f, static_cast<float>((engine::Time::realtimeSinceStartup() - transitionStartTime) / transitionTime));
  const float e = isMovingIn ? EaseUtils::EaseOutOvershoot1(t) : EaseUtils::EaseIn(t);
  Apply(LerpUnclamped(sourcePosition, targetPosition, e), LerpUnclamped(sourcePivot, targetPivot, e),
        LerpUnclamped(sourceAnchorMin, targetAnchorMin, e), LerpUnclamped(sourceAnchorMax, targetAnchorMax, e));
  if (!engine::Mathf::Approximately(t, 1)) return;
  transitionTime = 0;
  isOnScreen = isMovingIn;
  // Hiding comes before the resting layout is restored, so an element due to be hidden does not
  // flash back into place.
  if (!isMovingIn) Hide(false);
  Apply(originalPosition, originalPivot, originalAnchorMin, originalAnchorMax);
}

void UIMovable::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("moveInFromEdge", moveInFromEdge);
  v("moveOutToEdge", moveOutToEdge);
}

ENGINE_REGISTER_TYPE(UIMovable, "Zorvo.UIMovable");

}  // namespace Zorvo
