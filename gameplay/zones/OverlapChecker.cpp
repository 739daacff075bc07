/*
 * Runs an overlap query on enable and on update, and keeps the first acceptable collider together
 * with its layer bit. Check drives the work and each subclass supplies CheckHits, which fills the
 * shared `colliders` buffer and returns how many entries are valid. Entries past that count may be
 * left from earlier queries and must not be read.
 */
#include "gameplay/zones/OverlapChecker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace Zorvo {

void OverlapChecker::OnCreate() { isOverlapping = false; }

void OverlapChecker::OnEnable() {
  if (checkerPosition) Check();
}

void OverlapChecker::OnUpdate() { Check(); }

void OverlapChecker::Check() {
  // Disabling comes before the query, yet the rest of the method still runs, so the single result
  // is stored.
  if (checkOnce) SetEnabled(false);  // this check is the last
  const int count = CheckHits();
  engine::Collider2D* found = nullptr;
  for (int i = 0; i < count && !found; ++i) {
    engine::Collider2D* c = colliders[static_cast<std::size_t>(i)].Get();
    if (!c || &c->sceneObject() == &sceneObject()) continue;
    if (excludeTriggers && c->isTrigger()) continue;
    found = c;
  }
  if (found && overlappedCollider.Get() != found) {
    overlappedCollider = engine::Ref<engine::Collider2D>(found);
    // Masking with 31 keeps the shift within 32 bits: layer 3 gives 8, and layer 33 would give 2.
    // The shift is unsigned because layer 31 reaches the sign bit.
    overlappedColliderLayerValue = static_cast<int32_t>(1u << (found->sceneObject().layer() & 31));
  }
  isOverlapping = found != nullptr;
}

void OverlapChecker::Fields(engine::FieldVisitor& v) {
  v("checkerPosition", checkerPosition);
  v("layerMask", layerMask);
  v("excludeTriggers", excludeTriggers);
  v("checkOnce", checkOnce);
  v("isOverlapping", isOverlapping);
  v("overlappedCollider", overlappedCollider);
  v("overlappedColliderLayerValue", overlappedColliderLayerValue);
}

int OverlapCircleChecker::CheckHits() {
  engine::Transform* at = checkerPosition.Get();
  // Without a position there are no hits, so Check reports no overlap.
  if (!at) return 0;
  return world().physics().OverlapCircle(at->position().xy(), radius, colliders, static_cast<uint32_t>(layerMask));
}

void OverlapCircleChecker::Fields(engine::FieldVisitor& v) {
  OverlapChecker::Fields(v);
  v("radius", radius);
}

int OverlapLinecastChecker::CheckHits() {
  engine::Transform* at = checkerPosition.Get();
  if (!at) return 0;
  const int count = world().physics().Linecast(transform().position().xy(), at->position().xy(), hits,
                                               static_cast<uint32_t>(layerMask));
  // Check reads only `colliders`, so the line hits are copied there in the same order. The count
  // must not exceed kCapacity, or both arrays would be overrun.
  for (int i = 0; i < count; ++i) colliders[static_cast<std::size_t>(i)] = hits[static_cast<std::size_t>(i)].collider;
  return count;
}

int OverlapPointChecker::CheckHits() {
  engine::Transform* at = checkerPosition.Get();
  if (!at) return 0;
  return world().physics().OverlapPoint(at->position().xy(), colliders, static_cast<uint32_t>(layerMask));
}

ENGINE_REGISTER_TYPE(OverlapChecker, "Zorvo.OverlapChecker");
ENGINE_REGISTER_TYPE(OverlapCircleChecker, "Zorvo.OverlapCircleChecker");
ENGINE_REGISTER_TYPE(OverlapLinecastChecker, "Zorvo.OverlapLinecastChecker");
ENGINE_REGISTER_TYPE(OverlapPointChecker, "Zorvo.OverlapPointChecker");

}  // namespace Zorvo
