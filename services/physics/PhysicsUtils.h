#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace Zorvo {

/// Helpers over the engine's 2D physics: layer masks, explosions and wheel motors.
class PhysicsUtils {
 public:
  /// The index of the highest set bit of a layer mask (a one-layer mask's layer); 0 for
  /// masks 0 and 1 and for masks with the sign bit set.
  static int ToNumber(int32_t mask);
  /// An impulse away from the explosion of size f × explosionForce, f = 1 − d²/radius²
  /// for the body at distance d; nothing at or beyond the radius. Returns the impulse's size.
  static float AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, engine::Vector2 explosionPosition,
                                 float explosionRadius);
  /// Turns the motor on and lets the connected body turn.
  static void StartMotor(engine::WheelJoint2D& wheel);
  /// Turns the motor off, stops the connected body and freezes its rotation.
  static void BrakeMotor(engine::WheelJoint2D& wheel);
  /// Negates the motor speed, keeping the maximum torque.
  static void FlipMotorDirection(engine::WheelJoint2D& wheel);
};

}  // namespace Zorvo
