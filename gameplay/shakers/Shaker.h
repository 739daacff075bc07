#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector.h"

namespace Zorvo {

/// Jitters scene objects (as a rule the camera) by a smooth noise offset, with a fixed
/// strength, for as long as it is enabled; on real time, so it goes on while the game is
/// paused. Whatever else moves the objects during a frame is kept: the last offset is
/// taken off before the next is put on, and switching the shaker off takes it off.
class Shaker : public engine::Component {
 public:
  /// One object moved by the shaker.
  struct ShakedObject {
    engine::Ref<engine::Transform> transform;
    /// Per-axis multiplier of the offset.
    engine::Vector2 shakeFactor{1, 1};
    /// The object's position without the shake, rebuilt every frame (not stored).
    engine::Vector3 originalPosition;
    void Fields(engine::FieldVisitor& v);
  };

  /// Noise units travelled per real second; also scales the random start in the noise.
  float jitter = 1;
  /// Amplitude: each axis of the offset lies within ±shakeAmount / 2.
  float shakeAmount = 1;
  /// The objects moved; the shaker's own transform when left empty.
  std::vector<ShakedObject> shakedObjects;
  /// The offset applied in the last frame (z always 0).
  engine::Vector3 offset;
  /// The latest noise samples, about 0 to 1.
  float noiseX = 0;
  float noiseY = 0;
  /// Where this shaker starts in the noise, drawn when it is created.
  engine::Vector2 noiseSample;

  /// Draws the start in the noise; with no objects listed, shakes its own transform.
  void OnCreate() override;
  /// Starts from no offset.
  void OnEnable() override;
  /// Takes the last offset off every object (x and y; z is kept).
  void OnDisable() override;
  /// One shake step, after every other per-frame step has moved the objects.
  void OnLateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// One shake step at the current shakeAmount, on real time since start-up.
  void ShakeStep();

 private:
  void Apply(engine::Vector3 applied, engine::Vector3 removed);
};

}  // namespace Zorvo
