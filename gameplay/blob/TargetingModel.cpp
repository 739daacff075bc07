/*
 * Holds the blob's aim and tells listeners about each change. SetTarget stores the target's
 * position once, so the aim point does not follow a target that moves until SetTarget is called
 * again. TargetMarker reads the resulting point every frame.
 */
#include "gameplay/blob/TargetingModel.h"

#include "base/maths/MathsUtils.h"
#include "core/lifecycle/ServiceLocator.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"

ENGINE_REGISTER_TYPE(Zorvo::TargetingModel, "Zorvo.TargetingModel");
ENGINE_REGISTER_TYPE(Zorvo::TargetMarker, "Zorvo.TargetMarker");

namespace Zorvo {

void TargetingModel::OnGameAwake() {
  currentTargetEntity.Reset();
  lastKnownTargetLocation = defaultTargetPosition;
}

void TargetingModel::SetTarget(engine::Ref<EntityController> target) {
  currentTargetEntity = target;
  const bool hasTarget = static_cast<bool>(target);
  if (hasTarget) lastKnownTargetLocation = static_cast<engine::Vector2>(target->transform().position());
  const float angle = MathsUtils::GetAngle(lastKnownTargetLocation);
  const bool isFriendly = hasTarget && target->Model().isFriendly;
  // Raised even when nothing has changed; listeners filter repeats themselves.
  if (OnTargetingChanged.HasHandlers()) OnTargetingChanged.Invoke(angle, hasTarget, isFriendly);
}

engine::Vector2 TargetingModel::GetTargetPosition() {
  if (currentTargetEntity) return lastKnownTargetLocation;
  if (lastKnownTargetLocation == engine::Vector2{}) return defaultTargetPosition;
  // With the last location at (6, 8) and a default distance of 5, the result is (3, 4). The zero
  // case is handled above because a zero vector has no direction to keep.
  return lastKnownTargetLocation.Normalized() * defaultTargetPosition.Magnitude();
}

void TargetingModel::ReturnToDefaultTargeting() {
  // Must come before SetTarget, which computes the reported angle from this location.
  lastKnownTargetLocation = defaultTargetPosition;
  SetTarget(nullptr);
}

void TargetingModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("defaultTargetPosition", defaultTargetPosition);
}

void TargetMarker::OnStart() { targetingModel = ServiceLocator::Get<TargetingModel>(); }

void TargetMarker::OnUpdate() {
  if (!targetingModel) return;
  const engine::Vector2 p = targetingModel->GetTargetPosition();
  transform().SetPosition({p.x, p.y, 0});
}

}  // namespace Zorvo
