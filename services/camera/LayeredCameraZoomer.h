#pragma once

#include <vector>

#include "services/camera/CameraZoomer.h"

namespace Zorvo {

/// A zoomer with prioritised zoom layers over a base zoom: each frame the layer in force
/// is the one with the highest index that is held until its value is reached or whose
/// expiry (real time) is still ahead; without one the base zoom and looseness rule. A
/// layer index outside `layers` is logged and ignored.
class LayeredCameraZoomer : public CameraZoomer {
 public:
  /// A zoom wanted for a while, or until it is reached.
  struct ZoomLayer {
    float desiredZoom = 1;
    float snapLooseness = 0.15f;
    /// Real seconds since start-up at which the layer ends.
    float expirationTime = 0;
    /// In force until its zoom is reached.
    bool activeUntilDesiredValue = false;
    void Fields(engine::FieldVisitor& v) {
      v("desiredZoom", desiredZoom);
      v("snapLooseness", snapLooseness);
      v("expirationTime", expirationTime);
      v("activeUntilDesiredValue", activeUntilDesiredValue);
    }
  };

  float baseSnapLooseness = 0.15f;
  float baseZoom = 1;
  /// A higher index has priority.
  std::vector<ZoomLayer> layers;
  /// The looseness the data gave, taken when created.
  float originalSnapLooseness = 0.15f;
  /// The index of the layer in force, or -1.
  int activeLayer = -1;

  /// The base zoom at once; every layer ends and the component is disabled.
  void SetZoom(float zoom) override;
  /// The zoom at once, then held by layer `layerIndex` (see SetTargetZoom); the layers
  /// above it end.
  void SetZoom(float zoom, float duration, int layerIndex);
  /// Eases the base zoom towards `zoom` with the original looseness.
  void SetTargetZoom(float zoom) override;
  /// Eases the base zoom towards `zoom` with `snapLooseness`.
  void SetTargetZoom(float zoom, float snapLooseness);
  /// Layer `layerIndex` wants `zoom` with the base looseness, for `duration` real
  /// seconds, or until reached when duration is -1.
  void SetTargetZoom(float zoom, float duration, int layerIndex);
  /// The same with a looseness of its own (-1: the base looseness).
  void SetTargetZoom(float zoom, float snapLooseness, float duration, int layerIndex);
  /// SetZoom(baseZoom).
  void JumpToTargetZoom() override;
  /// Ends every layer from `fromIndex` up.
  void StopLayers(int fromIndex);

  void OnCreate() override;
  void OnLateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool IsLayer(int layerIndex, const char* operation) const;
};

}  // namespace Zorvo
