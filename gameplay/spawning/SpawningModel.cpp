/*
 * Describes the spawn data to the engine's field visitor and checks the ring's settings once they
 * are loaded. The checks protect the random draws in SpawningController, which count on non-empty
 * ranges and on a sector left over for monsters. A sequence entry also works out its own arrival
 * time here, from which the next entry's spawn time is derived.
 */
#include "gameplay/spawning/SpawningModel.h"

#include "engine/data/DataChecks.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/entities/EntityTypeModel.h"

namespace Zorvo {

void SpawningPointModel::Fields(engine::FieldVisitor& v) {
  v("SpawnPosition", SpawnPosition);
  v("TargetPosition", TargetPosition);
  v("IsSpawningBlobs", IsSpawningBlobs);
}

// An entry without a kind counts as arriving at the moment it spawns.
float SpawningSequenceEntry::ReachTargetTime() const {
  return SpawningTime + (Entity ? Entity->timeToReachCenter : 0.0f);
}

// Needs the fields to be filled in already, as it tests their loaded values.
void SpawningModel::OnLoaded(engine::DataReader& reader) {
  const int n = static_cast<int>(sectorAngles.size());
  if (n == 0) engine::FailAt(reader, "sectorAngles", "at least one sector is needed");
  {
    // The inner block closes this scope before the later checks, which name fields of their own.
    engine::FieldScope list(reader, "sectorAngles");
    for (int i = 0; i < n; ++i)
      if (sectorAngles[i].max < sectorAngles[i].min) {
        engine::FieldScope item(reader, static_cast<std::size_t>(i));
        reader.Fail("max is below min");
      }
  }
  // Monster draws end only once one of them reaches a sector no blob draw took.
  if (blobsSectorsToSelect >= n)
    engine::FailAt(reader, "blobsSectorsToSelect", "must be below the number of sectors (" + std::to_string(n) + ")");
  if (blobsSectorsToSelect < 0) engine::FailAt(reader, "blobsSectorsToSelect", "must not be negative");
  if (monstersSectorsToSelect < 1) engine::FailAt(reader, "monstersSectorsToSelect", "must be at least 1");
  // As max is excluded, {2, 3} gives 2 points in every case, while {2, 2} would leave nothing to
  // draw.
  if (spawnPointsPerSector.min < 1 || spawnPointsPerSector.max <= spawnPointsPerSector.min)
    engine::FailAt(reader, "spawnPointsPerSector", "needs 1 <= min < max (points are drawn in [min, max))");
  // Zero switches spacing off, since sorted angles never differ by less than 0.
  if (minAngleBetweenSpawnPoints < 0) engine::FailAt(reader, "minAngleBetweenSpawnPoints", "must not be negative");
  if (firstSpawnDelay < 0) engine::FailAt(reader, "firstSpawnDelay", "must not be negative");
  // The friendly blobs are placed from this sequence position on; below 0 it is no position.
  if (minBlobSpawnIndex < 0) engine::FailAt(reader, "minBlobSpawnIndex", "must not be negative");
}

void SpawningModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("gameCenterPosition", gameCenterPosition);
  v("spawningRadius", spawningRadius);
  v("blobsSaveRadius", blobsSaveRadius);
  v("monstersEatRadius", monstersEatRadius);
  v("sectorAngles", sectorAngles);
  v("blobsSectorsToSelect", blobsSectorsToSelect);
  v("monstersSectorsToSelect", monstersSectorsToSelect);
  v("spawnPointsPerSector", spawnPointsPerSector);
  v("minAngleBetweenSpawnPoints", minAngleBetweenSpawnPoints);
  v("firstSpawnDelay", firstSpawnDelay);
  v("minBlobSpawnIndex", minBlobSpawnIndex);
}

ENGINE_REGISTER_TYPE(SpawningModel, "Zorvo.SpawningModel");

}  // namespace Zorvo
