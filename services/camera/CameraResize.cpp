/*
 * Computes the orthographic size that fits the design resolution to the current screen, once at
 * start, and applies it to the camera. The result is published in the per-world desiredSize, which
 * CameraZoomer multiplies by its zoom. The same start step scales the drag threshold of the UI.
 */
#include "services/camera/CameraResize.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"

namespace Zorvo {

engine::PerWorld<float> CameraResize::desiredSize{0};
engine::PerWorld<float> CameraResize::designAspect{0};
engine::PerWorld<float> CameraResize::inverseDesignAspect{0};

int CameraResize::DragThresholdFor(float pixels) const {
  const float design = horizontalDragResolution ? designAspectWidth : designAspectHeight;
  const float ratio = pixels / design;
  // With a design side of 540, 1080 pixels give a ratio of 2; at exponent 1.5 and a default of 5
  // that is 2.83 × 5 = 14.1, cut to 14.
  return static_cast<int>(std::pow(ratio, dragThresholdScaleFactor) * static_cast<float>(defaultDragThreshold));
}

void CameraResize::OnStart() {
  engine::Ref<engine::Camera> camera = GetComponent<engine::Camera>();
  // Both sides must be above 0 because each serves as a divisor below; returning here also leaves
  // the drag threshold unchanged.
  if (!camera || designAspectHeight <= 0 || designAspectWidth <= 0) {
    engine::Log::Error(
        "CameraResize on \"" + sceneObject().Path() +
        (camera ? "\": the design resolution needs a width and a height above 0" : "\": no camera on its object"));
    return;
  }
  designAspect = designAspectWidth / designAspectHeight;
  inverseDesignAspect = 1 / designAspect;
  designHeight = camera->orthographicSize;
  designWidth = designHeight * designAspect;
  // Fitting the width with design height 5 and aspect 0.5 gives width 2.5. A screen aspect of 0.4
  // needs size 6.25; an aspect of 0.625 needs 4, which the next line raises to 5 unless zooming in
  // is allowed.
  desiredSize = stretchToFitDesignHeight ? designHeight : designWidth / camera->aspect();
  if (desiredSize < designHeight && !allowToZoomIn) desiredSize = designHeight;
  camera->orthographicSize = desiredSize;

  const float pixels =
      static_cast<float>(horizontalDragResolution ? engine::Screen::width() : engine::Screen::height());
  if (auto events = engine::EventSystem::existing()) events->pixelDragThreshold = DragThresholdFor(pixels);
}

void CameraResize::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("designAspectHeight", designAspectHeight);
  v("designAspectWidth", designAspectWidth);
  v("stretchToFitDesignHeight", stretchToFitDesignHeight);
  v("allowToZoomIn", allowToZoomIn);
  v("horizontalDragResolution", horizontalDragResolution);
  v("defaultDragThreshold", defaultDragThreshold);
  v("dragThresholdScaleFactor", dragThresholdScaleFactor);
}

ENGINE_REGISTER_TYPE(CameraResize, "Zorvo.CameraResize");

}  // namespace Zorvo
