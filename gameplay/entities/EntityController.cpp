/*
 * Drives one entity through a pooled life: Activate sets its path and start time, Move places it
 * from the clock, and OnHit leads to OnDie, which raises the kill event. Position follows from
 * elapsed normalised time and is not a sum of steps, so shifting normalizedSpawnTime shifts the
 * entity along its path; the coin carrier relies on that. Activate returns the number of
 * parameters it consumed, which lets the carrier read its own after those of its base.
 */
#include "gameplay/entities/EntityController.h"

#include <cmath>

#include "core/currency/Currency.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/time/Time.h"
#include "gameplay/effects/EffectsPlayer.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/sorting/GlobalSortingOrderYSetter.h"
#include "monetisation/currency/CurrencyManager.h"
#include "services/animation/SkeletonAnimationPlayer.h"

namespace Zorvo {
namespace {

void PlayIfSet(const engine::Ref<EffectsPlayer>& effects) {
  if (effects) effects->Play();
}

}  // namespace

engine::Event<EntityController&>& EntityController::OnEntityKilled() {
  static engine::PerWorldEvent<EntityController&> event;
  return event;
}

// The object must carry an EntityModel, since the result is dereferenced whether or not one was
// found.
EntityModel& EntityController::Model() {
  if (!model) model = GetComponent<EntityModel>();
  return *model;
}

void EntityController::OnCreate() {
  model = GetComponent<EntityModel>();
  if (model) typeModel = model->model;
  if (!sortingSetter) sortingSetter = GetComponent<GlobalSortingOrderYSetter>();
}

int EntityController::Activate(ActivateParams activateParams) {
  EntityModel& entity = Model();
  if (!typeModel) typeModel = entity.model;
  entity.Initialize();
  startPosition = activateParams.Get<engine::Vector2>(0);
  endPosition = activateParams.Get<engine::Vector2>(1);
  spawningSequenceIndex = activateParams.Get<int>(2);
  entity.HasCoin = activateParams.Get<bool>(3);
  hasReachedTarget = false;
  // Stored in normalised units so that ProgressNow needs one subtraction. With timeToReachCenter 4
  // the factor is 0.25: a spawn at 20 s stores 5, and at 22 s the normalised time is 5.5 - 5 =
  // 0.5.
  normalizedSpawnTime = static_cast<float>(engine::Time::time()) * typeModel->timeToNormalizedTimeFactor;
  engine::Transform& t = transform();
  t.SetPosition({startPosition.x, startPosition.y, 0});
  engine::Vector3 scale = t.localScale();
  // The x scale is overwritten, not negated, so a reused copy does not keep the mirroring of its
  // last life. A start at x = 0 counts as coming from the left.
  scale.x = startPosition.x > 0 ? -1.0f : 1.0f;
  t.SetLocalScale(scale);
  PlayIfSet(spawnEffects);
  if (animationPlayer && animationPlayer->skeletonAnimation.HasSkeleton())
    animationPlayer->skeletonAnimation.RenderFirstFrame();
  return 4;
}

void EntityController::ReturnSelf() { sceneObject().SetActive(false); }

void EntityController::OnHit() {
  EntityModel& entity = Model();
  entity.HP -= 1;
  if (entity.HP <= 0)
    OnDie();
  else
    PlayIfSet(hitEffects);
}

void EntityController::OnDie() {
  // The effects start before the event, because its handlers may take the entity off the field or
  // spawn a coin carrier in its place.
  PlayIfSet(killedEffects);
  OnEntityKilled().Invoke(*this);
}

void EntityController::OnGameOver() { PlayIfSet(gameOverEffects); }

void EntityController::OnReachedCenter() { PlayIfSet(reachCenterEffects); }

// Hands the normalised time back as well, because the coin carrier's end test looks at both time
// and progress.
float EntityController::ProgressNow(float& normalizedTime) const {
  const EntityTypeModel& kind = *typeModel;  // one look-up of the handle
  normalizedTime = static_cast<float>(engine::Time::time()) * kind.timeToNormalizedTimeFactor - normalizedSpawnTime;
  return kind.NormalizedProgressAtNormalizedTime(normalizedTime);
}

void EntityController::PlaceAt(engine::Vector2 position, bool updateSorting) {
  transform().SetPosition({position.x, position.y, 0});
  if (updateSorting && sortingSetter) sortingSetter->UpdateOrder();
}

engine::Vector2 EntityController::Move() {
  float t = 0;
  const float p = ProgressNow(t);
  // Arrival depends on the curve's value and not on time: a curve that peaks at 0.9 never arrives.
  // The flag then stays set until the next Activate.
  if (p >= 1) hasReachedTarget = true;
  const float clamped = engine::Mathf::Clamp01(p);
  const engine::Vector2 position = startPosition + (endPosition - startPosition) * clamped;
  PlaceAt(position, true);
  return position - endPosition;
}

void EntityController::MoveOutOfScreen() {
  const engine::Vector3 here3 = transform().position();
  const engine::Vector2 here{here3.x, here3.y};
  engine::Vector2 v;
  if (Model().isFriendly) {
    const engine::Vector2 d = here - endPosition;
    // The x part is never negative, so a friendly does not drift left. With a start y of -4 and a
    // place 1 to the right of the end point, v is (4, -1).
    v = {std::abs(startPosition.y), -d.x};
  } else {
    // Points from the end back to the start, so a monster retreats the way it came. For start (3,
    // -4) and end (0, 0) the unit direction is (0.6, -0.8).
    v = startPosition - endPosition;
  }
  const engine::Vector2 step =
      v.Normalized() * (typeModel->exitSpeedFactor * static_cast<float>(engine::Time::deltaTime()));
  const engine::Vector2 next = here + step;
  transform().SetPosition({next.x, next.y, 0});
  if (next.x < -5 || next.x > 5)
    ReturnSelf();
  else if (sortingSetter)
    sortingSetter->UpdateOrder();
}

void EntityController::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("spawnEffects", spawnEffects);
  v("reachCenterEffects", reachCenterEffects);
  v("hitEffects", hitEffects);
  v("killedEffects", killedEffects);
  v("gameOverEffects", gameOverEffects);
  v("animationPlayer", animationPlayer);
  v("coinSlotName", coinSlotName);
  v("sortingSetter", sortingSetter);
}

