/*
 * Drives the player's blob from touches, which shoot, targeting changes, which turn it, and hub
 * messages and menu events, which change its pose or gun. SetUp subscribes to them, waits a frame
 * and then puts on the equipped gun. A shot hits the target held by the targeting model and clears
 * it there, and the resulting event comes straight back to ChangeTarget. The members
 * inShootAnimation, mainBlobVisuallyDead and nextTimeCanShoot link these paths: they decide
 * whether a new aim takes effect at once or waits in a routine.
 */
#include "gameplay/blob/MainBlobController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/maths/MathsUtils.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/time/Time.h"
#include "engine/ui/SpriteRegistry.h"
#include "gameplay/blob/MainBlobMenuAnimationController.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/effects/EffectsPlayer.h"
#include "gameplay/effects/GunEffectsController.h"
#include "gameplay/effects/LineBasedEffects.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/input/GameInputCapture.h"
#include "gameplay/run/GameRunModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/shop/EquippedGunModel.h"
#include "gameplay/shop/GunModel.h"
#include "services/animation/SkeletonAnimationPlayer.h"
#include "services/animation/SkeletonAttachmentsUtility.h"
#include "services/animation/SkeletonIKMatcher.h"
#include "services/device/VibrationManager.h"

namespace Zorvo {
namespace {

void PlayIfSet(const engine::Ref<EffectsPlayer>& effects) {
  if (effects) effects->Play();
}

float Now() { return static_cast<float>(engine::Time::time()); }

/// Near-equality of floats: below the larger of a millionth of the larger magnitude and
/// eight times the smallest positive float.
bool NearlyEqual(float a, float b) {
  // At 90 degrees the tolerance is about 0.00009. The second term keeps two zeros equal: with a
  // tolerance of 0 the strict comparison would fail for them.
  const float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(a - b) < std::max(0.000001f * scale, 8 * std::numeric_limits<float>::min());
}

}  // namespace

void MainBlobController::OnStart() { StartRoutine(SetUp(engine::Ref<MainBlobController>(this))); }

// Static, with the blob passed as a Ref, so that the routine can test after a wait whether the
// component still exists. The plain reference `blob` is used only before the wait.
engine::Routine MainBlobController::SetUp(engine::Ref<MainBlobController> self) {
  MainBlobController& blob = *self;
  blob.gameRunModel = ServiceLocator::Get<GameRunModel>();
  blob.targetingModel = ServiceLocator::Get<TargetingModel>();
  blob.equippedGunModel = ServiceLocator::Get<EquippedGunModel>();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<GameStartedMessage>(&blob);
  hub.Subscribe<MainBlobShotBlobMessage>(&blob);
  hub.Subscribe<MainBlobEatenByMonsterMessage>(&blob);
  hub.Subscribe<RequestContinueStageMessage>(&blob);
  // A matcher that is already set is kept; otherwise the one on the blob's own object is used.
  if (!blob.gunAimIKMatcher) blob.gunAimIKMatcher = blob.GetComponent<SkeletonIKMatcher>();
  blob.targeting_ =
      blob.targetingModel->OnTargetingChanged.Subscribe([self](float angle, bool hasTarget, bool friendly) {
        if (self) self->ChangeTarget(angle, hasTarget, friendly);
      });
  blob.touch_ = Gameplay::UI::GameInputCapture::OnTouchDown().Subscribe(
      [self](engine::PointerEventData& touch, MutableBool& handled) {
        if (self) self->Shoot(touch, handled);
      });
  // Without a skeleton the slot indices stay -1, so equipping a gun changes no pictures, and no
  // completion events arrive to clear the animation flags.
  if (blob.animationPlayer && blob.animationPlayer->skeletonAnimation.HasSkeleton()) {
    blob.mainBlobSkeleton = blob.animationPlayer->skeletonAnimation.Skeleton();
    if (blob.mainBlobSkeleton) {
      blob.gunSlotIndexOver = blob.mainBlobSkeleton->FindSlotIndex(blob.gunSlotOver);
      blob.gunSlotIndexUnder = blob.mainBlobSkeleton->FindSlotIndex(blob.gunSlotUnder);
    }
    if (auto state = blob.animationPlayer->skeletonAnimation.AnimationState())
      blob.animationComplete_ = state->AnimationComplete.Subscribe([self](engine::TrackEntry& entry) {
        if (self) self->OnAnimationComplete(entry);
      });
  }
  if (blob.menuAnimator) {
    blob.menuGun_ = blob.menuAnimator->OnGunEquipped.Subscribe([self](engine::Ref<GunModel> gun) {
      if (self) self->OnGunEquipped(gun);
    });
    blob.menuEntered_ = blob.menuAnimator->OnEnteredMenu.Subscribe([self] {
      if (!self) return;
      // Entering a menu revives the blob: the flag is cleared straight away, without waiting for
      // the continue animation to complete, which also releases an aim routine waiting on it.
      if (self->mainBlobVisuallyDead) self->PlayOnce(self->continueAnimation);
      self->mainBlobVisuallyDead = false;
    });
  }
  co_await engine::NextFrame{};
  // The blob may have been destroyed during the frame's wait. The first gun is then put on without
  // the equip animation.
  if (!self) co_return;
  self->OnGunEquipped(self->equippedGunModel->Model(), false);
}

void MainBlobController::OnDestroy() {
  targeting_.Unsubscribe();
  touch_.Unsubscribe();
  animationComplete_.Unsubscribe();
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Unsubscribe<GameStartedMessage>(this);
  hub.Unsubscribe<MainBlobShotBlobMessage>(this);
  hub.Unsubscribe<MainBlobEatenByMonsterMessage>(this);
  hub.Unsubscribe<RequestContinueStageMessage>(this);
}

bool MainBlobController::Running() const { return gameRunModel && gameRunModel->IsGameRunning; }

void MainBlobController::PlayOnce(const std::string& animation) {
  if (animationPlayer && !animation.empty()) animationPlayer->SetAnimation(animation, false, 0);
}

void MainBlobController::Shoot(engine::PointerEventData&, MutableBool& handled) {
  // A refused tap returns before `handled` is set, so it stays unhandled for whoever raised the
  // event.
  if (!Running() || Now() < nextTimeCanShoot) return;
  handled.value = true;
  PlayOnce(shootAnimation);
  if (gunEffect) gunEffect->Play();
  // A shot without a target still plays its animation and effect and still starts the delay; only
  // the hit is skipped.
  if (engine::Ref<EntityController> target = targetingModel->currentTargetEntity) {
    target->OnHit();
    targetingModel->SetTarget(nullptr);
  }
  // Set after SetTarget, whose event runs ChangeTarget synchronously: that call may turn the blob,
  // which clears this flag, and it must still see the old shot time to settle at once. With a
  // delay of 0.5, a shot at 10.0 blocks taps until 10.5.
  inShootAnimation = true;
  nextTimeCanShoot = Now() + minimalShootDelay;
}

void MainBlobController::ChangeTarget(float angle, bool hasTarget, bool isFriendly) {
  // Changes reported outside a run are dropped before they are recorded, so the same values count
  // as new once the run is on.
  if (!Running()) return;
  // A repeated report would otherwise restart the waiting routine and replay the aim effect. The
  // comparison is exact, so even a tiny change of angle passes.
  if (angle == lastReportedAngle && hasTarget == lastReportedHasTarget && isFriendly == lastReportedIsFriendly) return;
  lastReportedAngle = angle;
  lastReportedHasTarget = hasTarget;
  lastReportedIsFriendly = isFriendly;
  // The newest aim replaces one still waiting; otherwise the older routine could turn the blob
  // back later.
  if (aimRoutine.IsSet()) StopRoutine(aimRoutine);
  aimRoutine = {};
  // Without anything to wait for, the aim settles at once; this is the routine's first
  // step run inline, which spares a routine for each frame of a moving target.
  if (Now() >= nextTimeCanShoot && !mainBlobVisuallyDead && !(NearlyEqual(currentAngle, angle) && inShootAnimation)) {
    if (!NearlyEqual(currentAngle, angle)) TurnBlobTowardsTarget(angle);
    PlayAimEffect(hasTarget, isFriendly);
    return;
  }
  aimRoutine = StartRoutine(DelayedChangeTarget(engine::Ref<MainBlobController>(this), angle, hasTarget, isFriendly));
}

engine::Routine MainBlobController::DelayedChangeTarget(engine::Ref<MainBlobController> self, float angle,
                                                        bool hasTarget, bool isFriendly) {
  // Waits for the rest of the shot delay: at 10.2 with the next shot allowed at 10.5, that is 0.3
  // game seconds. The blob and the run are tested again afterwards, as either may have ended
  // meanwhile.
  if (Now() < self->nextTimeCanShoot) {
    co_await engine::GameSeconds{self->nextTimeCanShoot - Now()};
    if (!self || !self->Running()) co_return;
  }
  // Polled each frame until the continue animation completes or a menu is entered, the two places
  // that clear the flag.
  while (self->mainBlobVisuallyDead) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // With the angle unchanged, the shoot animation may finish before the aim effect plays. With a
  // new angle the blob turns at once and the shot no longer holds anything up.
  if (NearlyEqual(self->currentAngle, angle)) {
    while (self->inShootAnimation) {
      co_await engine::NextFrame{};
      if (!self || !self->Running()) co_return;
    }
  } else {
    self->TurnBlobTowardsTarget(angle);
  }
  self->PlayAimEffect(hasTarget, isFriendly);
}

void MainBlobController::PlayAimEffect(bool hasTarget, bool isFriendly) {
  if (hasTarget && isFriendly)
    PlayIfSet(aimAtBlobEffect);
  else if (hasTarget)
    PlayIfSet(aimAtMonsterEffect);
  else
    PlayIfSet(noTargetEffects);
}

void MainBlobController::TurnBlobTowardsTarget(float angle) {
  currentAngle = angle;
  // Turning ends the wait for the shoot animation, even if that animation has not completed.
  inShootAnimation = false;
  // Both limits are excluded, so at exactly 90 or -90 degrees the blob stays unflipped.
  const bool right = -90 < angle && angle < 90;
  if (gunAimIKMatcher) {
    // The matcher places the aim bone in the blob's unflipped local space; a flipped
    // skeleton mirrors it, so the point is mirrored first (the blob stands at x = 0).
    const engine::Vector2 p = AimPoint(angle);
    // At distance 10, an angle of 60 gives the point (5, 8.66), passed as (-5, 8.66) and mirrored
    // back by the flip. An angle of 120 gives (-5, 8.66), passed unchanged to the unflipped
    // skeleton.
    gunAimIKMatcher->SetIKPosition({right ? -p.x : p.x, p.y, 0});
  }
  if (mainBlobSkeleton) mainBlobSkeleton->SetFlipX(right);
}

engine::Vector2 MainBlobController::AimPoint(float angle) const {
  float distance = targetingModel ? targetingModel->GetTargetPosition().Magnitude() : 0;
  // A distance of zero, or one that is not a number, becomes 1, so the point still lies in the
  // direction of the angle.
  if (!(distance > 0)) distance = 1;
  const float radians = angle * std::numbers::pi_v<float> / 180;
  return {distance * std::cos(radians), distance * std::sin(radians)};
}

void MainBlobController::TurnOnAimLine() {
  if (aimLine) aimLine->sceneObject().SetActive(true);
}

void MainBlobController::TurnOffAimLine() {
  if (aimLine) aimLine->sceneObject().SetActive(false);
}

engine::Vector2 MainBlobController::GetTargetPosition() {
  return gunEffect ? gunEffect->GetTargetPosition() : engine::Vector2{};
}

void MainBlobController::EquipTestGun() { OnGunEquipped(testGun, true); }

void MainBlobController::OnGunEquipped(engine::Ref<GunModel> gun) { OnGunEquipped(std::move(gun), true); }

void MainBlobController::OnGunEquipped(engine::Ref<GunModel> gun, bool playEquipAnim) {
  if (gunEffect) sceneObject().world().Destroy(gunEffect->sceneObject());
  gunEffect.Reset();
  // An unset gun only takes the old effects away; the pictures and the aim stay as they are.
  if (!gun) return;
  const std::string over = gun->AttachmentImageOver();
  const std::string under = gun->AttachmentImageUnder();
  bool prepared = false;
  // Pictures change only when the gun has exactly one of the two, in front or behind. With both or
  // neither, the slots are left alone.
  if (skeletonAttacher && mainBlobSkeleton && over.empty() != under.empty()) {
    const bool front = !over.empty();
    const engine::Sprite* image = engine::SpriteRegistry::Find(front ? over : under);
    const int slot = front ? gunSlotIndexOver : gunSlotIndexUnder;
    const int otherSlot = front ? gunSlotIndexUnder : gunSlotIndexOver;
    if (image && slot >= 0) {
      skeletonAttacher->PrepareAttachment(slot, front ? gunAttachmentOver : gunAttachmentUnder, *image);
      // Clears the opposite slot, so a gun drawn behind does not leave the previous one showing in
      // front.
      if (otherSlot >= 0) skeletonAttacher->RemoveAttachment(otherSlot, front ? gunAttachmentUnder : gunAttachmentOver);
      prepared = true;
    }
  }
  if (engine::Ref<engine::SceneObject> effects = gun->EffectsTemplate()) {
    engine::Ref<engine::SceneObject> copy = sceneObject().world().Instantiate(*effects, &transform());
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
    gunEffect = copy->GetComponentInChildren<GunEffectsController>(true);
  }
  if (prepared) skeletonAttacher->UsePreparedAttachments(true);
  if (gunEffect && gunMuzzle) gunEffect->SetMuzzleFollower(gunMuzzle);
  const engine::Vector2 p = targetingModel->GetTargetPosition();
  const float a = std::abs(MathsUtils::GetAngle(p));
  // Turned directly because ChangeTarget does nothing outside a run, while guns are also equipped
  // at set-up and from the menu.
  TurnBlobTowardsTarget(a);
  if (playEquipAnim) {
    PlayOnce(equipGunAnimation);
    if (gunEffect) gunEffect->Play();
  }
  // During a run this also records the aim as having no target and plays the matching effect,
  // unless it equals the last report.
  ChangeTarget(a, false, false);
}

void MainBlobController::OnLoss(const engine::Ref<EffectsPlayer>& effects, Vibration vibration) {
  // Set before the targeting is reset: that call raises the change event synchronously, and while
  // the run is still on, ChangeTarget must find the blob dead and wait instead of turning it.
  mainBlobVisuallyDead = true;
  PlayIfSet(effects);
  targetingModel->ReturnToDefaultTargeting();
  TurnOffAimLine();
  VibrationManager::PlayEffect(vibration);
}

void MainBlobController::OnMessage(const Message& message) {
  if (message.Is<GameStartedMessage>()) {
    PlayIfSet(gameStartedEffects);
    // After a loss the continue animation is needed here, since its completion is what clears the
    // dead pose; the start animation would leave aim changes waiting.
    PlayOnce(mainBlobVisuallyDead ? continueAnimation : gameStartAnimation);
    TurnOnAimLine();
  } else if (message.Is<MainBlobShotBlobMessage>()) {
    OnLoss(shotBlobEffect, shotBlobVibration);
  } else if (message.Is<MainBlobEatenByMonsterMessage>()) {
    OnLoss(eatenByMonsterAnim, eatenByMonsterVibration);
  } else if (message.Is<RequestContinueStageMessage>()) {
    PlayOnce(continueAnimation);
    TurnOnAimLine();
  }
}

// Animations are recognised by name alone, so the names set in the fields must equal those of the
// skeleton's animations.
void MainBlobController::OnAnimationComplete(engine::TrackEntry& entry) {
  const std::string& name = entry.animation().name();
  if (name == shootAnimation) inShootAnimation = false;
  if (name == continueAnimation) mainBlobVisuallyDead = false;
}

// Lists the configured members. Runtime state, such as the current angle, the slot indices and the
// gun effect instance, is left out.
void MainBlobController::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("gunMuzzle", gunMuzzle);
  v("skeletonAttacher", skeletonAttacher);
  v("minimalShootDelay", minimalShootDelay);
  v("animationPlayer", animationPlayer);
  v("menuAnimator", menuAnimator);
  v("gunSlotOver", gunSlotOver);
  v("gunSlotUnder", gunSlotUnder);
  v("gunAttachmentOver", gunAttachmentOver);
  v("gunAttachmentUnder", gunAttachmentUnder);
  v("equipGunAnimation", equipGunAnimation);
  v("shootAnimation", shootAnimation);
  v("gameStartAnimation", gameStartAnimation);
  v("continueAnimation", continueAnimation);
  v("gameStartedEffects", gameStartedEffects);
  v("aimAtMonsterEffect", aimAtMonsterEffect);
  v("aimAtBlobEffect", aimAtBlobEffect);
  v("noTargetEffects", noTargetEffects);
  v("shotBlobEffect", shotBlobEffect);
  v("eatenByMonsterAnim", eatenByMonsterAnim);
  v("aimLine", aimLine);
  v("eatenByMonsterVibration", eatenByMonsterVibration);
  v("shotBlobVibration", shotBlobVibration);
  v("testGun", testGun);
  v("gunAimIKMatcher", gunAimIKMatcher);
}

ENGINE_REGISTER_TYPE(MainBlobController, "Zorvo.MainBlobController");

}  // namespace Zorvo
