#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "gameplay/effects/ITargetModel.h"

namespace Zorvo {

class EntityController;

/// The aim of the player's blob: the current target and the aim point the gun effects
/// and the target marker use. A configuration asset shared through the service locator.
/// OnTargetingChanged is raised synchronously at every SetTarget; its subscribers keep
/// their Subscription and leave when it ends.
class TargetingModel : public ZorvoAsset, public ITargetModel {
 public:
  /// The aim point while there is no target (data).
  engine::Vector2 defaultTargetPosition;
  /// The current target, or unset.
  engine::Ref<EntityController> currentTargetEntity;
  /// The target's position when it was last set; (0, 0) when created.
  engine::Vector2 lastKnownTargetLocation;
  /// Raised at every SetTarget: the angle of the last known location in degrees
  /// (-180, 180], whether there is a target, and whether it is a friendly blob.
  engine::Event<float, bool, bool> OnTargetingChanged;

  /// The current target.
  engine::Ref<EntityController> CurrentTarget() const { return currentTargetEntity; }
  /// Makes `target` (or none) the current target; a live target's position (x, y)
  /// becomes the last known location; then raises OnTargetingChanged.
  void SetTarget(engine::Ref<EntityController> target);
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

/// An on-screen marker that follows the targeting model's aim point every frame (z 0).
class TargetMarker : public ZorvoBehaviour {
 public:
  /// From the service locator, before the first frame.
  engine::Ref<TargetingModel> targetingModel;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace Zorvo
