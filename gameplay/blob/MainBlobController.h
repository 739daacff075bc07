#pragma once

#include <memory>
#include <string>

#include "base/values/MutableBool.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/routines/Routine.h"
#include "gameplay/effects/ITargetModel.h"
#include "services/device/Vibration.h"

namespace engine {
class Skeleton;
class TrackEntry;
}  // namespace engine

namespace Zorvo {

class EffectsPlayer;
class EquippedGunModel;
class GameRunModel;
class GunEffectsController;
class GunModel;
class LineRendererEffect;
class MainBlobMenuAnimationController;
class SkeletonAnimationPlayer;
class SkeletonAttachmentsUtility;
class SkeletonIKMatcher;
class TargetingModel;

/// The player's blob at the centre of the field: it turns towards the current target,
/// fires the equipped gun at it on a tap (no faster than minimalShootDelay, game seconds),
/// shows the gun on its skeleton and plays the reactions to a run's start, a loss and a
/// continue. Its subscriptions (hub, targeting, touches, animations) end when it is
/// destroyed; one aim routine runs at a time, on this component.
class MainBlobController : public ZorvoBehaviour, public IMessageHandler, public ITargetModel {
 public:
  /// The point the gun effects follow as muzzle.
  engine::Ref<engine::Transform> gunMuzzle;
  engine::Ref<SkeletonAttachmentsUtility> skeletonAttacher;
  /// The blob's skeleton, taken at set-up.
  std::shared_ptr<engine::Skeleton> mainBlobSkeleton;
  /// Least game seconds between two shots.
  float minimalShootDelay = 0;
  engine::Ref<SkeletonAnimationPlayer> animationPlayer;
  engine::Ref<MainBlobMenuAnimationController> menuAnimator;
  std::string gunSlotOver, gunSlotUnder;
  std::string gunAttachmentOver, gunAttachmentUnder;
  std::string equipGunAnimation, shootAnimation, gameStartAnimation, continueAnimation;
  engine::Ref<EffectsPlayer> gameStartedEffects;
  engine::Ref<EffectsPlayer> aimAtMonsterEffect, aimAtBlobEffect, noTargetEffects;
  engine::Ref<EffectsPlayer> shotBlobEffect;
  engine::Ref<EffectsPlayer> eatenByMonsterAnim;
  engine::Ref<LineRendererEffect> aimLine;
  Vibration eatenByMonsterVibration = Vibration::SHORT_BUZZ_33;
  Vibration shotBlobVibration = Vibration::SHARP_CLICK_66;
  /// The instance of the equipped gun's effects.
  engine::Ref<GunEffectsController> gunEffect;
  engine::Ref<GunModel> testGun;
  engine::Ref<GameRunModel> gameRunModel;
  engine::Ref<TargetingModel> targetingModel;
  engine::Ref<EquippedGunModel> equippedGunModel;
  int gunSlotIndexOver = -1, gunSlotIndexUnder = -1;
  engine::Ref<SkeletonIKMatcher> gunAimIKMatcher;
  bool inShootAnimation = false;
  /// The angle the blob is turned to, degrees.
  float currentAngle = 0;
  engine::RoutineHandle aimRoutine;
  float lastReportedAngle = 0;
  bool lastReportedHasTarget = false, lastReportedIsFriendly = false;
  bool mainBlobVisuallyDead = false;
  /// Engine time (game seconds) from which a tap may shoot.
  float nextTimeCanShoot = 0;

  /// Fires at the current target (handler of the game's touch-down event); ignored while
  /// the run is not running or the shot delay has not passed.
  void Shoot(engine::PointerEventData& touch, MutableBool& handled);
  /// Handler of the targeting model's change: turns the blob (at once, or once the shot
  /// delay, the dead pose and the shoot animation allow).
  void ChangeTarget(float angle, bool hasTarget, bool isFriendly);
  void OnGunEquipped(engine::Ref<GunModel> gun);
  /// Replaces the gun's effects and pictures, turns to the aim point.
  void OnGunEquipped(engine::Ref<GunModel> gun, bool playEquipAnim);
  /// Faces the side of `angle` (flipped when it is right of the vertical) and points the
  /// gun, through the aim matcher, at the point at that angle and at the distance of the
  /// targeting model's target.
  void TurnBlobTowardsTarget(float angle);
  void TurnOnAimLine();
  void TurnOffAimLine();
  /// The gun effect's target position, or (0, 0) without a gun effect.
  engine::Vector2 GetTargetPosition() override;
  void EquipTestGun();

  void OnMessage(const Message& message) override;
  void OnStart() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine SetUp(engine::Ref<MainBlobController> self);
  static engine::Routine DelayedChangeTarget(engine::Ref<MainBlobController> self, float angle, bool hasTarget,
                                             bool isFriendly);
  bool Running() const;
  /// The point at `angle` (degrees, world) and at the targeting model's target distance.
  engine::Vector2 AimPoint(float angle) const;
  void PlayAimEffect(bool hasTarget, bool isFriendly);
  void PlayOnce(const std::string& animation);
  void OnAnimationComplete(engine::TrackEntry& entry);
  void OnLoss(const engine::Ref<EffectsPlayer>& effects, Vibration vibration);

  engine::Subscription targeting_, touch_, animationComplete_, menuGun_, menuEntered_;
};

}  // namespace Zorvo
