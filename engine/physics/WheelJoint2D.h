#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

/// A wheel: joins its object's body to `connectedBody` (the wheel), which turns freely
/// about `connectedAnchor` and slides on a sprung axis through `anchor`. With the motor
/// on it drives the wheel at `motorSpeed` (degrees per second) with at most
/// `maxMotorTorque`. Needs a Rigidbody2D on its object; without one (or without a
/// connected body) no joint exists until both are there.
class WheelJoint2D : public Component {
 public:
  /// The joint's point in the own body's local space.
  Vector2 anchor;
  /// The joint's point in the connected body's local space.
  Vector2 connectedAnchor;
  /// The suspension's axis, degrees from the own body's x axis.
  float suspensionAngle = 90;
  float suspensionFrequency = 2;
  float suspensionDampingRatio = 0.7f;

  Ref<Rigidbody2D> connectedBody() const { return connectedBody_; }
  void SetConnectedBody(Ref<Rigidbody2D> body);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  float motorSpeed() const { return motorSpeed_; }
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void SetMaxMotorTorque(float torque);
  /// True while the joint exists in the physics world.
  bool isActive() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  Ref<Rigidbody2D> connectedBody_;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
  int32_t entry_ = -1;
};

}  // namespace engine
