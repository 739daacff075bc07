// The player's blob on the real game: shots limited by the shot delay and by the run.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/maths/MathsUtils.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/Skeleton.h"
#include "gameplay/blob/MainBlobController.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/effects/GunEffectsController.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/input/GameInputCapture.h"
#include "services/animation/SkeletonIKMatcher.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::PlayWorld;

bool Tap() {
  engine::PointerEventData touch;
  Zorvo::MutableBool handled;
  Zorvo::Gameplay::UI::GameInputCapture::OnTouchDown().Invoke(touch, handled);
  return handled.value;
}

TEST(MainBlob, ATapShootsOnlyWhileTheRunRunsAndNotWithinTheShotDelay) {
  PlayWorld w;
  w.Boot();
  EXPECT_FALSE(Tap());  // the main menu: no run
  PlayWorld::Send<Zorvo::RequestStartGameMessage>();
  w.t.Step();
  EXPECT_TRUE(Tap());
  w.t.Step(5);  // well within the 0.25 s delay
  EXPECT_FALSE(Tap());
  w.t.StepSeconds(0.3);
  EXPECT_TRUE(Tap());
  PlayWorld::Send<Zorvo::MainBlobShotBlobMessage>();
  w.t.StepSeconds(0.5);
  EXPECT_FALSE(Tap());  // lost: the run stopped
  auto targeting = Zorvo::ServiceLocator::Get<Zorvo::TargetingModel>();
  EXPECT_FALSE(targeting->CurrentTarget());
  EXPECT_EQ(targeting->GetTargetPosition(), targeting->defaultTargetPosition);
}

TEST(MainBlob, ATapHitsTheCurrentTargetAndClearsIt) {
  PlayWorld w;
  w.Boot();
  PlayWorld::Send<Zorvo::RequestStartGameMessage>();
  auto targeting = Zorvo::ServiceLocator::Get<Zorvo::TargetingModel>();
  ASSERT_TRUE(w.StepUntil([&] { return static_cast<bool>(targeting->CurrentTarget()); }, 5));
  auto target = targeting->CurrentTarget();
  const int hp = target->Model().HP;
  EXPECT_TRUE(Tap());
  EXPECT_EQ(target->Model().HP, hp - 1);
  EXPECT_FALSE(targeting->CurrentTarget());
}

}  // namespace

namespace {

TEST(MainBlob, ATargetOnTheRightFlipsTheBlobAndTheAimFollowsTheTargetsChanges) {
  PlayWorld w;
  w.Boot();
  auto blob = w.t.world().FindObjectOfType<Zorvo::MainBlobController>();
  ASSERT_TRUE(blob);
  ASSERT_TRUE(blob->mainBlobSkeleton);
  // The equipped gun's effects ride on the blob.
  ASSERT_TRUE(blob->gunEffect);
  EXPECT_TRUE(blob->gunEffect->sceneObject().activeInHierarchy());
  blob->TurnBlobTowardsTarget(30);
  EXPECT_TRUE(blob->mainBlobSkeleton->flipX());
  EXPECT_EQ(blob->currentAngle, 30);
  blob->TurnBlobTowardsTarget(150);
  EXPECT_FALSE(blob->mainBlobSkeleton->flipX());
  blob->TurnBlobTowardsTarget(-120);
  EXPECT_FALSE(blob->mainBlobSkeleton->flipX());
  // While a run is on, each change of the target turns the blob at once.
  PlayWorld::Send<Zorvo::RequestStartGameMessage>();
  w.t.Step();
  blob->ChangeTarget(-45, true, false);
  EXPECT_EQ(blob->currentAngle, -45);
  EXPECT_TRUE(blob->mainBlobSkeleton->flipX());
}

}  // namespace

namespace {

TEST(MainBlobMenus, EnteringTheGunsMenuAndBackClearsTheFieldAndTheDeadPose) {
  PlayWorld w;
  w.Boot();
  gameplay_support::MessageCounter<Zorvo::EnteredMenuMessage> entered;
  auto blob = w.t.world().FindObjectOfType<Zorvo::MainBlobController>();
  ASSERT_TRUE(blob);
  blob->mainBlobVisuallyDead = true;
  Zorvo::UIManager::instance->ToggleMenu("GunsMenu", nullptr, false);
  ASSERT_TRUE(w.StepUntil([&] { return entered.count == 1; }, 3));
  EXPECT_FALSE(blob->mainBlobVisuallyDead);
  blob->mainBlobVisuallyDead = true;
  Zorvo::UIManager::instance->ToggleMenu("MainMenu", nullptr, false);
  ASSERT_TRUE(w.StepUntil([&] { return entered.count == 2; }, 3));
  EXPECT_FALSE(blob->mainBlobVisuallyDead);
  EXPECT_EQ(PlayWorld::Menu(), "MainMenu");
}

}  // namespace

