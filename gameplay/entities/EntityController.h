#pragma once

#include <memory>
#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "services/pools/IPoolable.h"

namespace engine {
class SkeletonAnimation;
class Slot;
}  // namespace engine

namespace Zorvo {

class EffectsPlayer;
class EntityModel;
class EntityTypeModel;
class GlobalSortingOrderYSetter;
class SkeletonAnimationPlayer;

/// A monster, a friendly blob or a coin carrier on the field: a pooled scene object that
/// moves from its spawn point to its target point along its kind's progress curve over
/// normalised game time. EntitiesController moves it once per frame and decides what its
/// end of path or its death means. Friendly blobs use this class as it is.
///
/// OnEntityKilled is raised synchronously, inside the hit that killed; its subscribers
/// keep their Subscription and leave when it ends.
class EntityController : public ZorvoBehaviour, public IPoolable {
 public:
  /// Raised when any entity dies.
  static engine::Event<EntityController&>& OnEntityKilled();

  engine::Ref<EffectsPlayer> spawnEffects;
  engine::Ref<EffectsPlayer> reachCenterEffects;
  engine::Ref<EffectsPlayer> hitEffects;
  engine::Ref<EffectsPlayer> killedEffects;
  engine::Ref<EffectsPlayer> gameOverEffects;
  engine::Ref<SkeletonAnimationPlayer> animationPlayer;
  /// The skeleton slot that shows the coin (monsters).
  std::string coinSlotName;
  /// Index of its entry in the stage's spawning sequence.
  int spawningSequenceIndex = 0;
  /// Normalised engine time at which its path began.
  float normalizedSpawnTime = 0;
  engine::Ref<EntityTypeModel> typeModel;
  bool hasReachedTarget = false;
  engine::Ref<EntityModel> model;
  /// Draws lower entities in front (optional).
  engine::Ref<GlobalSortingOrderYSetter> sortingSetter;
  engine::Vector2 startPosition;
  engine::Vector2 endPosition;

  /// The EntityModel on the same object, found on first use.
  EntityModel& Model();
  engine::Vector2 StartPosition() const { return startPosition; }
  engine::Vector2 EndPosition() const { return endPosition; }
  int SpawningSequenceIndex() const { return spawningSequenceIndex; }
  void SetSpawningSequenceIndex(int index) { spawningSequenceIndex = index; }
  bool HasReachedTarget() const { return hasReachedTarget; }
  /// False for an entity that runs away from the centre (the coin carrier).
  virtual bool HeadingTowardsCenter() const { return true; }

  /// The pool's activation: spawn point, target point (2D), sequence index (int) and
  /// has-coin (bool); places the entity facing the centre. Returns 4. A parameter of the
  /// wrong kind is an InvalidCastError.
  int Activate(ActivateParams activateParams) override;
  /// Deactivates the object, which gives it back to its pool.
  void ReturnSelf() override;
  /// One hit: dies at 0 hit points, else plays the hit effects.
  void OnHit();
  /// Plays the killed effects and raises OnEntityKilled. The object stays until cleared.
  virtual void OnDie();
  /// Plays the game-over effects.
  virtual void OnGameOver();
  /// Plays the reach-centre effects.
  void OnReachedCenter();
  /// Walks off the screen after a loss (one frame's step); returns itself to its pool
  /// beyond x = ±5.
  void MoveOutOfScreen();
  /// One frame's step along the path; returns position - target point.
  virtual engine::Vector2 Move();

  /// Finds its model, kind and sorting setter.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Progress along the path at the present engine time, and the normalised time.
  float ProgressNow(float& normalizedTime) const;
  void PlaceAt(engine::Vector2 position, bool updateSorting);
};

/// A monster: shows a coin on its skeleton when it carries one, and plays its
/// with-coin death effects.
class MonsterEntityController : public EntityController {
 public:
  engine::Ref<EffectsPlayer> deathWithCoinEffects;
  engine::Ref<engine::SkeletonAnimation> monsterSkeleton;
  /// The skeleton's coin slot, found when created by coinSlotName.
  std::shared_ptr<engine::Slot> coinSlot;

  /// Shows or hides the coin (the slot's alpha 1 or 0).
  void SetCoinMonster(bool hasCoin);
  /// Finds the coin slot on the skeleton as it is now.
  void FindCoinSlot();

  int Activate(ActivateParams activateParams) override;
  void OnDie() override;
  void OnCreate() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// What a monster carrying a coin leaves when killed: it starts where the monster died
/// and runs back out along its falling curve; shooting it earns a coin.
class CoinMonsterEntityController : public MonsterEntityController {
 public:
  bool HeadingTowardsCenter() const override { return false; }
  /// The monster's parameters, then the dead monster's position (2D) fifth. Returns 5.
  int Activate(ActivateParams activateParams) override;
  /// Complete when the progress falls to 0.1 or the normalised time reaches the kind's
  /// time to the centre; no sorting update while moving.
  engine::Vector2 Move() override;
  /// Also earns 1 coin, with the multiplier.
  void OnDie() override;
};

}  // namespace Zorvo
