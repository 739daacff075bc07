#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"

namespace Zorvo {

/// A play area (a 2D trigger on its object): an object whose collider leaves it is
/// deactivated, unless it carries one of `ignoreTags`.
class AliveZone : public engine::Component {
 public:
  std::vector<std::string> ignoreTags;

  void OnTriggerEnd(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A deadly area (a 2D trigger on its object): an object whose collider enters it, passes
/// ShouldKill and is not at the origin, is removed: the object its collider relays to
/// (CollisionRelayer) goes back to its pool when it or a parent is pooled, otherwise it is
/// deactivated.
class KillZone : public engine::Component {
 public:
  std::vector<std::string> tags;
  /// True: remove only objects carrying every listed tag; false: only those carrying none.
  bool killTags = false;

  /// Each listed tag, in order, must be carried exactly when killTags is set.
  virtual bool ShouldKill(engine::SceneObject& other);

  void OnTriggerBegin(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A kill zone for objects above or below a horizontal speed: the base rule must pass,
/// the object must have a 2D rigid body, and its horizontal velocity must be above
/// `destroyAboveSpeed` or below `destroyBelowSpeed` (with the defaults nothing is removed).
class SpeedLimitKillZone : public KillZone {
 public:
  float destroyAboveSpeed = std::numeric_limits<float>::infinity();
  float destroyBelowSpeed = -std::numeric_limits<float>::infinity();

  bool ShouldKill(engine::SceneObject& other) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
