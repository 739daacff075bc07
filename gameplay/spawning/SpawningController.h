#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "base/maths/MathsUtils.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "services/pools/IPoolable.h"

namespace Zorvo {

class EntitiesController;
class EntitiesModel;
class EntityController;
class EntityTypeModel;
class SceneObjectPool;
class SpawningModel;
class StageModel;

/// Builds each stage's spawn points on the ring and its timed sequence of monsters and
/// friendly blobs, and spawns them from pools at the planned times (game time): one
/// pending delayed call at a time, stopped on a loss, resumed after a continue at the
/// first entity not yet dealt with. Its hub subscriptions end when it is destroyed, and
/// its delayed calls with its object.
class SpawningController : public ZorvoBehaviour, public IMessageHandler {
 public:
  /// Draws a generation of points may take before the content is called unplayable.
  static constexpr int MAX_POINT_GENERATIONS = 32;
  /// Draws a single choice (a sector, a point) may take before the content is called unplayable.
  static constexpr int MAX_DRAWS = 10000;

  /// A generated point before placing: its angle in degrees and its kind.
  struct RingPoint {
    float angle = 0;
    bool blob = false;
  };
  /// The spacing pass over points sorted by angle: a point closer than `minimum` degrees
  /// after the one before moves to that distance while the sector holding it (the first
  /// in order) still holds it, else one of the two goes (the kind with more points loses
  /// one, blobs on a tie), and the counts follow. The circle does not wrap.
  static void SpaceRingPoints(std::vector<RingPoint>& points, const std::vector<MathsUtils::FloatRange>& sectors,
                              float minimum, int& blobs, int& monsters);

  /// Set in the scene.
  engine::Ref<SpawningModel> spawningModel;
  /// The current stage; set in the scene.
  engine::Ref<StageModel> stageModel;
  /// The node under which the pools are created.
  engine::Ref<engine::Transform> entityPoolsHolder;
  /// Next entry to spawn.
  int spawningSequenceEntryIndex = 0;
  /// Engine time (game seconds) of the stage's first spawn.
  float startTime = 0;
  engine::Ref<EntitiesModel> entitiesModel;
  engine::Ref<EntitiesController> entitiesController;

  /// Spawns one entity of the kind from its pool and puts it on the field; the pool must
  /// exist (std::logic_error naming the kind otherwise). `parentMonster` is the dead
  /// monster's position for a coin carrier, else (0, 0).
  void SpawnEntity(const engine::Ref<EntityTypeModel>& entityType, engine::Vector2 spawnPoint,
                   engine::Vector2 spwanTarget, int sequenceIndex, bool hasCoin, engine::Vector2 parentMonster = {});

  /// Returns every pooled entity, builds the points and the sequence, and schedules the first spawn.
  void StartSpawning();
  /// Cancels the pending spawn.
  void StopSpawning();
  /// Clears the field and resumes at the first entry not done, firstSpawnDelay from now.
  void ContinueSpawning();
  /// Builds (when the stage asks for it) and places the stage's points.
  void GenerateSpawnPoints();
  /// Builds the stage's timed sequence from its difficulty and gives each entry a point.
  void GenerateSpawningSequence();
  /// Makes sure a pool exists for the template's kind.
  void PrepareToSpawnEntity(const engine::Ref<EntityController>& entityTemplate);
  /// Every pool takes back all its objects.
  void ReturnAll();
  /// The pool of a kind, or unset.
  engine::Ref<SceneObjectPool> PoolOf(const engine::Ref<EntityTypeModel>& entityType) const;
  /// A spawn is pending.
  bool IsSpawningScheduled() const { return spawningRoutine.IsSet(); }

  void OnMessage(const Message& message) override;
  void OnStart() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SpawnAndSchedule();
  void SpawnCurrentEntry();
  void Schedule(float delay);
  void StopPending();
  void BuildPoints();
  static uint64_t Key(const engine::Ref<EntityTypeModel>& type);

  std::unordered_map<uint64_t, engine::Ref<SceneObjectPool>> entityPools;
  engine::RoutineHandle spawningRoutine;
  std::function<void()> spawnAndSchedule_;
  std::array<PoolParameter, 5> parameters_;
};

}  // namespace Zorvo
