/*
 * Turns a stage's settings into a ring of spawn points and a timed list of entities, then puts
 * those entities on the field one by one. A start request builds the points before the sequence,
 * because sequence entries copy finished points, and then makes the pools that entities are
 * borrowed from. After that a single delayed call carries the stage: it spawns the entry at
 * spawningSequenceEntryIndex, moves the index on and schedules itself again against startTime.
 * Stopping drops only that call, so the index and the sequence survive for a later continue, which
 * relies on the entries' IsDone flags.
 */
#include "gameplay/spawning/SpawningController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "base/random/RandomUtils.h"
#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/entities/EntitiesController.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/run/StageModel.h"
#include "gameplay/spawning/SpawningModel.h"
#include "services/pools/SceneObjectPool.h"

namespace Zorvo {
namespace {

float Now() { return static_cast<float>(engine::Time::time()); }

// Gives an index from 0 to count - 1, as the range's upper end is excluded; count must be at least
// 1.
int DrawIndex(int count) { return RandomUtils::Range(MathsUtils::IntRange{0, count}); }

std::string StageName(const StageModel& stage) { return "stage " + std::to_string(stage.StageNumber); }

}  // namespace

// Packs slot and generation into one map key, slot in the high 32 bits, so a slot reused with a
// new generation does not find the old kind's pool.
uint64_t SpawningController::Key(const engine::Ref<EntityTypeModel>& type) {
  return (static_cast<uint64_t>(type.slot()) << 32) | type.generation();
}

void SpawningController::OnStart() {
  entitiesModel = ServiceLocator::Get<EntitiesModel>();
  entitiesController = ServiceLocator::Get<EntitiesController>();
  // Built once and reused by Schedule. The captured ref is tested at call time, so a call that
  // outlives this object does nothing.
  spawnAndSchedule_ = [self = engine::Ref<SpawningController>(this)] {
    if (self) self->SpawnAndSchedule();
  };
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<RequestStartSpawningMessage>(this);
  hub.Subscribe<RequestStopSpawningMessage>(this);
  hub.Subscribe<RequestContinueSpawningMessage>(this);
}

void SpawningController::OnDestroy() {
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Unsubscribe<RequestStartSpawningMessage>(this);
  hub.Unsubscribe<RequestStopSpawningMessage>(this);
  hub.Unsubscribe<RequestContinueSpawningMessage>(this);
}

void SpawningController::OnMessage(const Message& message) {
  if (message.Is<RequestStartSpawningMessage>())
    StartSpawning();
  else if (message.Is<RequestStopSpawningMessage>())
    StopSpawning();
  else if (message.Is<RequestContinueSpawningMessage>())
    ContinueSpawning();
}

// An unset result means PrepareToSpawnEntity has not yet made a pool for this kind; SpawnEntity
// treats that as an error.
engine::Ref<SceneObjectPool> SpawningController::PoolOf(const engine::Ref<EntityTypeModel>& entityType) const {
  auto it = entityPools.find(Key(entityType));
  return it == entityPools.end() ? engine::Ref<SceneObjectPool>() : it->second;
}

void SpawningController::ReturnAll() {
  for (auto& [key, pool] : entityPools)
    if (pool) pool->ReturnAll();
}

// Clearing the handle as well as stopping the routine is what makes IsSpawningScheduled report
// false afterwards.
void SpawningController::StopPending() {
  if (spawningRoutine.IsSet()) StopRoutine(spawningRoutine);
  spawningRoutine = {};
}

void SpawningController::Schedule(float delay) {
  spawningRoutine = RoutineUtils::DelaySeconds(*this, spawnAndSchedule_, delay);
}

// Pooled entities go back first, so nothing from the previous stage stays out under the new
// sequence. The old pending call is stopped before the index and the clock are reset.
void SpawningController::StartSpawning() {
  ReturnAll();
  GenerateSpawnPoints();
  GenerateSpawningSequence();
  PrepareToSpawnEntity(entitiesModel->blobTemplate);
  PrepareToSpawnEntity(entitiesModel->MonsterTemplateFor(stageModel->MonsterType));
  PrepareToSpawnEntity(entitiesModel->normalCoinMonsterTemplate);
  StopPending();
  stageModel->ResetStage();
  spawningSequenceEntryIndex = 0;
  // The zero point of the sequence clock lies in the future, at the moment the first spawn is due.
  // With Now() at 20 and a delay of 1 it is 21, and an entry with SpawningTime 3 is due at 24.
  startTime = Now() + spawningModel->firstSpawnDelay;
  Schedule(spawningModel->firstSpawnDelay);
  GlobalMessagesHub::Instance().Dispatch(SpawningStartedMessage::instance);
}

void SpawningController::StopSpawning() { StopPending(); }

void SpawningController::ContinueSpawning() {
  ReturnAll();
  StageModel& stage = *stageModel;
  const int count = static_cast<int>(stage.SpawningSequence.size());
  // Finds the first unfinished entry among those already spawned. If entries 0 to 2 were spawned
  // and only 0 and 2 are done, the index goes back from 3 to 1, and entry 2 is passed over later
  // by SpawnCurrentEntry.
  int index = 0;
  while (index < spawningSequenceEntryIndex && index < count && stage.SpawningSequence[index].IsDone) ++index;
  StopPending();
  spawningSequenceEntryIndex = index;
  if (index >= count) return;
  // Shifts the clock so that the resumed entry falls due exactly when the delay ends, which keeps
  // the gaps to later entries. With Now() at 50, a delay of 1 and SpawningTime 12, startTime is
  // 39: at 51 the clock reads 12, and an entry at 14 follows 2 seconds later.
  startTime = Now() + spawningModel->firstSpawnDelay - stage.SpawningSequence[index].SpawningTime;
  Schedule(spawningModel->firstSpawnDelay);
}

void SpawningController::SpawnAndSchedule() {
  // This handle belongs to the call now running. It must be cleared before SpawnCurrentEntry,
  // whose StopPending would otherwise stop the very routine that is executing.
  spawningRoutine = {};
  SpawnCurrentEntry();
  const int count = static_cast<int>(stageModel->SpawningSequence.size());
  spawningSequenceEntryIndex += 1;
  if (spawningSequenceEntryIndex < count) {
    // Measured from startTime and not from the previous spawn, so a call that comes late does not
    // push back the rest of the sequence.
    const float due = stageModel->SpawningSequence[spawningSequenceEntryIndex].SpawningTime - (Now() - startTime);
    Schedule(due);
  } else {
    // SpawnCurrentEntry can already have moved the index to count, and the increment then takes it
    // one past; this brings it back.
    spawningSequenceEntryIndex = count;
  }
}

void SpawningController::SpawnCurrentEntry() {
  StopPending();
  StageModel& stage = *stageModel;
  const int count = static_cast<int>(stage.SpawningSequence.size());
  // After a continue, entries beyond the resume point may already be done, and they must not be
  // spawned a second time.
  while (spawningSequenceEntryIndex < count && stage.SpawningSequence[spawningSequenceEntryIndex].IsDone)
    ++spawningSequenceEntryIndex;
  if (spawningSequenceEntryIndex >= count) return;
  const SpawningSequenceEntry& entry = stage.SpawningSequence[spawningSequenceEntryIndex];
  // The stage is asked about a coin only for monster points; for blob points the check stops at
  // its first half.
  const bool hasCoin = !entry.Point.IsSpawningBlobs && stage.ShouldSpawnCoinMonsterNow();
  SpawnEntity(entry.Entity, entry.Point.SpawnPosition, entry.Point.TargetPosition, spawningSequenceEntryIndex, hasCoin);
}

// Throws before anything is borrowed when the kind has no pool. A sequenceIndex that is a valid
// sequence position lets StageController mark that entry done later.
void SpawningController::SpawnEntity(const engine::Ref<EntityTypeModel>& entityType, engine::Vector2 spawnPoint,
                                     engine::Vector2 spwanTarget, int sequenceIndex, bool hasCoin,
                                     engine::Vector2 parentMonster) {
  engine::Ref<SceneObjectPool> pool = PoolOf(entityType);
  if (!pool)
    throw std::logic_error("SpawningController: no pool for the entity kind \"" +
                           (entityType ? entityType->name() : std::string("(none)")) +
                           "\"; every stage monster kind needs an entity template");
  // The order of these five values is what the pooled entity receives, so it must change together
  // with the code that reads them. The span passed to the pool views this member array instead of
  // a temporary.
  parameters_ = {spawnPoint, spwanTarget, sequenceIndex, hasCoin, parentMonster};
  engine::Ref<EntityController> entity =
      pool->Borrow<EntityController>(ActivateParams(std::span<const PoolParameter>(parameters_)));
  entitiesController->RegisterEntity(entity);
}

// Does nothing for an unset kind or one that already has a pool, so repeated stage starts reuse
// the same pools.
void SpawningController::PrepareToSpawnEntity(const engine::Ref<EntityController>& entityTemplate) {
  const engine::Ref<EntityTypeModel> type = EntitiesModel::TypeOf(entityTemplate);
  if (!type || PoolOf(type)) return;
  const engine::SceneObject& source = entityTemplate->sceneObject();
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(
      source.name(), entityPoolsHolder ? entityPoolsHolder : engine::Ref<engine::Transform>(transform()));
  // The holder is inactive while the pool is added and filled in, so the pool becomes active only
  // with its template and sizes in place.
  holder->SetActive(false);
  SceneObjectPool& pool = holder->AddComponent<SceneObjectPool>();
  pool.pooledObjectTemplate = engine::Ref<engine::SceneObject>(const_cast<engine::SceneObject&>(source));
  pool.poolSize = 3;
  pool.increaseBy = 2;
  holder->SetActive(true);
  entityPools[Key(type)] = engine::Ref<SceneObjectPool>(pool);
}

// ---- the points ----

void SpawningController::SpaceRingPoints(std::vector<RingPoint>& points,
                                         const std::vector<MathsUtils::FloatRange>& sectors, float minimum, int& blobs,
                                         int& monsters) {
  // prev is the last accepted point and stays at i - 1. The input must be sorted by angle, and the
  // counts must match the kinds in it.
  std::size_t prev = 0;
  std::size_t i = 1;
  while (i < points.size()) {
    RingPoint& cur = points[i];
    if (!(cur.angle - points[prev].angle < minimum)) {
      prev = i++;
      continue;
    }
    const MathsUtils::FloatRange* holder = nullptr;
    for (const auto& sector : sectors)
      if (sector.IsInRange(cur.angle)) {
        holder = &sector;
        break;
      }
    // Moving a point can carry it past the next one, whose difference is then negative and is
    // handled in the same way, so the order holds. With a minimum of 15 in a sector from 0 to 60,
    // the angles 10, 18, 22 become 10, 25, 40.
    const float shifted = points[prev].angle + minimum;
    if (!holder || holder->IsInRange(shifted)) {
      cur.angle = shifted;
      prev = i++;
      continue;
    }
    if (cur.blob == points[prev].blob) {
      --(cur.blob ? blobs : monsters);
    } else {
      const bool blobsLose = blobs >= monsters;
      // The point at i is the one erased, so when the other kind must lose, the earlier point
      // takes over this one's kind. With 3 blobs and 2 monsters, a blob followed by a monster
      // leaves a monster at the blob's angle and 2 blobs counted.
      if (cur.blob != blobsLose) points[prev].blob = cur.blob;
      --(blobsLose ? blobs : monsters);
    }
    // The index is not advanced: the next point slides into this place and is compared with the
    // same prev.
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SpawningController::BuildPoints() {
  const SpawningModel& ring = *spawningModel;
  const int n = static_cast<int>(ring.sectorAngles.size());
  std::vector<bool> blobSector(n), monsterSector(n), selected(n);
  // Draws may repeat, so fewer distinct sectors than blobsSectorsToSelect can come out.
  for (int i = 0; i < ring.blobsSectorsToSelect; ++i) {
    const int s = DrawIndex(n);
    blobSector[s] = selected[s] = true;
  }
  int draws = 0;
  bool fresh = false;
  // Runs for at least the configured number of draws and then until one has hit a sector that was
  // not selected before, which leaves a sector for monsters only. If the blob draws took only
  // sector 1 and the monster draws give 1, 1, 1, 2, the loop ends at the fourth.
  while (draws < ring.monstersSectorsToSelect || !fresh) {
    if (draws >= MAX_DRAWS)
      throw std::runtime_error("SpawningController: monster sector draws never reached a fresh sector");
    const int s = DrawIndex(n);
    monsterSector[s] = true;
    if (!selected[s]) fresh = true;
    selected[s] = true;
    ++draws;
  }

  std::vector<RingPoint> points;
  int blobs = 0, monsters = 0;
  auto add = [&](float angle, bool blob) {
    points.push_back({angle, blob});
    ++(blob ? blobs : monsters);
  };
  for (int s = 0; s < n; ++s) {
    if (!selected[s]) continue;
    const MathsUtils::FloatRange sector = ring.sectorAngles[s];
    int k = RandomUtils::Range(ring.spawnPointsPerSector);
    const bool mixed = blobSector[s] && monsterSector[s];
    // A sector drawn for both kinds gets one point of each before the rest are decided by chance.
    // If k was 1 it becomes -1, the loop below does not run, and the sector still has two points.
    if (mixed) {
      add(RandomUtils::Range(sector), false);
      add(RandomUtils::Range(sector), true);
      k -= 2;
    }
    for (int j = 0; j < k; ++j) {
      const float angle = RandomUtils::Range(sector);
      add(angle, mixed ? RandomUtils::RandBool(0.5f) : static_cast<bool>(blobSector[s]));
    }
  }
  // A stable sort on the exact angle: a strict order, and equal angles keep the order
  // in which they were drawn.
  std::stable_sort(points.begin(), points.end(),
                   [](const RingPoint& a, const RingPoint& b) { return a.angle < b.angle; });
  SpaceRingPoints(points, ring.sectorAngles, ring.minAngleBetweenSpawnPoints, blobs, monsters);

  StageModel& stage = *stageModel;
  stage.SpawningPoints.clear();
  for (const RingPoint& p : points) {
    const float radians = p.angle * MathsUtils::DEG_TO_RAD;
    SpawningPointModel point;
    // Only a direction on the unit circle for now; GenerateSpawnPoints sets the real distance.
    point.SpawnPosition = {std::cos(radians), std::sin(radians)};
    point.IsSpawningBlobs = p.blob;
    stage.SpawningPoints.push_back(point);
  }
  // The old entries hold copies of the previous points, so they are dropped along with them.
  stage.SpawningSequence.clear();
}

// Stages that do not ask for random points keep the ones they have, and only the placing below
// runs. The blob template must have a kind, since its radius is read without a check.
void SpawningController::GenerateSpawnPoints() {
  StageModel& stage = *stageModel;
  const SpawningModel& ring = *spawningModel;
  if (stage.GenerateRandomSpawnPoints) {
    // The spacing pass may remove every point of one kind; a new generation is drawn
    // then, a bounded number of times, so a stage never waits for a point that is not there.
    auto hasKind = [&](bool blob) {
      return std::any_of(stage.SpawningPoints.begin(), stage.SpawningPoints.end(),
                         [&](const SpawningPointModel& p) { return p.IsSpawningBlobs == blob; });
    };
    int generations = 0;
    do {
      if (++generations > MAX_POINT_GENERATIONS)
        throw std::runtime_error("SpawningController: " + StageName(stage) +
                                 ": the sectors never gave points of both kinds");
      BuildPoints();
    } while (!hasKind(true) || !hasKind(false));
  }
  const float rb = EntitiesModel::TypeOf(entitiesModel->blobTemplate)->radius;
  const float rm = stage.MonsterType ? stage.MonsterType->radius : 0.0f;
  const engine::Vector2 c = ring.gameCenterPosition;
  for (SpawningPointModel& point : stage.SpawningPoints) {
    // Only the direction from the centre is kept, so placing an already placed point again gives
    // the same result. With the centre at (0, 0), direction (0, 1), ring radius 3.5 and a blob
    // radius of 0.5, a blob starts at (0, 4).
    const engine::Vector2 d = (point.SpawnPosition - c).Normalized();
    const bool blob = point.IsSpawningBlobs;
    point.SpawnPosition = c + d * (ring.spawningRadius + (blob ? rb : rm));
    point.TargetPosition = c + d * (blob ? ring.blobsSaveRadius : ring.monstersEatRadius);
  }
}

void SpawningController::GenerateSpawningSequence() {
  StageModel& stage = *stageModel;
  const StageDifficultyModel& difficulty = stage.DifficultyModel;
  if (auto problem = difficulty.Problem())
    throw std::runtime_error("SpawningController: " + StageName(stage) + ": " + *problem);
  const engine::Ref<EntityTypeModel> blobType = EntitiesModel::TypeOf(entitiesModel->blobTemplate);
  const int length = difficulty.CalculateEntitiesInStage();
  const float share = difficulty.blobsPercentOutOfTotalEntities * static_cast<float>(length);
  int blobCount = static_cast<int>(std::floor(share));
  // The fraction of the share becomes the chance of one more blob, so the average over many stages
  // matches the share. A share of 3.3 gives 3 blobs, or 4 with a chance of 0.3.
  if (RandomUtils::RandBool(share - std::floor(share))) ++blobCount;
  blobCount = std::clamp(blobCount, 0, length);

  std::vector<SpawningSequenceEntry>& sequence = stage.SpawningSequence;
  sequence.assign(static_cast<std::size_t>(length), SpawningSequenceEntry{});
  for (auto& entry : sequence) entry.Entity = stage.MonsterType;
  // The reserved opening shrinks when the blobs need the room: with length 10, 9 blobs and a
  // minimum index of 2, placing starts at 1.
  const int c = std::min(spawningModel->minBlobSpawnIndex, length - blobCount);
  for (int i = 0; i < blobCount; ++i) {
    const int slots = length - c - i;
    if (slots <= 0) break;
    // Picks the d-th position from c on that is not yet a blob, so no position is drawn twice.
    // With length 6, c = 2 and a blob at 3, d = 1 passes 2, skips 3 and lands on 4.
    int d = DrawIndex(slots);
    for (int position = c; position < length; ++position) {
      if (sequence[position].Entity == blobType) continue;
      if (d-- == 0) {
        sequence[position].Entity = blobType;
        break;
      }
    }
  }
  for (auto& entry : sequence)
    entry.DesiredReactionTime = RandomUtils::Range(entry.Entity == blobType ? difficulty.afterBlobReactionTime
                                                                            : difficulty.afterMonsterReactionTime);
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    const SpawningSequenceEntry& before = sequence[i - 1];
    // Works back from the wanted arrival. If the entry before spawns at 0, travels 4 and leaves a
    // gap of 1, an entity that travels 2 spawns at 3, while one that travels 6 gets -1. Such slow
    // entities are why the sort below is needed.
    sequence[i].SpawningTime =
        before.ReachTargetTime() + before.DesiredReactionTime - sequence[i].Entity->timeToReachCenter;
  }
  // A stable sort on the exact time: entries spawning at the same moment keep their order.
  std::stable_sort(
      sequence.begin(), sequence.end(),
      [](const SpawningSequenceEntry& a, const SpawningSequenceEntry& b) { return a.SpawningTime < b.SpawningTime; });

  const std::vector<SpawningPointModel>& points = stage.SpawningPoints;
  // Catches a stage whose own points lack a needed kind, before the drawing loop below would
  // search for it in vain.
  for (bool blob : {false, true}) {
    const bool needed = std::any_of(sequence.begin(), sequence.end(),
                                    [&](const SpawningSequenceEntry& e) { return (e.Entity == blobType) == blob; });
    const bool present = std::any_of(points.begin(), points.end(),
                                     [&](const SpawningPointModel& p) { return p.IsSpawningBlobs == blob; });
    if (needed && !present)
      throw std::runtime_error("SpawningController: " + StageName(stage) + " has no spawn point for " +
                               (blob ? "friendly blobs" : "monsters"));
  }
  // With no entries the check above lets an empty point list through, and there would be no index
  // to draw.
  if (sequence.empty()) return;
  const int n = static_cast<int>(points.size());
  int prev = DrawIndex(n);
  for (auto& entry : sequence) {
    const bool blob = entry.Entity == blobType;
    int candidate = prev;
    int draws = 1;
    // The first test is true on entry, so at least one draw is made. If it gives the previous
    // point again, one more is tried, and after that a repeat is accepted; a point of the wrong
    // kind is redrawn until MAX_DRAWS.
    while ((draws < 3 && candidate == prev) || points[candidate].IsSpawningBlobs != blob) {
      if (draws >= MAX_DRAWS) throw std::runtime_error("SpawningController: no point of the needed kind was drawn");
      candidate = DrawIndex(n);
      ++draws;
    }
    entry.Point = points[candidate];
    prev = candidate;
  }
}

// entitiesModel and entitiesController are left out because OnStart looks them up.
void SpawningController::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("spawningModel", spawningModel);
  v("stageModel", stageModel);
  v("entityPoolsHolder", entityPoolsHolder);
}

ENGINE_REGISTER_TYPE(SpawningController, "Zorvo.SpawningController");

}  // namespace Zorvo
