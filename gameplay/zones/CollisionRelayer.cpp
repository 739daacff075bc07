/*
 * Passes contact notices from an object to the components of another object, its target, and
 * resolves which object a collider stands for. The four overrides share one helper, Relay, and
 * differ only in the hook they call. The static lookups involve no relaying and work from the
 * relayer found on the object or a parent.
 */
#include "gameplay/zones/CollisionRelayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

engine::Ref<engine::SceneObject> CollisionRelayer::GetRelayedObject(engine::SceneObject& object) {
  // A relayer whose target is unset yields an empty reference, not `object`, so callers must check
  // the result.
  if (auto relayer = object.GetComponentInParent<CollisionRelayer>()) return relayer->target;
  return engine::Ref<engine::SceneObject>(&object);
}

engine::Ref<engine::SceneObject> CollisionRelayer::GetRelayedObject(engine::Collider2D& collider) {
  return GetRelayedObject(collider.sceneObject());
}

template <class F>
void CollisionRelayer::Relay(const char* hook, F&& call) {
  engine::SceneObject* t = target.Get();
  if (!t || relaying_) return;
  relaying_ = true;
  // A receiver may destroy this relayer. The self reference tells afterwards whether the flag can
  // still be written.
  engine::Ref<CollisionRelayer> self(this);
  std::vector<engine::Ref<engine::Component>> receivers;
  // Receivers are copied first, because a hook may add or remove components while the loop runs.
  for (std::size_t i = 0; i < t->componentCount(); ++i) receivers.emplace_back(&t->componentAt(i));
  for (auto& r : receivers) {
    engine::Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    engine::Guarded(std::string(hook) + " relayed to \"" + t->Path() + "\"", [&] { call(*c); });
  }
  if (self) relaying_ = false;
}

void CollisionRelayer::OnCollisionBegin(const engine::Collision2D& collision) {
  Relay("OnCollisionBegin", [&](engine::Component& c) { c.OnCollisionBegin(collision); });
}
void CollisionRelayer::OnCollisionEnd(const engine::Collision2D& collision) {
  Relay("OnCollisionEnd", [&](engine::Component& c) { c.OnCollisionEnd(collision); });
}
void CollisionRelayer::OnTriggerBegin(engine::Collider2D& other) {
  Relay("OnTriggerBegin", [&](engine::Component& c) { c.OnTriggerBegin(other); });
}
void CollisionRelayer::OnTriggerEnd(engine::Collider2D& other) {
  Relay("OnTriggerEnd", [&](engine::Component& c) { c.OnTriggerEnd(other); });
}

void CollisionRelayer::Fields(engine::FieldVisitor& v) { v("target", target); }

ENGINE_REGISTER_TYPE(CollisionRelayer, "Zorvo.CollisionRelayer");

}  // namespace Zorvo
