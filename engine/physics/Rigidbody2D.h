#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// A 2D rigid body of the world's physics (over Box2D): dynamic, kinematic or static.
/// Its object's transform follows the body after each physics step; a transform moved by
/// code (or a velocity written by code) is given to the body before the next step. The
/// colliders of its object and of descendants without a nearer body are its shapes.
///
/// `velocity` and `angularVelocity` are plain fields: read them after a step, write them
/// at any time and the next step starts from them. A static body keeps whatever they hold
/// and never moves by them. Setters of the other properties act at once; inside a contact
/// notice they act too (the step itself is over by then).
///
/// `simulated` false keeps the body out of the simulation altogether: no contacts, no
/// moves, and its fields stay as code sets them.
class Rigidbody2D : public Component {
 public:
  /// World units per second.
  Vector2 velocity;
  /// Degrees per second, counter-clockwise.
  float angularVelocity = 0;

  RigidbodyType2D bodyType() const { return bodyType_; }
  /// Changes the kind of body; contacts of the body start again.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  /// Kinematic when true, dynamic when false.
  void SetIsKinematic(bool kinematic);
  /// Mass in kilograms (positive); the shapes' inertia is scaled to it.
  float mass() const { return mass_; }
  /// std::invalid_argument unless mass > 0.
  void SetMass(float mass);
  /// Linear damping per second (0 or more).
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// The share of the world's gravity acting on the body.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// True when the body never rotates.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool frozen);
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  /// The body's position and rotation as the physics sees them (world units, degrees).
  Vector2 position() const;
  float rotation() const;
  /// Moves a kinematic body to `position` over the next step (its velocity for that step
  /// is what reaches it); other bodies are placed there at once.
  void MovePosition(Vector2 position);
  /// Turns the body to `degrees` over the next step, like MovePosition.
  void MoveRotation(float degrees);
  /// A force (or an impulse) at the centre of mass.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// A force (or an impulse) at a world point, which also turns the body.
  void AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode = ForceMode2D::Force);
  /// A torque in newton-metres (or an angular impulse).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// The velocity of a world point fixed to the body.
  Vector2 GetPointVelocity(Vector2 point) const;
  /// True while Box2D lets the body rest.
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  int32_t entry_ = -1;  // its place in the physics world's body table, -1 when not in it
};

}  // namespace engine
