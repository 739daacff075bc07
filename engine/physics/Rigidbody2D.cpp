/*
 * Connects the component to its slot in the world's body table: enabling takes a slot, disabling
 * gives it back, and calls in between look the slot up afresh. Setters store their field first and
 * then pass the live entry to ApplyBodySettings, so without an entry only the field changes. Moves
 * wait in the entry for the next step, while forces and impulses go straight to the Box2D body.
 * The velocity fields and the entry's last-written copies are shared with the step, so an impulse
 * has to update both.
 */
#include "engine/physics/Rigidbody2D.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

/// The body's entry while it is in the simulation, or nullptr.
BodyEntry* EntryOf(const Rigidbody2D& rb, int32_t entry) {
  if (entry < 0) return nullptr;
  BodyEntry& e = rb.world().physics().impl().bodies[static_cast<std::size_t>(entry)];
  // The pointer leads into a std::vector that can reallocate as it grows, so don't keep it across
  // anything that may add a body.
  return e.live ? &e : nullptr;
}

void Settle(const Rigidbody2D& rb, int32_t entry) {
  if (BodyEntry* e = EntryOf(rb, entry)) rb.world().physics().impl().ApplyBodySettings(*e);
}

// Null both when no entry is live and when a live entry has no Box2D body, so callers need one
// test only.
b2Body* BodyOf(const Rigidbody2D& rb, int32_t entry) {
  BodyEntry* e = EntryOf(rb, entry);
  return e ? e->body : nullptr;
}

}  // namespace

