/*
 * Small components that steer a 2D rigid body or the object it moves, easing its velocity,
 * turning, flipping, pinning or limiting it, together with a record that carries a body's
 * settings. Several look up a sibling body in OnCreate when none was assigned, while the two that
 * track a body use just the one given to them. Each checks its reference before use and does
 * nothing while it is empty. The work then happens on enabling, per frame or per physics step, and
 * turns made in the physics step go through SetBodyRotation.
 */
#include "gameplay/motion/BodyComponents.h"

#include <algorithm>
#include <cmath>

#include "base/maths/MathsUtils.h"
#include "base/random/RandomUtils.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// Game time now: the step's own time inside a physics step.
float GameNow() {
  return static_cast<float>(engine::Time::inPhysicsStep() ? engine::Time::fixedTime() : engine::Time::time());
}

/// Turns a body to `degrees` by its transform, which the body follows before the next step.
void SetBodyRotation(engine::Rigidbody2D& body, float degrees) { body.transform().SetRotation(degrees); }

/// The angle from a to b along the shorter arc, moved by the factor t in [0, 1].
float LerpAngle(float a, float b, float t) {
  // std::fmod keeps the sign of its first argument, so a negative remainder is lifted into [0,
  // 360) before the longer way round is swapped for the shorter. From 350 to 10 the remainder is
  // -340, which becomes 20, and half way returns 360. The result is not wrapped.
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0) delta += 360;
  if (delta > 180) delta -= 360;
  return a + delta * Clamp01(t);
}

}  // namespace

RigidBodyConfig::RigidBodyConfig(const engine::Rigidbody2D& body)
    : mass(body.mass()),
      linearDrag(body.linearDrag()),
      angularDrag(body.angularDrag()),
      gravityScale(body.gravityScale()),
      fixedAngle(body.freezeRotation()),
      isKinematic(body.isKinematic()) {}

void RigidBodyConfig::Configure(engine::Rigidbody2D& body) const {
  body.SetMass(mass);
  body.SetLinearDrag(linearDrag);
  body.SetAngularDrag(angularDrag);
  body.SetGravityScale(gravityScale);
  body.SetFreezeRotation(fixedAngle);
  body.SetIsKinematic(isKinematic);
}

void RigidBodyConfig::Fields(engine::FieldVisitor& v) {
  v("mass", mass);
  v("linearDrag", linearDrag);
  v("angularDrag", angularDrag);
  v("gravityScale", gravityScale);
  v("fixedAngle", fixedAngle);
  v("isKinematic", isKinematic);
}

// ---- velocity fixers and setter ----

