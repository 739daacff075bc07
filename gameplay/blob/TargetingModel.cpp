#include "gameplay/blob/TargetingModel.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::TargetingModel, "Zorvo.TargetingModel");

namespace Zorvo {

void TargetingModel::OnGameAwake() {
  currentTargetEntity.Reset();
  lastKnownTargetLocation = defaultTargetPosition;
}

void TargetingModel::SetTarget(engine::Ref<engine::Component> target) {
  currentTargetEntity = target;
  if (target) lastKnownTargetLocation = static_cast<engine::Vector2>(target->transform().position());
}

engine::Vector2 TargetingModel::GetTargetPosition() {
  if (currentTargetEntity) return lastKnownTargetLocation;
  if (lastKnownTargetLocation == engine::Vector2{}) return defaultTargetPosition;
  return lastKnownTargetLocation.Normalized() * defaultTargetPosition.Magnitude();
}

void TargetingModel::ReturnToDefaultTargeting() {
  lastKnownTargetLocation = defaultTargetPosition;
  SetTarget(nullptr);
}

void TargetingModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("defaultTargetPosition", defaultTargetPosition);
}

}  // namespace Zorvo
