/*
 * Offers stateless helpers that act directly on the body or wheel joint passed in.
 */
#include "services/physics/PhysicsUtils.h"

namespace Zorvo {

int PhysicsUtils::ToNumber(int32_t mask) {
  int shifts = 0;
  // Mask 8 takes three shifts to reach 1, giving 3; mask 12 also gives 3, as its lower bit is
  // shifted out.
  while (mask > 1) {
    mask >>= 1;
    ++shifts;
  }
  return shifts;
}

float PhysicsUtils::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                      engine::Vector2 explosionPosition, float explosionRadius) {
  const engine::Vector2 d = body.position() - explosionPosition;
  const float f = 1 - d.SqrMagnitude() / (explosionRadius * explosionRadius);
  // The negated test also catches NaN, which a zero radius at zero distance produces.
  if (!(f > 0)) return 0;
  body.AddForce(d.Normalized() * (f * explosionForce), engine::ForceMode2D::Impulse);
  return f * explosionForce;
}

void PhysicsUtils::StartMotor(engine::WheelJoint2D& wheel) {
  wheel.SetUseMotor(true);
  // Without a connected body only the motor switch changes.
  if (engine::Rigidbody2D* b = wheel.connectedBody().Get()) b->SetFreezeRotation(false);
}

void PhysicsUtils::BrakeMotor(engine::WheelJoint2D& wheel) {
  wheel.SetUseMotor(false);
  if (engine::Rigidbody2D* b = wheel.connectedBody().Get()) {
    b->velocity = {};
    b->angularVelocity = 0;
    b->SetFreezeRotation(true);
  }
}

void PhysicsUtils::FlipMotorDirection(engine::WheelJoint2D& wheel) { wheel.SetMotorSpeed(-wheel.motorSpeed()); }

}  // namespace Zorvo