// The mass test is written as a negation so that NaN is refused along with zero and negative
// values. It throws before AddBody, so no slot is taken for a refused body.
void Rigidbody2D::OnEnable() {
  // Data may hold what the setters refuse: such a body stays out of the simulation.
  if (!(mass_ > 0))
    throw std::invalid_argument("Rigidbody2D of \"" + sceneObject().Path() + "\": mass must be positive, got " +
                                std::to_string(mass_));
  entry_ = world().physics().impl().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (entry_ >= 0) world().physics().impl().RemoveBody(entry_);
  // Forgetting the index keeps later calls from reaching a slot that may by then belong to another
  // body.
  entry_ = -1;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  Settle(*this, entry_);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// Throws before the field is touched, so a refused mass leaves the old one in force.
void Rigidbody2D::SetMass(float mass) {
  if (!(mass > 0)) throw std::invalid_argument("Rigidbody2D: mass must be positive, got " + std::to_string(mass));
  mass_ = mass;
  Settle(*this, entry_);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  linearDrag_ = drag;
  Settle(*this, entry_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  Settle(*this, entry_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  Settle(*this, entry_);
}

void Rigidbody2D::SetFreezeRotation(bool frozen) {
  freezeRotation_ = frozen;
  Settle(*this, entry_);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  Settle(*this, entry_);
}

// While a body exists its own pose answers, which can differ from the transform if code has moved
// the transform since the last step.
Vector2 Rigidbody2D::position() const {
  if (b2Body* b = BodyOf(*this, entry_)) return FromB2(b->GetPosition());
  return transform().position().xy();
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = BodyOf(*this, entry_)) return b->GetAngle() * kRadiansToDegrees;
  return transform().rotation();
}

// With no live entry, or for a static body, the transform is moved at once and keeps its z, since
// the target has only x and y. Otherwise the target waits in the entry, and a second call before
// the step replaces the first.
void Rigidbody2D::MovePosition(Vector2 position) {
  BodyEntry* e = EntryOf(*this, entry_);
  if (!e || bodyType_ == RigidbodyType2D::Static) {
    Transform& t = transform();
    t.SetPosition(Vector3(position.x, position.y, t.position().z));
    return;
  }
  e->moveTarget = position;
  e->movePending = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  BodyEntry* e = EntryOf(*this, entry_);
  if (!e || bodyType_ == RigidbodyType2D::Static) {
    transform().SetRotation(degrees);
    return;
  }
  e->rotationTarget = degrees;
  e->rotationPending = true;
}

// Bodies that aren't dynamic ignore the call without an error. An impulse changes the velocity at
// once: with the field at (3, 0), an impulse of (4, 0) on a body of mass 2 gives (5, 0).
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  b2Body* b = BodyOf(*this, entry_);
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->SetLinearVelocity(ToB2(velocity));  // a velocity written since the step counts
  if (mode == ForceMode2D::Impulse) {
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
    velocity = FromB2(b->GetLinearVelocity());
    // Recorded as this world's own write, so that the new value isn't mistaken for a velocity set
    // by code.
    world().physics().impl().bodies[static_cast<std::size_t>(entry_)].lastVelocity = velocity;
  } else {
    // Box2D gathers forces until its next step, so the velocity field doesn't show this one yet.
    b->ApplyForceToCenter(ToB2(force), true);
  }
}

// An impulse off the centre of mass changes both the motion and the spin, so both fields are given
// to the body first and both are read back. The fields hold degrees and Box2D takes radians, hence
// the conversion each way.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
  b2Body* b = BodyOf(*this, entry_);
  if (!b || b->GetType() != b2_dynamicBody) return;
  BodyEntry& e = world().physics().impl().bodies[static_cast<std::size_t>(entry_)];
  b->SetLinearVelocity(ToB2(velocity));
  b->SetAngularVelocity(angularVelocity * kDegreesToRadians);
  if (mode == ForceMode2D::Impulse) {
    b->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    velocity = FromB2(b->GetLinearVelocity());
    angularVelocity = b->GetAngularVelocity() * kRadiansToDegrees;
    e.lastVelocity = velocity;
    e.lastAngularVelocity = angularVelocity;
  } else {
    b->ApplyForce(ToB2(force), ToB2(point), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = BodyOf(*this, entry_);
  if (!b || b->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse) {
    b->SetAngularVelocity(angularVelocity * kDegreesToRadians);
    b->ApplyAngularImpulse(torque, true);
    angularVelocity = b->GetAngularVelocity() * kRadiansToDegrees;
    world().physics().impl().bodies[static_cast<std::size_t>(entry_)].lastAngularVelocity = angularVelocity;
  } else {
    b->ApplyTorque(torque, true);
  }
}

// Adds the turning part, the spin crossed with the arm from the centre of mass. At 90 degrees per
// second (about 1.57 radians) a point 2 units to the right of the centre gains about (0, 3.14).
// The fields are used rather than the body's velocities, so a value just written counts.
Vector2 Rigidbody2D::GetPointVelocity(Vector2 point) const {
  b2Body* b = BodyOf(*this, entry_);
  if (!b) return velocity;
  const Vector2 centre = FromB2(b->GetWorldCenter());
  const float w = angularVelocity * kDegreesToRadians;
  const Vector2 r = point - centre;
  return velocity + Vector2(-w * r.y, w * r.x);
}

bool Rigidbody2D::IsSleeping() const {
  b2Body* b = BodyOf(*this, entry_);
  return b && !b->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (b2Body* b = BodyOf(*this, entry_)) b->SetAwake(true);
}

// The visitor gets the private fields directly, past the setters and their checks, which is why
// OnEnable tests the mass again.
void Rigidbody2D::Fields(FieldVisitor& v) {
  v("bodyType", bodyType_);
  v("mass", mass_);
  v("linearDrag", linearDrag_);
  v("angularDrag", angularDrag_);
  v("gravityScale", gravityScale_);
  v("freezeRotation", freezeRotation_);
  v("simulated", simulated_);
  v("velocity", velocity);
  v("angularVelocity", angularVelocity);
}

ENGINE_REGISTER_TYPE(Rigidbody2D, "Engine.Rigidbody2D");

}  // namespace engine
