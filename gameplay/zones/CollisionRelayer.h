#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace Zorvo {

/// Forwards the contact notices of its object's colliders (collision begins and ends,
/// trigger entered and left) to `target`, as the same notices to the target's enabled
/// components; a target without a receiver is no error, and a relay that comes back to
/// itself stops there. Code finds the logical object behind a collider with
/// GetRelayedObject and GetComponent.
class CollisionRelayer : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;

  /// The target of the nearest relayer on `object` or a parent, else `object` itself.
  static engine::Ref<engine::SceneObject> GetRelayedObject(engine::SceneObject& object);
  /// The same, from the collider's object.
  static engine::Ref<engine::SceneObject> GetRelayedObject(engine::Collider2D& collider);

  /// With a relayer on `object`: the first T on its target or the target's parents;
  /// otherwise the first T on `object` or its parents.
  template <class T>
  static engine::Ref<T> GetComponent(engine::SceneObject& object);
  /// The overload above on the collider's object, then on its attached body's object.
  template <class T>
  static engine::Ref<T> GetComponent(engine::Collider2D& collider);
  /// The collider overload on the record's collider.
  template <class T>
  static engine::Ref<T> GetComponent(const engine::Collision2D& collision);

  void OnCollisionBegin(const engine::Collision2D& collision) override;
  void OnCollisionEnd(const engine::Collision2D& collision) override;
  void OnTriggerBegin(engine::Collider2D& other) override;
  void OnTriggerEnd(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  template <class F>
  void Relay(const char* hook, F&& call);
  bool relaying_ = false;
};

template <class T>
engine::Ref<T> CollisionRelayer::GetComponent(engine::SceneObject& object) {
  if (auto relayer = object.GetComponent<CollisionRelayer>()) {
    if (engine::SceneObject* t = relayer->target.Get()) return t->GetComponentInParent<T>();
    return {};
  }
  return object.GetComponentInParent<T>();
}

template <class T>
engine::Ref<T> CollisionRelayer::GetComponent(engine::Collider2D& collider) {
  if (auto found = GetComponent<T>(collider.sceneObject())) return found;
  if (auto body = collider.attachedRigidbody()) return GetComponent<T>(body->sceneObject());
  return {};
}

template <class T>
engine::Ref<T> CollisionRelayer::GetComponent(const engine::Collision2D& collision) {
  if (engine::Collider2D* c = collision.collider.Get()) return GetComponent<T>(*c);
  return {};
}

}  // namespace Zorvo
