#pragma once

#include <limits>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Zorvo {

class EntityController;
class EntityTypeModel;
class SpawningController;
class TargetingModel;

/// The field: moves every active entity once per frame, makes the entity nearest to its
/// end point the blob's target, and decides what an entity's end of path or death means
/// (a saved blob, an eaten player, a coin carrier, a shot blob). On a loss every entity
/// walks off the screen. Enabled from a stage start or a continue until a menu is entered.
///
/// OnDoneWithEntity is raised synchronously inside the frame update or a tap; its
/// subscribers keep their Subscription and leave when it ends. The hub subscriptions end
/// when this component is destroyed.
class EntitiesController : public ZorvoBehaviour, public IMessageHandler {
 public:
  /// An entity was dealt with (saved, killed or escaped).
  static engine::Event<EntityController&>& OnDoneWithEntity();

  std::vector<engine::Ref<EntityController>> activeEntities;
  /// Scratch: the last entity's position minus its target point.
  engine::Vector2 direction;
  float minSquaredDirection = std::numeric_limits<float>::max();
  engine::Ref<EntityController> currentTarget;
  engine::Ref<EntityController> entityAtTarget;
  /// From a loss until the next clear.
  bool isGameOver = false;
  /// From the service locator.
  engine::Ref<TargetingModel> targeting;
  /// The coin carrier template's kind.
  engine::Ref<EntityTypeModel> coinMonsterTypeModel;
  /// Set in the scene.
  engine::Ref<SpawningController> spawningController;

  /// Adds a spawned entity to the field.
  void RegisterEntity(engine::Ref<EntityController> entity);
  /// Removes the entity from the field and raises OnDoneWithEntity.
  void DoneWithEntity(EntityController& entity);
  /// Returns every entity on the field to its pool and empties the field.
  void ClearEntities();
  /// Handler of EntityController::OnEntityKilled.
  void OnEntityKilled(EntityController& entity);
  /// Every entity plays its game-over effects; from now on they walk off.
  void OnGameOver();

  void OnMessage(const Message& message) override;
  /// Registers itself with the service locator.
  void OnCreate() override;
  /// Takes its models, subscribes, listens to kills and stops its per-frame update.
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Remove(const EntityController& entity);
  engine::Subscription killed_;
  bool fieldStarted_ = false;
};

}  // namespace Zorvo
