#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "gameplay/effects/ITargetModel.h"

namespace Zorvo {

/// The aim of the player's blob: the current target and the aim point the gun effects
/// and the target marker use. A configuration asset shared through the service locator.
class TargetingModel : public ZorvoAsset, public ITargetModel {
 public:
  /// The aim point while there is no target (data).
  engine::Vector2 defaultTargetPosition;
  /// The current target, or unset.
  engine::Ref<engine::Component> currentTargetEntity;
  /// The target's position when it was last set; (0, 0) when created.
  engine::Vector2 lastKnownTargetLocation;

  /// The current target.
  engine::Ref<engine::Component> CurrentTarget() const { return currentTargetEntity; }
  /// Makes `target` (or none) the current target; a live target's position (x, y)
  /// becomes the last known location.
  void SetTarget(engine::Ref<engine::Component> target);
  /// With a target, its last known location; without one, the last known location
  /// scaled to the default point's distance (the default point itself when the location
  /// is (0, 0)), so the aim keeps its direction.
  engine::Vector2 GetTargetPosition() override;
  /// Back to the default point, with no target.
  void ReturnToDefaultTargeting();

  /// No target; the last known location is the default point.
  void OnGameAwake() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
