#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/render/Camera.h"

namespace Zorvo {

/// Zooms the camera on its object relative to the fitted size (CameraResize::desiredSize):
/// zoom 1 is the fitted size, 2 shows twice as much of the world. While enabled it eases
/// the zoom towards `desiredZoom` once per frame, after the frame's updates, on real time
/// (so it zooms while the game is paused), and disables itself within 0.001 of it.
/// Before a camera was fitted there is no reference size: the zoom reads 1, writes are
/// ignored and the mistake is logged once.
class CameraZoomer : public ZorvoBehaviour {
 public:
  /// Smoothing time in real seconds.
  float snapLooseness = 0.15f;
  float desiredZoom = 1;
  /// The smoothing velocity (zoom per second).
  float velocity = 0;
  /// The camera on the same object, found when created.
  engine::Ref<engine::Camera> cameraComponent;

  /// The camera's orthographic size over the fitted size.
  float CurrentZoom();
  /// Sets the camera's orthographic size to the fitted size × zoom.
  void SetCurrentZoom(float zoom);

  /// Zooms to `zoom` at once.
  virtual void SetZoom(float zoom);
  /// Eases towards `zoom`; the component is enabled when it differs by more than 0.001.
  virtual void SetTargetZoom(float zoom);
  /// Puts the zoom on its target at once and disables the component.
  virtual void JumpToTargetZoom();

  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// One smoothing step of the zoom towards `desiredZoom` over `smoothTime` real seconds;
  /// true when it came within 0.001 of it.
  bool StepTowardsDesiredZoom(float smoothTime);
  /// True when a fitted size exists; logs once when not.
  bool HasReference();

 private:
  bool reportedNoReference_ = false;
};

}  // namespace Zorvo
