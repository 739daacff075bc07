/*
 * Turns each physics contact callback into a plain snapshot and files it in the list for that kind
 * of notice. The collision and trigger callbacks both go through a Record overload, which copies
 * what is known at that moment, and then through PushNewest, which keeps the list's length fixed.
 * The lists are exposed as fields beside the time of the latest physics step, so they can be
 * inspected from outside.
 */
#include "services/debug/DebugCollisions.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Application.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

/// Moves the entries one place down (the last one goes) and puts `entry` first.
template <class T>
void PushNewest(std::vector<T>& list, T entry) {
  // An empty list is refilled to kKept blank entries first, since size() - 1 would wrap around and
  // list[0] would not exist. A list of any other length keeps that length.
  if (list.empty()) list.resize(DebugCollisions::kKept);
  // Runs from the back so that no entry is overwritten before it has moved: pushing F onto A B C D
  // E gives F A B C D.
  for (std::size_t i = list.size() - 1; i > 0; --i) list[i] = std::move(list[i - 1]);
  list[0] = std::move(entry);
}

}  // namespace

void DebugCollisions::SerializedCollider::Fields(engine::FieldVisitor& v) {
  v("time", time);
  v("name", name);
  v("body", body);
  v("bodyVelocity", bodyVelocity);
  v("collider", collider);
  v("isTrigger", isTrigger);
}

void DebugCollisions::SerializedCollision::Fields(engine::FieldVisitor& v) {
  v("time", time);
  v("body", body);
  v("selfVelocity", selfVelocity);
  v("relativeVelocity", relativeVelocity);
  v("collider", collider);
}

void DebugCollisions::OnCreate() {
  if (!engine::Application::isDebugBuild())
    throw std::logic_error("DebugCollisions on " + sceneObject().name() + " at RELEASE!");
}

void DebugCollisions::OnPhysicsStep() { time = static_cast<float>(engine::Time::time()); }

DebugCollisions::SerializedCollider DebugCollisions::Record(engine::Collider2D& collider) const {
  SerializedCollider r;
  r.time = static_cast<float>(engine::Time::time());
  r.name = collider.sceneObject().name();
  r.body = collider.attachedRigidbody();
  // Velocity is copied by value, as the body moves on after the notice. A collider without a body
  // keeps the default velocity.
  if (engine::Rigidbody2D* b = r.body.Get()) r.bodyVelocity = b->velocity;
  r.collider = engine::Ref<engine::Collider2D>(&collider);
  r.isTrigger = collider.isTrigger();
  return r;
}

DebugCollisions::SerializedCollision DebugCollisions::Record(const engine::Collision2D& collision) const {
  SerializedCollision r;
  r.time = static_cast<float>(engine::Time::time());
  r.body = collision.otherRigidbody;  // the body on this object's side of the contact
  if (engine::Rigidbody2D* b = r.body.Get()) r.selfVelocity = b->velocity;
  r.relativeVelocity = collision.relativeVelocity;
  // The nested record holds the other side of the contact. If that collider is gone, the entry
  // stays blank, with time 0 and no name.
  if (engine::Collider2D* other = collision.collider.Get()) r.collider = Record(*other);
  return r;
}

void DebugCollisions::OnCollisionBegin(const engine::Collision2D& c) { PushNewest(lastCollisions, Record(c)); }
void DebugCollisions::OnCollisionStay(const engine::Collision2D& c) { PushNewest(lastStayCollisions, Record(c)); }
void DebugCollisions::OnCollisionEnd(const engine::Collision2D& c) { PushNewest(lastExitCollisions, Record(c)); }
void DebugCollisions::OnTriggerBegin(engine::Collider2D& other) { PushNewest(lastTriggers, Record(other)); }
void DebugCollisions::OnTriggerStay(engine::Collider2D& other) { PushNewest(lastStayTriggers, Record(other)); }
void DebugCollisions::OnTriggerEnd(engine::Collider2D& other) { PushNewest(lastExitTriggers, Record(other)); }

void DebugCollisions::Fields(engine::FieldVisitor& v) {
  v("time", time);
  v("lastCollisions", lastCollisions);
  v("lastStayCollisions", lastStayCollisions);
  v("lastExitCollisions", lastExitCollisions);
  v("lastTriggers", lastTriggers);
  v("lastStayTriggers", lastStayTriggers);
  v("lastExitTriggers", lastExitTriggers);
}

ENGINE_REGISTER_TYPE(DebugCollisions, "Zorvo.DebugCollisions");

}  // namespace Zorvo
