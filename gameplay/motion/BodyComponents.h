#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"

namespace Zorvo {

/// The settings of a 2D rigid body as a plain record: copied from a body, written back
/// to one (the frozen rotation set or cleared, the body's other settings kept).
struct RigidBodyConfig {
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool fixedAngle = false;
  bool isKinematic = false;

  RigidBodyConfig() = default;
  /// Copies the body's mass, drags, gravity scale, frozen rotation and kinematic flag.
  explicit RigidBodyConfig(const engine::Rigidbody2D& body);
  /// Writes them back in that order.
  void Configure(engine::Rigidbody2D& body) const;
  void Fields(engine::FieldVisitor& v);
};

/// Eases its sibling body's horizontal velocity towards `velocity` by `lerp`, at most
/// once per `interval` of game time, in the physics step.
class BodyHorizontalVelocityFixer : public engine::Component {
 public:
  float velocity = 0;
  float interval = 0;
  float lerp = 0;
  float nextUpdate = 0;
  engine::Ref<engine::Rigidbody2D> body;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// As BodyHorizontalVelocityFixer, on both axes towards a 2D velocity.
class BodyVelocityFixer : public engine::Component {
 public:
  engine::Vector2 velocity;
  float interval = 0;
  float lerp = 0;
  float nextUpdate = 0;
  engine::Ref<engine::Rigidbody2D> body;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Sets its sibling body's velocity each time it is enabled.
class BodyVelocitySetter : public engine::Component {
 public:
  engine::Vector2 velocity;

  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Turns its sibling body by `speed` degrees per second of frame time, as a physics move.
class BodyRotator2D : public engine::Component {
 public:
  float speed = 0;
  engine::Ref<engine::Rigidbody2D> body;

  void OnCreate() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Faces its object the way a body moves: local scale x becomes 1 moving right and −1
/// otherwise, once the squared speed reaches the threshold.
class FlipToFaceVelocity : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Rigidbody2D> rigidbodyToTrack;
  float minSquaredVelocityToChange = 0.5f;

  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Holds its object at its local position at creation, with its body stopped, each frame.
class PositionFixer2D : public ZorvoBehaviour {
 public:
  engine::Vector3 position;
  engine::Ref<engine::Rigidbody2D> body;

  void OnCreate() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Keeps its sibling body's rotation within [minAngle, maxAngle] in each physics step.
class RotationLimiter : public ZorvoBehaviour {
 public:
  float minAngle = 0;
  float maxAngle = 0;
  engine::Ref<engine::Rigidbody2D> body;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Gives its sibling circle collider a random radius in [minRadius, maxRadius] at
/// creation, kept as `baseRadius` for later scaling.
class RandomCircleCollider : public engine::Component {
 public:
  float minRadius = 0;
  float maxRadius = 0;
  float baseRadius = 0;
  engine::Ref<engine::CircleCollider2D> colliderComponent;

  /// The radius becomes baseRadius × scale.
  void SetScale(float scale);
  /// The radius becomes `radius`.
  void SetRadius(float radius);

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Turns a tracked body towards its direction of travel in each physics step and once
/// when enabled, optionally within limits, flipping a sprite for leftward travel.
class RotateByVelocity : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Rigidbody2D> rigidbodyToTrack;
  float lerpAmount = 0;
  bool rotateIfZeroHorizontalSpeed = false;
  float minSquareMagnitudeToRotate = 1;
  bool normalizeToPositiveXVelocity = false;
  bool setRotationOnce = false;
  bool limitRotation = false;
  float minAngle = 0;
  float maxAngle = 0;
  bool flipGraphics = false;
  engine::Ref<engine::SpriteRenderer> graphics;
  float desiredAngle = 0;

  /// The angle of a velocity in degrees, in (−180, 180].
  virtual float GetAngleByVelocity(engine::Vector2 bodyVelocity);
  /// One turn (see the class comment).
  void Turn();

  void OnEnable() override;
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
