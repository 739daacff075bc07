#pragma once

#include <optional>
#include <vector>

#include "engine/core/PerWorld.h"
#include "gameplay/time/TimeManager.h"

namespace Zorvo {

/// A time manager with prioritised, timed layers (a short slow-motion burst over a
/// longer one): in each physics step the highest live layer sets the target, else the
/// base scale; layers never blend. Its scene object is active while a layer is live or a
/// transition runs. Layer times are real (unscaled) seconds since start-up.
class LayeredTimeManager : public TimeManager {
 public:
  /// One layer's request.
  struct TimeLayer {
    /// The layer's target scale.
    float desiredTimeScale = 1;
    /// Real seconds since start-up after which the layer is no longer live; 0 = expired.
    float expirationTime = 0;
    /// Live until the scale has reached its target, whatever its expiration time.
    bool activeUntilDesiredValue = false;
    void Fields(engine::FieldVisitor& v);
  };

  /// The layered manager of the running scene, set when it is created.
  static engine::PerWorldRef<LayeredTimeManager> instance;

  /// The scale used while no layer is live.
  float baseTimeScale = 1;
  /// Index = priority: the highest live index wins.
  std::vector<TimeLayer> layers;
  /// The index of the layer that set the target in the last physics step, if any.
  std::optional<std::size_t> activeLayer;

  /// Sets the scale and the base at once, stops every layer and deactivates the object.
  void SetTimeScale(float timeScale) override;
  /// Sets the scale at once, has layer `layerIndex` hold it (see the layered
  /// SetTargetTimeScale) and stops every higher layer.
  void SetTimeScale(float timeScale, float duration, int layerIndex);
  /// Sets the base scale and activates the object.
  void SetTargetTimeScale(float timeScale) override;
  /// Layer `layerIndex` targets `timeScale` for `duration` real seconds, or until the
  /// scale reaches it when `duration` is -1; activates the object. IndexOutOfRangeError
  /// for an index outside `layers`.
  virtual void SetTargetTimeScale(float timeScale, float duration, int layerIndex);
  /// With no live layer the object is deactivated; an until-reached layer drops out.
  void TimeScaleReached() override;

  /// The layer that set the target in the last physics step, or nullptr (transient).
  const TimeLayer* ActiveLayer() const;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool CanChangeLayers() const;
  TimeLayer& Layer(int layerIndex);
  void StopLayers(int fromIndex);
};

}  // namespace Zorvo
