#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace Zorvo {

/// Reports, once when enabled (with a checker position set) and then each frame while
/// enabled, whether a shape at `checkerPosition` touches a collider on `layerMask`: the
/// first collider the query returns that is not on the checker's own object (nor a
/// trigger, with `excludeTriggers`) is the overlap. `overlappedCollider` keeps its last
/// value when nothing is found. The queries write into buffers of 4 made once, so more
/// than 4 overlaps are not seen and a check allocates nothing. With `checkOnce` the
/// component disables itself at its first check, keeping that result.
class OverlapChecker : public engine::Component {
 public:
  static constexpr std::size_t kCapacity = 4;

  engine::Ref<engine::Transform> checkerPosition;
  int32_t layerMask = -1;
  bool excludeTriggers = false;
  bool checkOnce = false;
  bool isOverlapping = false;
  engine::Ref<engine::Collider2D> overlappedCollider;
  /// 1 shifted left by the overlapped collider's layer.
  int32_t overlappedColliderLayerValue = 0;
  std::array<engine::RaycastHit2D, kCapacity> hits;
  std::array<engine::Ref<engine::Collider2D>, kCapacity> colliders;

  /// Queries into `colliders` and returns how many it found (at most 4).
  virtual int CheckHits() = 0;
  /// One check (see the class comment).
  void Check();

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Colliders overlapping the circle of `radius` around the checker position.
class OverlapCircleChecker : public OverlapChecker {
 public:
  float radius = 0;
  int CheckHits() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Colliders the segment from the component's own position to the checker position
/// crosses, in hit order.
class OverlapLinecastChecker : public OverlapChecker {
 public:
  int CheckHits() override;
};

/// Colliders containing the checker position.
class OverlapPointChecker : public OverlapChecker {
 public:
  int CheckHits() override;
};

}  // namespace Zorvo
