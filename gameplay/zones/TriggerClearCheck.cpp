/*
 * Keeps a flag saying whether a box area is free, from trigger notices first and an area query
 * otherwise. OnTriggerStay sets `stay`, and the next OnPhysicsStep consumes it.
 */
#include "gameplay/zones/TriggerClearCheck.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace Zorvo {

void TriggerClearCheck::OnCreate() {
  auto box = GetComponent<engine::BoxCollider2D>();
  if (!box) return;
  const engine::Bounds2D b = box->bounds();
  const engine::Vector2 p = transform().position().xy();
  // Stored as offsets so the area follows the object: a box from (2,1) to (4,3) around (3,2) gives
  // (-1,-1) and (1,1).
  bottomLeft = b.min - p;
  topRight = b.max - p;
}

void TriggerClearCheck::OnPhysicsStep() {
  if (stay) {
    isClear = false;
    stay = false;
    return;
  }
  const engine::Vector2 p = transform().position().xy();
  isClear = world().physics().OverlapArea(p + bottomLeft, p + topRight, hits, static_cast<uint32_t>(layerMask)) == 0;
}

void TriggerClearCheck::OnTriggerStay(engine::Collider2D&) { stay = true; }

void TriggerClearCheck::Fields(engine::FieldVisitor& v) {
  v("layerMask", layerMask);
  v("isClear", isClear);
  v("stay", stay);
  v("bottomLeft", bottomLeft);
  v("topRight", topRight);
}

ENGINE_REGISTER_TYPE(TriggerClearCheck, "Zorvo.TriggerClearCheck");

}  // namespace Zorvo
