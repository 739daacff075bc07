/*
 * Removes objects that leave a play area or enter a deadly one. KillZone handles the trigger and
 * asks the virtual ShouldKill, which the speed variant narrows further. Tags and speed are tested
 * on the collider's own object, while the removal acts on the object it relays to.
 */
#include "gameplay/zones/Zones.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/zones/CollisionRelayer.h"
#include "services/pools/IPoolable.h"

namespace Zorvo {

void AliveZone::OnTriggerEnd(engine::Collider2D& other) {
  engine::SceneObject& object = other.sceneObject();
  for (const auto& tag : ignoreTags)
    if (object.CompareTag(tag)) return;
  object.SetActive(false);
}

void AliveZone::Fields(engine::FieldVisitor& v) { v("ignoreTags", ignoreTags); }

bool KillZone::ShouldKill(engine::SceneObject& other) {
  for (const auto& tag : tags)
    if (other.CompareTag(tag) != killTags) return false;
  return true;
}

void KillZone::OnTriggerBegin(engine::Collider2D& other) {
  engine::SceneObject& object = other.sceneObject();
  if (!ShouldKill(object)) return;
  // The length is squared, so the limit 1e-10 means a distance of about 0.00001.
  if (object.transform().position().SqrMagnitude() < 1e-10f) return;  // objects at the origin are left alone
  engine::Ref<engine::SceneObject> relayed = CollisionRelayer::GetRelayedObject(other);
  engine::SceneObject* victim = relayed.Get();
  if (!victim) return;
  if (auto pooled = victim->GetComponentInParent<IPoolable>()) {
    pooled->ReturnSelf();
    return;
  }
  victim->SetActive(false);
}

void KillZone::Fields(engine::FieldVisitor& v) {
  v("tags", tags);
  v("killTags", killTags);
}

bool SpeedLimitKillZone::ShouldKill(engine::SceneObject& other) {
  if (!KillZone::ShouldKill(other)) return false;
  auto body = other.GetComponent<engine::Rigidbody2D>();
  if (!body) return false;
  const float vx = body->velocity.x;
  // Signed speed is compared: with limits 10 and -5, a velocity of -6 passes and 8 does not.
  return vx > destroyAboveSpeed || vx < destroyBelowSpeed;
}

void SpeedLimitKillZone::Fields(engine::FieldVisitor& v) {
  KillZone::Fields(v);
  v("destroyAboveSpeed", destroyAboveSpeed);
  v("destroyBelowSpeed", destroyBelowSpeed);
}

ENGINE_REGISTER_TYPE(AliveZone, "Zorvo.AliveZone");
ENGINE_REGISTER_TYPE(KillZone, "Zorvo.KillZone");
ENGINE_REGISTER_TYPE(SpeedLimitKillZone, "Zorvo.SpeedLimitKillZone");

}  // namespace Zorvo