// ---- monsters ----

void MonsterEntityController::OnCreate() {
  EntityController::OnCreate();
  FindCoinSlot();
}

void MonsterEntityController::FindCoinSlot() {
  // Cleared first, so a missing skeleton, name or slot leaves no stale slot behind; SetCoinMonster
  // then changes nothing.
  coinSlot.reset();
  if (monsterSkeleton && !coinSlotName.empty()) {
    if (const auto& skeleton = monsterSkeleton->skeleton()) coinSlot = skeleton->FindSlot(coinSlotName);
  }
}

void MonsterEntityController::OnStart() { SetCoinMonster(Model().HasCoin); }

void MonsterEntityController::SetCoinMonster(bool hasCoin) {
  // A skeleton rebuilt since (a pooled copy's reset) has slots of its own.
  if (!monsterSkeleton || !coinSlot || monsterSkeleton->skeleton() == nullptr ||
      monsterSkeleton->skeleton()->FindSlot(coinSlotName) != coinSlot)
    FindCoinSlot();
  // Only the alpha is written, so the slot keeps its colour.
  if (coinSlot) coinSlot->color.a = hasCoin ? 1.0f : 0.0f;
}

int MonsterEntityController::Activate(ActivateParams activateParams) {
  const int used = EntityController::Activate(activateParams);
  // The base call has just stored the new coin flag, so the slot can follow only now. A copy
  // reused without a coin hides the one it showed before.
  SetCoinMonster(Model().HasCoin);
  return used;
}

void MonsterEntityController::OnDie() {
  // Read before the base call, which raises the kill event synchronously; a handler could change
  // the model before the test below.
  const bool hadCoin = Model().HasCoin;
  EntityController::OnDie();
  if (hadCoin) PlayIfSet(deathWithCoinEffects);
}

void MonsterEntityController::Fields(engine::FieldVisitor& v) {
  EntityController::Fields(v);
  v("deathWithCoinEffects", deathWithCoinEffects);
  v("monsterSkeleton", monsterSkeleton);
}

// ---- coin carriers ----

int CoinMonsterEntityController::Activate(ActivateParams activateParams) {
  const int used = MonsterEntityController::Activate(activateParams);
  const engine::Vector2 parent = activateParams.Get<engine::Vector2>(static_cast<std::size_t>(used));
  const float whole = (startPosition - endPosition).Magnitude();
  // The share of the path that the dead monster still had ahead. For start (4, 0), end (0, 0) and
  // a death at (1, 0), r is 0.25. A path of no length gives -1 and avoids a division by zero.
  const float r = whole > 0 ? (parent - endPosition).Magnitude() / whole : -1.0f;
  // Moving the start back by r makes the carrier begin at normalised time r. In the example above,
  // a curve falling evenly from 1 to 0 gives progress 0.75 at 0.25, which is x = 1, where the
  // monster died.
  normalizedSpawnTime = static_cast<float>(engine::Time::time()) * typeModel->timeToNormalizedTimeFactor - r;
  return used + 1;
}

engine::Vector2 CoinMonsterEntityController::Move() {
  float t = 0;
  const float p = ProgressNow(t);
  // Progress falls here, so the end test is the reverse of the base class's. At 0.1 the carrier is
  // nearly back at its start: x = 3.6 on a path from 4 to 0.
  if (p <= 0.1f || t >= typeModel->timeToReachCenter) hasReachedTarget = true;
  const engine::Vector2 position = startPosition + (endPosition - startPosition) * engine::Mathf::Clamp01(p);
  PlaceAt(position, false);
  return position - endPosition;
}

void CoinMonsterEntityController::OnDie() {
  MonsterEntityController::OnDie();
  // An escaped carrier is returned without passing through OnDie, so it earns nothing.
  CurrencyManager::EarnAmount(Currency::Coins, 1, true);
}

ENGINE_REGISTER_TYPE(EntityController, "Zorvo.EntityController");
ENGINE_REGISTER_TYPE(MonsterEntityController, "Zorvo.MonsterEntityController");
ENGINE_REGISTER_TYPE(CoinMonsterEntityController, "Zorvo.CoinMonsterEntityController");

}  // namespace Zorvo
