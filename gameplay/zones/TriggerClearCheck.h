#pragma once

#include <array>
#include <cstdint>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/physics/Collider2D.h"

namespace Zorvo {

/// Tells whether the area of its object's box collider (a trigger) is free: a collider
/// staying in the trigger makes it not clear for the next physics step; otherwise each
/// physics step asks the physics for at most one collider on `layerMask` in the area
/// (triggers as the physics' query setting says). Not clear for one step right after
/// creation, as `stay` starts set.
class TriggerClearCheck : public ZorvoBehaviour {
 public:
  int32_t layerMask = -1;
  bool isClear = true;
  /// The one-entry buffer of the area query, made once.
  std::array<engine::Ref<engine::Collider2D>, 1> hits;
  bool stay = true;
  /// The area's corners relative to the object, from the box's bounds at creation.
  engine::Vector2 bottomLeft;
  engine::Vector2 topRight;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnTriggerStay(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
