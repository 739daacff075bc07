// PhysicsUtils: layer masks to numbers, explosion impulses with their falloff, wheel motors.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "services/physics/PhysicsUtils.h"
#include "tests/support/TestWorld.h"

using engine::Rigidbody2D;
using engine::Vector2;
using testing_support::TestWorld;
using Zorvo::PhysicsUtils;

namespace {

// A mask with several layers gives only its highest one: (1 << 8) | 4 gives 8. An empty mask gives
// 0, just like layer 0 alone, and so do negative masks, whose top bit is set.
TEST(PhysicsUtils, ToNumberIsTheHighestSetBit) {
  struct Case {
    int32_t mask;
    int number;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {1 << 8, 8}, {(1 << 8) | 4, 8}, {1 << 30, 30}, {INT32_MIN, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(PhysicsUtils::ToNumber(c.mask), c.number) << c.mask;
}

TEST(PhysicsUtils, ExplosionsPushAwayWithQuadraticFalloffAndNothingBeyondTheRadius) {
  TestWorld t(50);
  t.world().physics().SetGravity({0, 0});
  auto o = t.Make("Crate");
  o->transform().SetPosition({3, 4, 0});
  auto& body = o->AddComponent<Rigidbody2D>();
  o->AddComponent<engine::CircleCollider2D>();
  body.SetMass(2);
  // Distance 5 of radius 10: f = 1 - 25/100 = 0.75.
  EXPECT_FLOAT_EQ(PhysicsUtils::AddExplosionForce(body, 8, {0, 0}, 10), 6);
  // The direction from the centre is (3, 4) / 5 = (0.6, 0.8), and the impulse of 6 is divided by
  // the mass of 2, giving (1.8, 2.4). No step has run, so the velocity changes within the call.
  EXPECT_NEAR(body.velocity.x, 6 * 0.6f / 2, 1e-4f);
  EXPECT_NEAR(body.velocity.y, 6 * 0.8f / 2, 1e-4f);
  body.velocity = {};
  // At distance 5 of radius 5 the falloff is 1 - 25/25 = 0, so the edge itself already gives no
  // push.
  EXPECT_EQ(PhysicsUtils::AddExplosionForce(body, 8, {0, 0}, 5), 0);  // at the radius
  EXPECT_EQ(PhysicsUtils::AddExplosionForce(body, 8, {0, 0}, 4), 0);  // beyond it
  EXPECT_EQ(body.velocity, Vector2(0, 0));
}

TEST(PhysicsUtils, MotorsStartBrakeAndFlip) {
  TestWorld t(50);
  t.world().physics().SetGravity({0, 0});
  auto car = t.Make("Car");
  car->AddComponent<Rigidbody2D>();
  car->AddComponent<engine::CircleCollider2D>();
  auto wheelObject = t.Make("Wheel");
  wheelObject->transform().SetPosition({0, -1, 0});
  auto& wheelBody = wheelObject->AddComponent<Rigidbody2D>();
  wheelObject->AddComponent<engine::CircleCollider2D>();
  // The wheel starts locked to show that StartMotor releases the connected body as well as
  // switching the motor on; a frozen wheel could not turn.
  wheelBody.SetFreezeRotation(true);
  auto& joint = car->AddComponent<engine::WheelJoint2D>();
  joint.SetConnectedBody(engine::Ref<Rigidbody2D>(&wheelBody));
  joint.SetMotorSpeed(200);
  joint.SetMaxMotorTorque(50);
  PhysicsUtils::StartMotor(joint);
  EXPECT_TRUE(joint.useMotor());
  EXPECT_FALSE(wheelBody.freezeRotation());
  t.Step(10);
  EXPECT_GT(wheelBody.angularVelocity, 10);
  // Only the sign of the speed changes; the torque limit is kept.
  PhysicsUtils::FlipMotorDirection(joint);
  EXPECT_EQ(joint.motorSpeed(), -200);
  EXPECT_EQ(joint.maxMotorTorque(), 50);
  // Braking acts on the wheel body directly, with no step in between: spin and velocity drop to
  // zero and the rotation is frozen again until the next StartMotor.
  PhysicsUtils::BrakeMotor(joint);
  EXPECT_FALSE(joint.useMotor());
  EXPECT_EQ(wheelBody.angularVelocity, 0);
  EXPECT_EQ(wheelBody.velocity, Vector2(0, 0));
  EXPECT_TRUE(wheelBody.freezeRotation());
}

}  // namespace
