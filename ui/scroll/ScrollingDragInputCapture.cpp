/*
 * Turns pointer drags into the movement of a scrolling point. The drag handlers only record
 * positions and times, in canvas units; OnPhysicsStep turns them into a velocity, or pulls towards
 * snapTo, and moves the point. The limits minRange and maxRange are soft: the point may pass them
 * and is then driven back.
 */
#include "ui/scroll/ScrollingDragInputCapture.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "ui/layout/UIUtils.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

bool ScrollingDragInputCapture::InputDisabled() {
  engine::Ref<UIManager> manager = UIManager::instance;
  return manager && manager->InputDisabled();
}

float ScrollingDragInputCapture::Now() { return static_cast<float>(engine::Time::fixedTime()); }

void ScrollingDragInputCapture::OnCreate() {
  // A screen without a width (none reported yet) keeps the factor at 1 instead of dividing by 0.
  const int width = UIUtils::ScreenResolution().width;
  // A canvas 1080 wide on a 540 pixel screen gives 2, so a drag of 10 pixels counts as 20 units.
  const float canvasWidth = *UIManager::canvasWidth;
  if (width > 0 && canvasWidth > 0) positionScalingFactor = canvasWidth / static_cast<float>(width);
}

void ScrollingDragInputCapture::OnBeginDrag(engine::PointerEventData& eventData) {
  if (InputDisabled()) return;
  touchId = eventData.pointerId;
  lastPosition = GetPosition(eventData.pressPosition) * positionScalingFactor;
  lastPositionTime = lastInteractionTime = Now();
  // Drops the snap target; the pull in OnPhysicsStep can only work with a finite one.
  snapTo = -std::numeric_limits<float>::infinity();
  isDragging = true;
}

void ScrollingDragInputCapture::OnDrag(engine::PointerEventData& eventData) {
  // Only the pointer that began the latest drag moves the content; other touches are ignored.
  if (InputDisabled() || eventData.pointerId != touchId) return;
  currentPosition = GetPosition(eventData.position) * positionScalingFactor;
  currentPositionTime = lastInteractionTime = Now();
  snapTo = -std::numeric_limits<float>::infinity();
}

void ScrollingDragInputCapture::OnEndDrag(engine::PointerEventData& eventData) {
  (void)eventData;
  if (InputDisabled()) return;
  lastInteractionTime = Now();
  isDragging = false;
}

void ScrollingDragInputCapture::SetScrollingPoint(float scrollValue) {
  if (scrollingPoint) scrollingPoint->SetAnchoredPosition(SetPosition(scrollingPoint->anchoredPosition(), scrollValue));
}

void ScrollingDragInputCapture::OnEnable() {
  lastInteractionTime = Now();
  SetScrollingPoint(0);
}

void ScrollingDragInputCapture::OnDisable() {
  lastInteractionTime = Now();
  snapTo = -std::numeric_limits<float>::infinity();
}

// Velocity is the distance moved per physics step, not per second, and is added to the position
// directly.
void ScrollingDragInputCapture::OnPhysicsStep() {
  if (!scrollingPoint) return;
  const float c = GetPosition(scrollingPoint->anchoredPosition());
  if (!isSnapped()) {
    float d = 0;
    // Equal times mean no new drag sample, and dividing by their difference would fail. Otherwise
    // 20 units in 0.04 seconds, with a step of 0.02 and a factor of 1, give 10.
    if (!engine::Mathf::Approximately(currentPositionTime, lastPositionTime))
      d = dragSpeedFactor * static_cast<float>(engine::Time::fixedDeltaTime()) * (currentPosition - lastPosition) /
          (currentPositionTime - lastPositionTime);
    velocity *= 1 - damping;
    // A drag can speed up or reverse the motion but not slow it: 5 replaces 3 yet leaves 8 alone,
    // and -5 replaces 3.
    if (!engine::Mathf::Approximately(d, 0) && ((d > 0 && velocity < d) || (d < 0 && velocity >= d))) velocity = d;
  } else {
    // The pull weakens as the target nears: 50 units away with a force of 0.1 moves 5.
    velocity = (snapTo - c) * snapForce;
  }
  // Past an edge the stronger of pull and damped bounce wins, always inwards. At -20 with a
  // minimum of 0, a factor of 0.1, velocity -8 and bump damping 0.5, that is 4 rather than 2.
  if (c < minRange)
    velocity = std::max((minRange - c) * edgeFixVelocityFactor, std::abs(velocity) * (1 - edgeBumpDamping));
  else if (c > maxRange)
    velocity = std::min((maxRange - c) * edgeFixVelocityFactor, -std::abs(velocity) * (1 - edgeBumpDamping));
  scrollingPoint->SetAnchoredPosition(SetPosition(scrollingPoint->anchoredPosition(), c + velocity));
  // Marks the sample as used, so a step without a new drag event sees equal times and only damps.
  lastPosition = currentPosition;
  lastPositionTime = currentPositionTime;
}

void ScrollingDragInputCapture::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("scrollingPoint", scrollingPoint);
  v("dragSpeedFactor", dragSpeedFactor);
  v("damping", damping);
  v("edgeBumpDamping", edgeBumpDamping);
  v("edgeFixVelocityFactor", edgeFixVelocityFactor);
  v("minRange", minRange);
  v("maxRange", maxRange);
  v("snapForce", snapForce);
  v("clickDeltaSqr", clickDeltaSqr);
}

ENGINE_REGISTER_TYPE(HorizontalScrollingDragInputCapture, "Zorvo.HorizontalScrollingDragInputCapture");
ENGINE_REGISTER_TYPE(VerticalScrollingDragInputCapture, "Zorvo.VerticalScrollingDragInputCapture");

}  // namespace Zorvo
