/*
 * Play turns the configured position into a world position and hands it to the virtual Spawn, so a
 * subclass decides only what appears there. SpawnTransformEffect stores that point in
 * spawnPosition, and SpawnNow reads it back from the field, either within the same call or when
 * the delay ends.
 */
#include "gameplay/effects/SpawnEffects.h"

#include "base/random/RandomUtils.h"
#include "base/routines/RoutineUtils.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "services/pools/IPoolable.h"

ENGINE_REGISTER_TYPE(Zorvo::SpawnEffectBase, "Zorvo.SpawnEffectBase");
ENGINE_REGISTER_TYPE(Zorvo::SpawnTransformEffect, "Zorvo.SpawnTransformEffect");

namespace Zorvo {

void SpawnEffectBase::Play() {
  engine::Vector2 p = position;
  if (isLocalPosition) {
    const engine::Vector3 world = transform().position();
    p += engine::Vector2(world.x, world.y);
  }
  if (useRandomOffset) p += RandomUtils::Range(randomOffset);
  Spawn(p);
}

void SpawnEffectBase::Fields(engine::FieldVisitor& v) {
  Effect::Fields(v);
  v("isLocalPosition", isLocalPosition);
  v("position", position);
  v("useRandomOffset", useRandomOffset);
  v("randomOffset", randomOffset);
}

void SpawnTransformEffect::Spawn(engine::Vector2 spawnAt) {
  spawnPosition = spawnAt;
  if (delay <= 0) {
    SpawnNow();
    return;
  }
  // The callback holds a handle so that it can test whether the effect still exists. Two plays
  // within one delay both spawn at the second position.
  engine::Ref<SpawnTransformEffect> self(this);
  RoutineUtils::DelaySeconds(
      DelayedStepsHost(),
      [self] {
        if (self && self->pool) self->SpawnNow();
      },
      delay);
}

void SpawnTransformEffect::SpawnNow() { pool->Borrow<IPoolable>({spawnPosition}); }

void SpawnTransformEffect::Fields(engine::FieldVisitor& v) {
  SpawnEffectBase::Fields(v);
  v("pool", pool);
  v("delay", delay);
  v("spawnPosition", spawnPosition);
}

}  // namespace Zorvo