namespace {

/// The angle (degrees) between the blob's gun, from the arm's origin to the gun bone in
/// the world, and the way from the arm's origin to `point`.
float GunAimError(Zorvo::MainBlobController& blob, engine::Vector2 point) {
  const engine::Skeleton& skeleton = *blob.mainBlobSkeleton;
  const engine::Transform& at = blob.transform();
  auto arm = skeleton.FindBone("arm");
  auto gun = skeleton.FindBone("gun");
  const engine::Vector3 from = at.TransformPoint({arm->worldX(), arm->worldY(), 0});
  const engine::Vector3 to = at.TransformPoint({gun->worldX(), gun->worldY(), 0});
  const float along = std::atan2(to.y - from.y, to.x - from.x);
  const float toPoint = std::atan2(point.y - from.y, point.x - from.x);
  return std::abs(std::remainder(along - toPoint, 2 * std::numbers::pi_v<float>)) * 180 / std::numbers::pi_v<float>;
}

TEST(MainBlob, TheGunPointsAtTheAimPointOnEitherSide) {
  PlayWorld w;
  w.Boot();
  auto blob = w.t.world().FindObjectOfType<Zorvo::MainBlobController>();
  ASSERT_TRUE(blob);
  ASSERT_TRUE(blob->gunAimIKMatcher);  // the matcher on the blob's object, found at set-up
  ASSERT_TRUE(blob->gunAimIKMatcher->bone);
  EXPECT_EQ(blob->gunAimIKMatcher->bone->name(), "aimTarget");
  auto targeting = Zorvo::ServiceLocator::Get<Zorvo::TargetingModel>();
  const engine::Vector2 points[] = {{-2.5f, 1.5f}, {2.5f, 1.5f}, {1, 3}, {-1, 3}, {3, 0.2f}, {-3, -0.5f}};
  for (const engine::Vector2& p : points) {
    SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
    // As the targeting model reports a target: its last known place, and its angle.
    targeting->lastKnownTargetLocation = p;
    blob->TurnBlobTowardsTarget(Zorvo::MathsUtils::GetAngle(p));
    w.t.Step(3);
    const engine::Vector2 aim = targeting->GetTargetPosition();
    EXPECT_LT(GunAimError(*blob, aim), 0.5f);
    EXPECT_EQ(blob->mainBlobSkeleton->flipX(), p.x > 0);
    // Shots leave from the muzzle, which rides on the gun's tip: on the aim's side and
    // beyond the gun bone along the line to the aim point.
    ASSERT_TRUE(blob->gunEffect);
    const engine::Vector2 muzzle = blob->gunEffect->GetTargetPosition();
    auto gun = blob->mainBlobSkeleton->FindBone("gun");
    const engine::Vector2 gunAt = blob->transform().TransformPoint({gun->worldX(), gun->worldY(), 0}).xy();
    EXPECT_EQ(muzzle.x > blob->transform().position().x, p.x > 0);
    EXPECT_LT((aim - muzzle).Magnitude(), (aim - gunAt).Magnitude());
  }
}

TEST(MainBlob, InARunTheGunFollowsTheTargetTheGameChooses) {
  PlayWorld w;
  w.Boot();
  auto blob = w.t.world().FindObjectOfType<Zorvo::MainBlobController>();
  ASSERT_TRUE(blob);
  PlayWorld::Send<Zorvo::RequestStartGameMessage>();
  auto targeting = Zorvo::ServiceLocator::Get<Zorvo::TargetingModel>();
  ASSERT_TRUE(w.StepUntil([&] { return static_cast<bool>(targeting->CurrentTarget()); }, 5));
  w.t.Step();
  EXPECT_LT(GunAimError(*blob, targeting->GetTargetPosition()), 0.5f);
}

}  // namespace
