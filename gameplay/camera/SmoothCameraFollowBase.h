#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "gameplay/camera/ICameraFollow.h"

namespace Zorvo {

/// Base of the camera follows: a component on the camera that eases the camera towards
/// a target position once per frame, after all per-frame steps, by a critically damped
/// step on real time (so the camera moves on while the game is paused), snaps it onto
/// the target when close, and tells when the target is reached. Each variant only says
/// what the target position is. Main thread only.
class SmoothCameraFollowBase : public ZorvoBehaviour, public ICameraFollow {
 public:
  /// Smooth time of the damped approach, in real seconds.
  float snapLooseness = 0.15f;
  /// Squared distance at or below which the target counts as reached.
  float reachTargetEventPrecision = 0.001f;
  /// Squared distance at or below which the camera is put exactly on the target.
  float snapToTargetPrecision = 0.001f;
  /// Added to the target; its z becomes the camera's own z when the follow is created.
  engine::Vector3 offset;
  /// Velocity of the damped approach, carried from frame to frame (world units per second).
  engine::Vector3 velocity;
  /// The target was reached and nothing has changed since.
  bool hasReachedTarget = false;
  /// The camera on the same object, taken when created.
  engine::Ref<engine::Camera> cameraComponent;

  /// Raised when any follow reaches its target, once per arrival. Subscribers keep the
  /// subscription; it ends with them. Emptied for every new world.
  static engine::Event<>& OnReachedTarget();

  /// Follows `newTarget`; the target counts as not reached.
  void SetTarget(engine::Ref<engine::Transform> newTarget) final;
  /// Follows `newTarget` and puts the camera on the target position at once (no notice).
  void JumpToTarget(engine::Ref<engine::Transform> newTarget) override;
  /// Takes the present target again (nothing in the base).
  virtual void InitWithCurrentTarget() {}
  /// The position the camera eases towards (world).
  virtual engine::Vector3 GetTarget() = 0;
  /// True when there is something to follow.
  virtual bool HasTarget() = 0;
  engine::Vector3 CameraVelocity() const { return velocity; }

  void OnCreate() override;
  void OnLateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  virtual void _SetTarget(engine::Ref<engine::Transform> newTarget) = 0;
  /// One damped step of the camera towards `goal` with `smoothTime` real seconds.
  void DampTowards(engine::Vector3 goal, float smoothTime);
  /// The lead of a body's velocity: x by factor.x, y by factor.y when rising, factor.z
  /// when falling.
  static engine::Vector3 VelocityLead(engine::Vector2 velocity, engine::Vector3 factor);
};

}  // namespace Zorvo
