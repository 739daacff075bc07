#pragma once

#include <cstdint>
#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

/// Small components that start the animator on their own object in a particular way
/// each time they are enabled. Each takes the animator of its object when it is created,
/// unless the data named one; without an animator an enabling logs an error.

/// Holds the animator back for `delay` seconds of game time after each enabling, then
/// plays layer 0's current state from its start (so it waits forever at time scale 0).
class DelayAnimationStartTime : public ZorvoBehaviour {
 public:
  /// Seconds of game time.
  float delay = 0;
  engine::Ref<engine::Animator> animatorComponent;

  void OnCreate() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::RoutineHandle pending_;
};

/// Plays layer 0's current state from `timelinePercent` of its cycle when enabled.
class StartFromTime : public ZorvoBehaviour {
 public:
  /// 0 (start) to 1 (end of one cycle).
  float timelinePercent = 0;
  engine::Ref<engine::Animator> animatorComponent;

  void OnCreate() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Plays layer 0's current state from a uniformly random point of its cycle when
/// enabled, so identical animations run out of step.
class StartFromRandomTime : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Animator> animatorComponent;

  void OnCreate() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Sets an integer parameter of the animator when enabled.
class SetAnimatorIntParameter : public ZorvoBehaviour {
 public:
  std::string parameterName;
  int valueToSet = 0;
  /// The name's hash, computed when the component is created.
  int32_t parameterHash = 0;
  engine::Ref<engine::Animator> animatorComponent;

  void OnCreate() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A marker component of animator set-ups; it has no fields or behaviour.
class AnimationControllerToolbox : public ZorvoBehaviour {};

}  // namespace Zorvo
