#pragma once

#include "engine/core/Component.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// The one way framework and game code change the engine's time scale: at once, or by a
/// transition that covers a fixed fraction of the remaining difference in each physics
/// step. Every change also rescales the physics step length, so physics keeps the same
/// number of steps per real second in slow motion. The component is enabled exactly
/// while a transition runs. Main thread only.
class TimeManager : public engine::Component {
 public:
  /// The manager of the running scene, set when it is created.
  static engine::PerWorldRef<TimeManager> instance;
  /// Seconds of game time per physics step at time scale 1: 0.02 until a manager is
  /// created, then the engine's step length at that moment.
  static engine::PerWorld<float> defaultFixedDeltaTime;

  /// The scale the manager moves towards.
  float desiredTimeScale = 1;
  /// Fraction of the remaining difference covered in each physics step (0 never moves).
  float timeScaleLerpAmount = 0;

  /// Sets the scale at once and stops any transition (disables the component). Nothing
  /// when no manager exists or this one is no longer alive.
  virtual void SetTimeScale(float timeScale);
  /// Starts a transition towards the scale (enables the component), with the same guard.
  virtual void SetTargetTimeScale(float timeScale);
  /// Called when the scale came within 0.001 of the target and snapped to it: ends the
  /// transition (disables the component).
  virtual void TimeScaleReached();

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// The engine's time scale becomes `timeScale`; above 0 the physics step length becomes
  /// defaultFixedDeltaTime × timeScale, at 0 or below it keeps its value.
  static void _SetTimeScale(float timeScale);
  /// True when a manager exists and this one is alive.
  bool CanChange() const;
};

}  // namespace Zorvo
