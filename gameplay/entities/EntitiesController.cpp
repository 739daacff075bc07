/*
 * Runs the field of active entities from registration to removal. Hub messages clear the list and
 * switch the per-frame update on or off; while it is on, OnUpdate moves the entities, picks the
 * blob's target and settles at most one arrival per frame. Kills come in through the
 * EntityController event and lead, like arrivals, to OnGameOver or DoneWithEntity, or else to a
 * coin carrier. After a loss isGameOver turns the update into the walk-off until ClearEntities
 * resets it.
 */
#include "gameplay/entities/EntitiesController.h"

#include <algorithm>

#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/spawning/SpawningController.h"

namespace Zorvo {

engine::Event<EntityController&>& EntitiesController::OnDoneWithEntity() {
  static engine::PerWorldEvent<EntityController&> event;
  return event;
}

void EntitiesController::OnCreate() {
  ServiceLocator::Register<EntitiesController>(engine::Ref<engine::Object>(this));
  // The field rarely holds more than a few dozen entities; growing past this allocates.
  activeEntities.reserve(64);
}

void EntitiesController::OnStart() {
  targeting = ServiceLocator::Get<TargetingModel>();
  coinMonsterTypeModel = EntitiesModel::TypeOf(ServiceLocator::Get<EntitiesModel>()->normalCoinMonsterTemplate);
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestContinueSpawningMessage>(this);
  hub.Subscribe<RequestStartStageMessage>(this);
  hub.Subscribe<EnteredMenuMessage>(this);
  engine::Ref<EntitiesController> self(this);
  killed_ = EntityController::OnEntityKilled().Subscribe([self](EntityController& entity) {
    if (self) self->OnEntityKilled(entity);
  });
  // A start or continue message handled before this point has set fieldStarted_, and the update
  // must then stay on.
  if (!fieldStarted_) SetEnabled(false);
}

void EntitiesController::OnDestroy() {
  killed_.Unsubscribe();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Unsubscribe<RequestContinueSpawningMessage>(this);
  hub.Unsubscribe<RequestStartStageMessage>(this);
  hub.Unsubscribe<EnteredMenuMessage>(this);
}

void EntitiesController::OnMessage(const Message& message) {
  if (message.Is<RequestStartStageMessage>() || message.Is<RequestContinueSpawningMessage>()) {
    ClearEntities();
    fieldStarted_ = true;
    SetEnabled(true);
  } else if (message.Is<EnteredMenuMessage>()) {
    ClearEntities();
    SetEnabled(false);
  }
}

void EntitiesController::RegisterEntity(engine::Ref<EntityController> entity) {
  if (entity) activeEntities.push_back(std::move(entity));
}

// Compares addresses and ignores an entity that is not in the list. OnUpdate depends on this when
// it calls Remove and then DoneWithEntity, which removes again.
void EntitiesController::Remove(const EntityController& entity) {
  auto it = std::find_if(activeEntities.begin(), activeEntities.end(),
                         [&](const engine::Ref<EntityController>& e) { return e.Get() == &entity; });
  if (it != activeEntities.end()) activeEntities.erase(it);
}

void EntitiesController::DoneWithEntity(EntityController& entity) {
  Remove(entity);
  OnDoneWithEntity().Invoke(entity);
}

// Raises no OnDoneWithEntity: cleared entities count as neither saved nor killed.
void EntitiesController::ClearEntities() {
  isGameOver = false;
  for (const auto& entity : activeEntities)
    if (entity) entity->ReturnSelf();
  activeEntities.clear();
}

void EntitiesController::OnGameOver() {
  for (const auto& entity : activeEntities)
    if (entity) entity->OnGameOver();
  isGameOver = true;
}

void EntitiesController::OnEntityKilled(EntityController& entity) {
  if (entity.Model().isFriendly) {
    Remove(entity);
    GlobalMessagesHub::Instance().Dispatch(MainBlobShotBlobMessage::instance);
    // The shot blob has left the list by now, so it plays no game-over effects and takes no part
    // in the walk-off.
    OnGameOver();
  } else if (!entity.HeadingTowardsCenter() || !entity.Model().HasCoin) {
    DoneWithEntity(entity);
  } else {
    Remove(entity);
    const engine::Vector3 at = entity.transform().position();
    // The carrier takes over the dead monster's path and sequence index; the place of death tells
    // its Activate how far along that path to begin.
    spawningController->SpawnEntity(coinMonsterTypeModel, entity.StartPosition(), entity.EndPosition(),
                                    entity.SpawningSequenceIndex(), false, engine::Vector2{at.x, at.y});
  }
}

void EntitiesController::OnUpdate() {
  if (isGameOver) {
    for (const auto& entity : activeEntities)
      if (entity && entity->sceneObject().activeInHierarchy()) entity->MoveOutOfScreen();
    return;
  }
  minSquaredDirection = std::numeric_limits<float>::max();
  currentTarget.Reset();
  entityAtTarget.Reset();
  for (const auto& entity : activeEntities) {
    // One look-up of the handle per entity: the pointer is used for this step only.
    EntityController* e = entity.Get();
    if (!e || !e->sceneObject().activeInHierarchy()) continue;
    direction = e->Move();
    // When several arrive in one frame, the last in the list is settled now. The others keep their
    // flag and come up again in later frames, unless the field is lost first.
    if (e->HasReachedTarget()) entityAtTarget = entity;
    const float squared = direction.SqrMagnitude();
    // Squared lengths give the same order as lengths without a root: offsets (3, 4) and (0, 2)
    // compare as 25 and 4, so the second becomes the target. On a tie the earlier entity stays.
    if (squared < minSquaredDirection) {
      currentTarget = entity;
      minSquaredDirection = squared;
    }
  }
  // With no active entity the minimum is still the float maximum and currentTarget is unset, so
  // the old target is replaced by an unset handle.
  if (minSquaredDirection > 0) targeting->SetTarget(currentTarget);
  if (!entityAtTarget) return;
  engine::Ref<EntityController> reached = entityAtTarget;
  reached->OnReachedCenter();
  if (reached == currentTarget) targeting->SetTarget(nullptr);
  if (reached->Model().isFriendly) {
    DoneWithEntity(*reached);
    return;
  }
  Remove(*reached);
  if (reached->HeadingTowardsCenter()) {
    GlobalMessagesHub::Instance().Dispatch(MainBlobEatenByMonsterMessage::instance);
    OnGameOver();
  } else {
    // Subscribers run before the return to the pool, so they still see the escaped carrier active.
    DoneWithEntity(*reached);
    reached->ReturnSelf();
  }
}

void EntitiesController::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("spawningController", spawningController);
}

ENGINE_REGISTER_TYPE(EntitiesController, "Zorvo.EntitiesController");

}  // namespace Zorvo
