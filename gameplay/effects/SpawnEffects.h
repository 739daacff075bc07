#pragma once

#include "base/maths/MathsUtils.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "gameplay/effects/Effect.h"
#include "services/pools/SceneObjectPool.h"

namespace Zorvo {

/// An effect that spawns something at a position: its own position field, optionally
/// relative to its object and moved by a random offset.
class SpawnEffectBase : public Effect {
 public:
  /// `position` is added to the world position of the effect's object.
  bool isLocalPosition = false;
  engine::Vector2 position;
  bool useRandomOffset = false;
  /// Each axis drawn uniformly within its range.
  MathsUtils::Vector2Range randomOffset;

  /// Works out the spawn position (a 2D world position) and calls Spawn with it.
  void Play() override;
  /// Spawns at `spawnAt`, a 2D world position.
  virtual void Spawn(engine::Vector2 spawnAt) = 0;
  void Fields(engine::FieldVisitor& v) override;
};

/// Lends a pooled object placed at the spawn position, at once or after a delay.
class SpawnTransformEffect : public SpawnEffectBase {
 public:
  engine::Ref<SceneObjectPool> pool;
  /// Seconds of game time; 0 or less spawns during the play.
  float delay = 0;
  /// The last position asked for.
  engine::Vector2 spawnPosition;

  /// Remembers the position and borrows a copy from the pool with the one activation
  /// parameter spawnPosition, at once or `delay` seconds of game time later (on the
  /// life-cycle controller). A delayed spawn takes spawnPosition as it is when the delay
  /// ends, and does nothing when this effect or the pool is gone by then. Nothing spawns
  /// while the pool has no free copy.
  void Spawn(engine::Vector2 spawnAt) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SpawnNow();
};

}  // namespace Zorvo
