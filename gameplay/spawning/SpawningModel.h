#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/maths/MathsUtils.h"
#include "core/lifecycle/ZorvoAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Zorvo {

class EntityTypeModel;

/// One spawn point: where an entity comes into view and where its path ends.
struct SpawningPointModel {
  engine::Vector2 SpawnPosition;
  engine::Vector2 TargetPosition;
  /// Friendly blobs come from here, else monsters.
  bool IsSpawningBlobs = false;
  void Fields(engine::FieldVisitor& v);
};

/// One timed entity of a stage.
struct SpawningSequenceEntry {
  /// A copy of the point it comes from.
  SpawningPointModel Point;
  /// The kind spawned.
  engine::Ref<EntityTypeModel> Entity;
  /// Seconds of game time after the stage's first spawn (may be negative).
  float SpawningTime = 0;
  /// Seconds between this entity's arrival and the next one's.
  float DesiredReactionTime = 0;
  /// Dealt with (set by the stage).
  bool IsDone = false;
  /// SpawningTime + the kind's time to reach the centre.
  float ReachTargetTime() const;
};

/// The ring of spawn points and its sectors, and the timing of a stage's first spawn.
class SpawningModel : public ZorvoAsset {
 public:
  /// Centre of the ring, where the player's blob stands.
  engine::Vector2 gameCenterPosition;
  /// Ring radius; an entity is placed at this distance plus its kind's radius.
  float spawningRadius = 3.5f;
  /// Distance from the centre where a friendly blob's path ends.
  float blobsSaveRadius = 0.5f;
  /// Distance from the centre where a monster's path ends.
  float monstersEatRadius = 0.3f;
  /// The sectors, as angle ranges in degrees (0 = +x axis, counter-clockwise).
  std::vector<MathsUtils::FloatRange> sectorAngles;
  int blobsSectorsToSelect = 2;
  /// Least sector draws for monsters.
  int monstersSectorsToSelect = 3;
  /// Points per selected sector, drawn in [min, max).
  MathsUtils::IntRange spawnPointsPerSector{2, 4};
  /// Least angle in degrees between neighbouring points.
  float minAngleBetweenSpawnPoints = 15;
  /// Seconds of game time before the first spawn of a stage and after a continue.
  float firstSpawnDelay = 1;
  /// Sequence positions before this one hold no friendly blob when the stage is long enough.
  int minBlobSpawnIndex = 2;

  /// Rejects sectors and draws that would leave the point generation without an end.
  void OnLoaded(engine::DataReader& reader) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
