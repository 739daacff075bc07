#pragma once

#include <limits>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Zorvo {

/// A one-axis drag capture with its own physics, run each physics step: the finger's
/// speed drives a velocity that loses `damping` of itself per step, a snap target pulls
/// the content `snapForce` of the remaining distance per step, and outside `minRange` …
/// `maxRange` the content always moves back in (a fast arrival bounces back). Drag events
/// are ignored while the UI manager's input is disabled; only the pointer that began the
/// drag moves the content. Times are the physics-step clock; finger positions are in
/// canvas units.
class ScrollingDragInputCapture : public ZorvoBehaviour,
                                  public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler {
 public:
  /// The content moved along the axis.
  engine::Ref<engine::RectTransform> scrollingPoint;
  float dragSpeedFactor = 1;
  float damping = 0.5f;
  float edgeBumpDamping = 0.5f;
  float edgeFixVelocityFactor = 0.2f;
  float minRange = 0;
  float maxRange = 0;
  /// The scroll value to snap to; negative infinity for none.
  float snapTo = -std::numeric_limits<float>::infinity();
  float snapForce = 0.1f;
  /// Physics-clock time of the last drag event, enable or disable.
  float lastInteractionTime = 0;
  bool isDragging = false;
  /// Kept for layout data; not read.
  float clickDeltaSqr = 4;
  /// Screen pixels to canvas units, set at creation.
  float positionScalingFactor = 1;

  /// True while a snap target is set.
  bool isSnapped() const { return snapTo != -std::numeric_limits<float>::infinity(); }
  /// The velocity in canvas units per physics step.
  float Velocity() const { return velocity; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  /// Puts the content's axis position to `scrollValue`.
  virtual void SetScrollingPoint(float scrollValue);
  /// The axis value of a position.
  virtual float GetPosition(engine::Vector2 position) = 0;
  /// The position with its axis value replaced.
  virtual engine::Vector2 SetPosition(engine::Vector2 position, float value) = 0;

  /// Takes the screen-to-canvas factor.
  void OnCreate() override;
  /// Returns the content to 0.
  void OnEnable() override;
  /// Drops the snap target.
  void OnDisable() override;
  /// One step of the drag physics.
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// True while the UI manager's input is disabled.
  static bool InputDisabled();
  static float Now();

  int touchId = 0;
  float velocity = 0;
  float currentPosition = 0;
  float lastPosition = 0;
  float currentPositionTime = 0;
  float lastPositionTime = 0;
};

/// A drag capture along x.
class HorizontalScrollingDragInputCapture : public ScrollingDragInputCapture {
 public:
  float GetPosition(engine::Vector2 position) override { return position.x; }
  engine::Vector2 SetPosition(engine::Vector2 position, float value) override { return {value, position.y}; }
};

/// A drag capture along y.
class VerticalScrollingDragInputCapture : public ScrollingDragInputCapture {
 public:
  float GetPosition(engine::Vector2 position) override { return position.y; }
  engine::Vector2 SetPosition(engine::Vector2 position, float value) override { return {position.x, value}; }
};

}  // namespace Zorvo
