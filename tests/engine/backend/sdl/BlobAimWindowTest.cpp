// The player's blob in the real game scene, drawn by the SDL window backend under a
// virtual X display: turned toward a point on its left and then on its right, its gun
// points at each in the skeleton and in the drawn frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "base/maths/MathsUtils.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/Skeleton.h"
#include "gameplay/art/GameArt.h"
#include "gameplay/blob/MainBlobController.h"
#include "gameplay/blob/TargetingModel.h"
#include "services/animation/SkeletonIKMatcher.h"
#include "tests/engine/backend/sdl/XvfbDisplay.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

/// What one frame showed of the blob's aim.
struct Aim {
  float gunAngle = 0;      // the gun's world direction, degrees
  float targetAngle = 0;   // the way from the arm to the aim point, degrees
  int gunX = 0, gunY = 0;  // the window pixel of the gun's picture (from the top-left)
  engine::PixelImage frame;
};

bool Near(engine::PixelImage::Pixel a, engine::PixelImage::Pixel b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(engine::PixelImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class BlobAimWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = std::make_unique<backend_test::XvfbDisplay>();
    if (!display_->ok()) GTEST_SKIP() << display_->reason();
    play_ = std::make_unique<gameplay_support::PlayWorld>();
    engine::SdlBackend::Options options =
        backend_test::TestWindowOptions(kWidth, kHeight, testing_support::SourceResourcesFolder());
    options.art = std::make_shared<Zorvo::GameArt>();  // the game's own looks, as the app installs them
    std::string error;
    backend_ = engine::SdlBackend::Open(options, error);
    ASSERT_TRUE(backend_) << error;
    play_->Boot();
  }
  void TearDown() override {
    backend_.reset();
    play_.reset();
    display_.reset();
  }

  /// Turns the blob toward `point` as the targeting path does (the target's last known
  /// place, then its angle), runs a few frames and draws one.
  Aim TurnToward(Zorvo::MainBlobController& blob, engine::Vector2 point) {
    auto targeting = Zorvo::ServiceLocator::Get<Zorvo::TargetingModel>();
    targeting->lastKnownTargetLocation = point;
    blob.TurnBlobTowardsTarget(Zorvo::MathsUtils::GetAngle(point));
    play_->t.Step(3);
    backend_->Draw(play_->t.world());
    Aim aim;
    std::string error;
    aim.frame = engine::SdlScreenshot::Read(backend_->renderer(), &error);
    EXPECT_EQ(aim.frame.width, kWidth) << error;
    const engine::Skeleton& skeleton = *blob.mainBlobSkeleton;
    const engine::Transform& at = blob.transform();
    auto arm = skeleton.FindBone("arm");
    auto gun = skeleton.FindBone("gun");
    const engine::Vector3 from = at.TransformPoint({arm->worldX(), arm->worldY(), 0});
    const engine::Vector3 to = at.TransformPoint({gun->worldX(), gun->worldY(), 0});
    const engine::Vector2 target = targeting->GetTargetPosition();
    aim.gunAngle = std::atan2(to.y - from.y, to.x - from.x) * kDegrees;
    aim.targetAngle = std::atan2(target.y - from.y, target.x - from.x) * kDegrees;
    // The gun's picture sits 8 units along the gun bone.
    const engine::Vector2 picture = gun->LocalToWorld({8, 0});
    const engine::Vector3 screen =
        engine::Camera::main()->WorldToScreenPoint(at.TransformPoint({picture.x, picture.y, 0}));
    aim.gunX = static_cast<int>(std::lround(screen.x));
    aim.gunY = kHeight - 1 - static_cast<int>(std::lround(screen.y));
    return aim;
  }

  std::unique_ptr<backend_test::XvfbDisplay> display_;
  std::unique_ptr<gameplay_support::PlayWorld> play_;
  std::unique_ptr<engine::SdlBackend> backend_;
};

}  // namespace

TEST_F(BlobAimWindowTest, TheGunPointsAtATargetOnTheLeftAndThenOnTheRight) {
  auto blob = play_->t.world().FindObjectOfType<Zorvo::MainBlobController>();
  ASSERT_TRUE(blob);
  ASSERT_TRUE(blob->gunAimIKMatcher);
  ASSERT_TRUE(blob->mainBlobSkeleton);
  const Aim left = TurnToward(*blob, {-2.5f, 1.5f});
  const Aim right = TurnToward(*blob, {2.5f, 1.5f});
  for (const Aim* aim : {&left, &right}) {
    SCOPED_TRACE(aim == &left ? "left" : "right");
    const float error = std::remainder(aim->gunAngle - aim->targetAngle, 360.0f);
    EXPECT_LT(std::abs(error), 0.5f) << "gun at " << aim->gunAngle << "°, target at " << aim->targetAngle << "°";
    EXPECT_GT(std::cos(error / kDegrees), 0);  // toward the target, not away from it
  }
  EXPECT_LT(std::cos(left.gunAngle / kDegrees), 0);   // pointing left
  EXPECT_GT(std::cos(right.gunAngle / kDegrees), 0);  // pointing right
  EXPECT_GT(std::abs(std::remainder(left.gunAngle - right.gunAngle, 360.0f)), 60);

  // In the drawn frames: the gun's picture is where its bone puts it, on the target's side
  // of the blob, and it has left the place it had in the other frame.
  const engine::PixelImage::Pixel gunColour = left.frame.At(left.gunX, left.gunY);
  EXPECT_FALSE(Near(gunColour, left.frame.At(2, kHeight / 2))) << "the gun's place shows the background";
  EXPECT_TRUE(Near(right.frame.At(right.gunX, right.gunY), gunColour))
      << "left " << Describe(gunColour) << ", right " << Describe(right.frame.At(right.gunX, right.gunY));
  EXPECT_LT(left.gunX, kWidth / 2);
  EXPECT_GT(right.gunX, kWidth / 2);
  EXPECT_FALSE(Near(right.frame.At(left.gunX, left.gunY), gunColour)) << Describe(gunColour);
  EXPECT_FALSE(Near(left.frame.At(right.gunX, right.gunY), gunColour)) << Describe(gunColour);
}
