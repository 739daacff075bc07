/*
 * Eases an orthographic camera towards a target zoom, measured against the size CameraResize
 * fitted. Reads and writes of the zoom pass through HasReference, which guards the division by
 * that size. The enabled state doubles as the "still moving" flag: a new target switches it on,
 * and arrival in OnLateUpdate switches it off.
 */
#include "services/camera/CameraZoomer.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Noise.h"
#include "engine/time/Time.h"
#include "services/camera/CameraResize.h"

namespace Zorvo {

namespace {
constexpr float kZoomPrecision = 0.001f;
}

void CameraZoomer::OnCreate() { cameraComponent = GetComponent<engine::Camera>(); }

bool CameraZoomer::HasReference() {
  if (CameraResize::desiredSize > 0 && cameraComponent) return true;
  // The zoom may be read every frame, so the flag keeps one missing reference from filling the
  // log.
  if (!reportedNoReference_) {
    engine::Log::Error(std::string("CameraZoomer on \"") + sceneObject().Path() +
                       (cameraComponent ? "\": the camera was not fitted yet (no CameraResize has started)"
                                        : "\": no camera on its object"));
    reportedNoReference_ = true;
  }
  return false;
}

float CameraZoomer::CurrentZoom() {
  if (!HasReference()) return 1;
  return cameraComponent->orthographicSize / CameraResize::desiredSize;
}

void CameraZoomer::SetCurrentZoom(float zoom) {
  if (HasReference()) cameraComponent->orthographicSize = CameraResize::desiredSize * zoom;
}

void CameraZoomer::SetZoom(float zoom) {
  SetCurrentZoom(zoom);
  desiredZoom = zoom;
}

void CameraZoomer::SetTargetZoom(float zoom) {
  // Compares with the previous target, so it must run before the assignment. Repeating the current
  // target leaves the enabled state as it is.
  if (std::fabs(desiredZoom - zoom) > kZoomPrecision) SetEnabled(true);
  desiredZoom = zoom;
}

void CameraZoomer::JumpToTargetZoom() {
  SetCurrentZoom(desiredZoom);
  SetEnabled(false);
}

void CameraZoomer::OnStart() { SetEnabled(std::fabs(desiredZoom - CurrentZoom()) > kZoomPrecision); }

bool CameraZoomer::StepTowardsDesiredZoom(float smoothTime) {
  // SmoothDamp carries its speed between frames in velocity, so a target changed midway bends the
  // motion instead of restarting it. The infinite limit leaves the speed uncapped.
  const float zoom =
      engine::SmoothDamp(CurrentZoom(), desiredZoom, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                         static_cast<float>(engine::Time::unscaledDeltaTime()));
  SetCurrentZoom(zoom);
  // The value is not snapped onto the target.
  return std::fabs(zoom - desiredZoom) <= kZoomPrecision;
}

void CameraZoomer::OnLateUpdate() {
  if (StepTowardsDesiredZoom(snapLooseness)) SetEnabled(false);
}

void CameraZoomer::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("snapLooseness", snapLooseness);
  v("desiredZoom", desiredZoom);
}

ENGINE_REGISTER_TYPE(CameraZoomer, "Zorvo.CameraZoomer");

}  // namespace Zorvo
