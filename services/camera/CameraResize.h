#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {

/// Fits the orthographic camera on its object to the screen from a design resolution
/// when it starts: the design height (or width) stays visible, a screen wider than the
/// design never shows less than the design height unless `allowToZoomIn`; the fitted
/// size is the reference of every zoom. It also scales the UI's drag threshold to the
/// screen's resolution. A design height or width of 0 is logged and nothing is fitted.
class CameraResize : public ZorvoBehaviour {
 public:
  float designAspectHeight = 0;
  float designAspectWidth = 0;
  /// Fit the design height (true) or the design width (false).
  bool stretchToFitDesignHeight = true;
  /// Allow a size below the design height when fitting the width.
  bool allowToZoomIn = false;
  /// The camera's orthographic size as placed in the scene.
  float designHeight = 0;
  /// designHeight × designAspect.
  float designWidth = 0;
  /// Scale the drag threshold by the pixel width (true) or height (false).
  bool horizontalDragResolution = true;
  /// Drag threshold in pixels at the design resolution.
  int defaultDragThreshold = 5;
  /// Exponent of the resolution ratio.
  float dragThresholdScaleFactor = 1.5f;

  /// The fitted orthographic size (world units); 0 until a camera was fitted.
  static engine::PerWorld<float> desiredSize;
  /// designAspectWidth / designAspectHeight of the last fit.
  static engine::PerWorld<float> designAspect;
  static engine::PerWorld<float> inverseDesignAspect;

  /// The drag threshold for a screen of `pixels` along the chosen side (whole pixels,
  /// towards zero).
  int DragThresholdFor(float pixels) const;

  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