void BodyHorizontalVelocityFixer::OnCreate() {
  // A body assigned beforehand wins over the sibling.
  if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void BodyHorizontalVelocityFixer::OnPhysicsStep() {
  const float now = GameNow();
  engine::Rigidbody2D* b = body.Get();
  // nextUpdate is a moment in game time, not a countdown. It starts at 0, so the first step acts
  // at once, and with an interval of 0 every step does.
  if (!b || now < nextUpdate) return;
  // Each update covers a fraction of the remaining gap: from 2 towards 10 with lerp 0.25 the speed
  // becomes 4, then 5.5. A lerp of 1 sets the target outright and 0 changes nothing.
  b->velocity.x = b->velocity.x + (velocity - b->velocity.x) * Clamp01(lerp);
  nextUpdate = now + interval;
}

void BodyHorizontalVelocityFixer::Fields(engine::FieldVisitor& v) {
  v("velocity", velocity);
  v("interval", interval);
  v("lerp", lerp);
  v("nextUpdate", nextUpdate);
  v("body", body);
}

void BodyVelocityFixer::OnCreate() {
  if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void BodyVelocityFixer::OnPhysicsStep() {
  const float now = GameNow();
  engine::Rigidbody2D* b = body.Get();
  if (!b || now < nextUpdate) return;
  // Both axes share one factor, so (0, 4) towards (8, 0) at 0.5 becomes (4, 2).
  b->velocity = engine::Vector2::Lerp(b->velocity, velocity, Clamp01(lerp));
  nextUpdate = now + interval;
}

void BodyVelocityFixer::Fields(engine::FieldVisitor& v) {
  v("velocity", velocity);
  v("interval", interval);
  v("lerp", lerp);
  v("nextUpdate", nextUpdate);
  v("body", body);
}

void BodyVelocitySetter::OnEnable() {
  // The body is looked up on each enabling and not kept.
  if (auto b = GetComponent<engine::Rigidbody2D>()) b->velocity = velocity;
}

void BodyVelocitySetter::Fields(engine::FieldVisitor& v) { v("velocity", velocity); }

// ---- rotation ----

void BodyRotator2D::OnCreate() {
  if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void BodyRotator2D::OnUpdate() {
  // At 90 degrees per second a frame of 0.02 s asks for a turn of 1.8 degrees.
  if (engine::Rigidbody2D* b = body.Get())
    b->MoveRotation(b->rotation() + speed * static_cast<float>(engine::Time::deltaTime()));
}

void BodyRotator2D::Fields(engine::FieldVisitor& v) {
  v("speed", speed);
  v("body", body);
}

void FlipToFaceVelocity::OnPhysicsStep() {
  engine::Rigidbody2D* b = rigidbodyToTrack.Get();
  if (!b) return;
  const engine::Vector2 v = b->velocity;
  // A slow body keeps its last facing, so jitter around rest does not flip it. The threshold is
  // squared: 0.5 stands for a speed of about 0.71.
  if (v.SqrMagnitude() < minSquaredVelocityToChange) return;
  engine::Vector3 s = transform().localScale();
  // The sign replaces the whole x scale, so a scale of 2 becomes 1 or -1. Purely vertical movement
  // counts as leftward.
  s.x = v.x > 0 ? 1.0f : -1.0f;
  transform().SetLocalScale(s);
}

void FlipToFaceVelocity::Fields(engine::FieldVisitor& v) {
  v("rigidbodyToTrack", rigidbodyToTrack);
  v("minSquaredVelocityToChange", minSquaredVelocityToChange);
}

void PositionFixer2D::OnCreate() {
  // The place held is the one at creation, whatever the field contained before.
  position = transform().localPosition();
  if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void PositionFixer2D::OnUpdate() {
  // Without this the body would keep its speed and drift away between frames.
  if (engine::Rigidbody2D* b = body.Get()) b->velocity = {};
  transform().SetLocalPosition(position);
}

void PositionFixer2D::Fields(engine::FieldVisitor& v) {
  v("position", position);
  v("body", body);
}

void RotationLimiter::OnCreate() {
  if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void RotationLimiter::OnPhysicsStep() {
  engine::Rigidbody2D* b = body.Get();
  if (!b) return;
  const float r = b->rotation();
  // std::clamp needs ordered bounds, so the limits are sorted here and may be given either way
  // round.
  const float limited = std::clamp(r, std::min(minAngle, maxAngle), std::max(minAngle, maxAngle));
  // A body already within the limits is left untouched.
  if (limited != r) SetBodyRotation(*b, limited);
}

void RotationLimiter::Fields(engine::FieldVisitor& v) {
  v("minAngle", minAngle);
  v("maxAngle", maxAngle);
  v("body", body);
}

// ---- random circle ----

void RandomCircleCollider::OnCreate() {
  if (!colliderComponent) colliderComponent = GetComponent<engine::CircleCollider2D>();
  // baseRadius must be drawn before SetScale is used, since scaling multiplies it.
  baseRadius = RandomUtils::Range(MathsUtils::FloatRange{minRadius, maxRadius});
  SetRadius(baseRadius);
}

// Scales do not build up: with a base of 2, a scale of 1.5 gives 3 and a later scale of 1 gives 2
// again.
void RandomCircleCollider::SetScale(float scale) { SetRadius(baseRadius * scale); }

void RandomCircleCollider::SetRadius(float radius) {
  if (engine::CircleCollider2D* c = colliderComponent.Get()) c->SetRadius(radius);
}

void RandomCircleCollider::Fields(engine::FieldVisitor& v) {
  v("minRadius", minRadius);
  v("maxRadius", maxRadius);
  v("baseRadius", baseRadius);
  v("colliderComponent", colliderComponent);
}

// ---- rotate by velocity ----

float RotateByVelocity::GetAngleByVelocity(engine::Vector2 bodyVelocity) { return MathsUtils::GetAngle(bodyVelocity); }

void RotateByVelocity::Turn() {
  engine::Rigidbody2D* b = rigidbodyToTrack.Get();
  if (!b) return;
  engine::Vector2 v = b->velocity;
  // The flag picks one of two thresholds. When it is off, a horizontal speed of 0.25 or less
  // leaves the body alone; when it is on, the squared total speed decides, so vertical travel can
  // turn it too.
  if (!rotateIfZeroHorizontalSpeed && std::fabs(v.x) <= 0.25f) return;
  if (rotateIfZeroHorizontalSpeed && v.SqrMagnitude() < minSquareMagnitudeToRotate) return;
  // The whole vector is reversed, not just x: (-3, 1) becomes (3, -1), which keeps the line of
  // travel but points it right.
  if (normalizeToPositiveXVelocity && v.x < 0) v = -v;
  desiredAngle = GetAngleByVelocity(v);
  // minAngle must not exceed maxAngle here, because std::clamp requires ordered bounds.
  if (limitRotation) desiredAngle = std::clamp(desiredAngle, minAngle, maxAngle);
  engine::SpriteRenderer* sprite = graphics.Get();
  float r = b->rotation();
  // While the sprite is flipped the body is stored half a turn away from its heading, so the
  // heading is recovered before easing.
  if (flipGraphics && sprite && sprite->flipX) r = std::fmod(r + 180, 360.0f);
  float a = LerpAngle(r, desiredAngle, lerpAmount);
  if (flipGraphics && sprite) {
    // A heading of 170 sets the flip and is stored as 350, which the next turn reads back as 170.
    sprite->flipX = a > 90 && a <= 270;
    if (sprite->flipX) a = std::fmod(a + 180, 360.0f);
  }
  SetBodyRotation(*b, a);
  // The early returns above skip this, so the component stays enabled until it has really made a
  // turn.
  if (setRotationOnce) SetEnabled(false);
}

void RotateByVelocity::OnEnable() { Turn(); }
void RotateByVelocity::OnPhysicsStep() { Turn(); }

void RotateByVelocity::Fields(engine::FieldVisitor& v) {
  v("rigidbodyToTrack", rigidbodyToTrack);
  v("lerpAmount", lerpAmount);
  v("rotateIfZeroHorizontalSpeed", rotateIfZeroHorizontalSpeed);
  v("minSquareMagnitudeToRotate", minSquareMagnitudeToRotate);
  v("normalizeToPositiveXVelocity", normalizeToPositiveXVelocity);
  v("setRotationOnce", setRotationOnce);
  v("limitRotation", limitRotation);
  v("minAngle", minAngle);
  v("maxAngle", maxAngle);
  v("flipGraphics", flipGraphics);
  v("graphics", graphics);
  v("desiredAngle", desiredAngle);
}

ENGINE_REGISTER_TYPE(BodyHorizontalVelocityFixer, "Zorvo.BodyHorizontalVelocityFixer");
ENGINE_REGISTER_TYPE(BodyVelocityFixer, "Zorvo.BodyVelocityFixer");
ENGINE_REGISTER_TYPE(BodyVelocitySetter, "Zorvo.BodyVelocitySetter");
ENGINE_REGISTER_TYPE(BodyRotator2D, "Zorvo.BodyRotator2D");
ENGINE_REGISTER_TYPE(FlipToFaceVelocity, "Zorvo.FlipToFaceVelocity");
ENGINE_REGISTER_TYPE(PositionFixer2D, "Zorvo.PositionFixer2D");
ENGINE_REGISTER_TYPE(RotationLimiter, "Zorvo.RotationLimiter");
ENGINE_REGISTER_TYPE(RandomCircleCollider, "Zorvo.RandomCircleCollider");
ENGINE_REGISTER_TYPE(RotateByVelocity, "Zorvo.RotateByVelocity");

}  // namespace Zorvo
