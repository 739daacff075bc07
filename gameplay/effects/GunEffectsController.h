#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/effects/EffectsPlayer.h"
#include "gameplay/effects/ITargetModel.h"
#include "services/pools/SceneObjectPool.h"

namespace Zorvo {

/// The equipped gun's effects: the muzzle flash, the shot's trail and the hit at the
/// target, played on each shot; the muzzle is also the aim point the blob draws from.
class GunEffectsController : public Effect, public ITargetModel {
 public:
  engine::Ref<engine::Transform> muzzleTransfom;
  engine::Ref<EffectsPlayer> muzzleEffectsHolder;
  /// Copies carry a placing IPoolable and an EffectsPlayer.
  engine::Ref<SceneObjectPool> hitEffectsPool;
  engine::Ref<EffectsPlayer> trailEffectPlayer;
  /// Taken from the service locator when created (not serialised).
  engine::Ref<TargetingModel> targetingModel;
  /// What the muzzle rides on (a bone follower of the blob's skeleton).
  engine::Ref<engine::Transform> muzzleBoneFolower;

  /// Plays the muzzle and trail effects that are set; with a hit pool, borrows a hit
  /// effect placed at the targeting model's target position and plays its EffectsPlayer
  /// (nothing when the pool has no free copy).
  void Play() override;
  /// The muzzle's world position (x, y).
  engine::Vector2 GetTargetPosition() override;
  /// Puts the muzzle under `muzzleFollower`, keeping the muzzle's local position, so it
  /// rides on the follower.
  void SetMuzzleFollower(engine::Ref<engine::Transform> muzzleFollower);

  /// Takes the targeting model (std::out_of_range when the locator has none).
  void OnCreate() override;
  /// Destroys the muzzle's object, which may live under another parent by then.
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
