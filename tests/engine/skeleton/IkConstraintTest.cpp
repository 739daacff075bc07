// Inverse-kinematics constraints of a skeleton: one bone aimed at a target, two bones
// bent so the child's tip reaches it, the mix, the bend direction, flips, the solving
// order and the setup values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/data/Resources.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

using engine::Bone;
using engine::Skeleton;
using engine::SkeletonData;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

/// A skeleton made from `bones` and `ik` (JSON lists) in a folder of its own.
class Rig {
 public:
  Rig(const std::string& bones, const std::string& ik) {
    folder_.Write("Skeletons/Rig.json", R"({ "format": 1, "type": "Engine.SkeletonData", "atlases": [], "bones": )" +
                                            bones + R"(, "ik": )" + ik + " }");
    world_ = std::make_unique<TestWorld>(60, folder_.path());
    data_ = world_->world().resources().LoadAsset<SkeletonData>("Skeletons/Rig");
    skeleton = std::make_unique<Skeleton>(data_);
  }
  Bone& bone(const char* name) { return *skeleton->FindBone(name); }
  /// Puts the target bone (a child of the root) at this point of its parent's space and
  /// updates the world transforms.
  void Aim(float x, float y) {
    bone("target").x = x;
    bone("target").y = y;
    skeleton->UpdateWorldTransform();
  }

  std::unique_ptr<Skeleton> skeleton;

 private:
  TempFolder folder_;
  std::unique_ptr<TestWorld> world_;
  engine::Ref<SkeletonData> data_;
};

/// The angle (degrees) from the direction of the bone's world x axis to the direction
/// from its origin to the target's origin: 0 when it points at the target.
float AimError(const Bone& bone, const Bone& target) {
  const float along = std::atan2(bone.c(), bone.a());
  const float toTarget = std::atan2(target.worldY() - bone.worldY(), target.worldX() - bone.worldX());
  return std::remainder(along - toTarget, 2 * std::numbers::pi_v<float>) * kDegrees;
}

/// The child's tip: its length along its x axis, in skeleton space.
engine::Vector2 Tip(const Bone& bone) { return bone.LocalToWorld({bone.data().length, 0}); }

const char* const kOneBone = R"([ { "name": "root" },
  { "name": "body", "parent": "root", "x": 5, "y": 5 },
  { "name": "arm", "parent": "body", "x": 10, "y": 2 },
  { "name": "hand", "parent": "arm", "x": 20 },
  { "name": "target", "parent": "root" } ])";
const char* const kAim = R"([ { "name": "aim", "bones": [ "arm" ], "target": "target" } ])";

}  // namespace

TEST(IkConstraint, OneBonePointsAtTargetsInEveryQuadrantUnderAnyParentPose) {
  struct Parent {
    float rotation, scaleX, scaleY;
    float armScaleX;
  };
  const Parent parents[] = {{0, 1, 1, 1}, {30, 2, 0.5f, 1}, {-120, -1, 1, 1}, {75, 1.5f, -3, 1}, {0, 1, 1, -1}};
  const float targets[][2] = {{60, 40}, {-50, 30}, {-40, -70}, {45, -60}};
  for (const Parent& p : parents) {
    Rig rig(kOneBone, kAim);
    rig.bone("body").rotation = p.rotation;
    rig.bone("body").scaleX = p.scaleX;
    rig.bone("body").scaleY = p.scaleY;
    rig.bone("arm").scaleX = p.armScaleX;
    rig.bone("arm").rotation = 12;  // the animated pose, overruled at mix 1
    for (const auto& t : targets) {
      SCOPED_TRACE(testing::Message() << "parent " << p.rotation << "° × (" << p.scaleX << ", " << p.scaleY
                                      << "), arm × " << p.armScaleX << ", target (" << t[0] << ", " << t[1] << ")");
      rig.Aim(t[0], t[1]);
      EXPECT_NEAR(AimError(rig.bone("arm"), rig.bone("target")), 0, 1e-3);
      EXPECT_FLOAT_EQ(rig.bone("arm").rotation, 12);  // the local pose is left as it was
      // The bone below the arm follows the solved arm.
      const engine::Vector2 hand = rig.bone("arm").LocalToWorld({20, 0});
      EXPECT_NEAR(rig.bone("hand").worldX(), hand.x, 1e-3);
      EXPECT_NEAR(rig.bone("hand").worldY(), hand.y, 1e-3);
    }
  }
}

TEST(IkConstraint, TheQuadrantDecidesTheWorldAngle) {
  Rig rig(kOneBone, kAim);
  // The arm sits at (15, 7) in skeleton space.
  const struct {
    float x, y, angle;
  } cases[] = {{45, 37, 45}, {-15, 37, 135}, {-15, -23, -135}, {45, -23, -45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    rig.Aim(c.x, c.y);
    EXPECT_NEAR(rig.bone("arm").worldRotationX(), c.angle, 1e-3);
  }
}

namespace {

const char* const kTwoBones = R"([ { "name": "root" },
  { "name": "body", "parent": "root", "x": 3, "y": -4 },
  { "name": "upper", "parent": "body", "x": 10, "y": 0, "length": 40 },
  { "name": "lower", "parent": "upper", "x": 40, "length": 30 },
  { "name": "finger", "parent": "lower", "x": 30 },
  { "name": "target", "parent": "root" } ])";

std::string Chain(bool bendPositive) {
  return std::string(R"([ { "name": "reach", "bones": [ "upper", "lower" ], "target": "target", "bendPositive": )") +
         (bendPositive ? "true" : "false") + " } ]";
}

}  // namespace

TEST(IkConstraint, TwoBonesBringTheTipToTheTargetBendingEitherWay) {
  const float parents[][3] = {{0, 1, 1}, {50, 2, 2}, {-100, 0.5f, 0.5f}};
  // From the upper bone's origin, in units of the body's scale: all within the chain's
  // reach (between 10 and 70 units), one in each quadrant and one nearly straight.
  const float targets[][2] = {{50, 20}, {-20, 45}, {-30, -30}, {40, -40}, {60, -4}};
  for (bool bendPositive : {true, false})
    for (const auto& p : parents) {
      Rig rig(kTwoBones, Chain(bendPositive));
      rig.bone("body").rotation = p[0];
      rig.bone("body").scaleX = p[1];
      rig.bone("body").scaleY = p[2];
      rig.skeleton->UpdateWorldTransform();
      const float fromX = rig.bone("upper").worldX(), fromY = rig.bone("upper").worldY();
      for (const auto& t : targets) {
        SCOPED_TRACE(testing::Message() << (bendPositive ? "bending +" : "bending -") << ", parent " << p[0] << "° × "
                                        << p[1] << ", target (" << t[0] << ", " << t[1] << ")");
        const float x = fromX + t[0] * p[1], y = fromY + t[1] * p[1];
        rig.Aim(x, y);
        const engine::Vector2 tip = Tip(rig.bone("lower"));
        EXPECT_NEAR(tip.x, x, 1e-3);
        EXPECT_NEAR(tip.y, y, 1e-3);
        // The child turns counter-clockwise from its parent for a positive bend.
        const float bend = std::remainder(rig.bone("lower").appliedRotation(), 360.0f);
        if (bendPositive)
          EXPECT_GT(bend, 1);
        else
          EXPECT_LT(bend, -1);
        // The child's own child follows the tip.
        EXPECT_NEAR(rig.bone("finger").worldX(), tip.x, 1e-3);
        EXPECT_NEAR(rig.bone("finger").worldY(), tip.y, 1e-3);
      }
    }
}

TEST(IkConstraint, TwoBonesOutOfReachLieStraightTowardTheTarget) {
  for (bool bendPositive : {true, false}) {
    Rig rig(kTwoBones, Chain(bendPositive));
    rig.bone("lower").rotation = 40;
    const float targets[][2] = {{200, 13}, {-90, -120}, {13, 80}};
    for (const auto& t : targets) {
      SCOPED_TRACE(testing::Message() << "target (" << t[0] << ", " << t[1] << ")");
      rig.Aim(t[0], t[1]);
      EXPECT_NEAR(AimError(rig.bone("upper"), rig.bone("target")), 0, 1e-3);
      EXPECT_NEAR(AimError(rig.bone("lower"), rig.bone("target")), 0, 1e-3);
      EXPECT_NEAR(std::remainder(rig.bone("lower").appliedRotation(), 360.0f), 0, 1e-3);  // straight
      const engine::Vector2 tip = Tip(rig.bone("lower"));
      EXPECT_NEAR(std::hypot(tip.x - 13, tip.y + 4), 70, 1e-3);  // the chain's full length from the upper bone
    }
  }
}

TEST(IkConstraint, TheMixBlendsTheAnimatedPoseWithTheSolvedOne) {
  Rig rig(kOneBone, kAim);
  Bone& arm = rig.bone("arm");
  arm.rotation = 10;
  auto aim = rig.skeleton->FindIkConstraint("aim");
  ASSERT_TRUE(aim);
  const struct {
    float mix, angle;
  } cases[] = {{0, 10}, {0.5f, 50}, {1, 90}, {0.25f, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mix);
    aim->mix = c.mix;
    for (int again = 0; again < 3; ++again) {  // the same each time: the local pose is not moved
      rig.Aim(15, 60);                         // straight above the arm, at (15, 7)
      EXPECT_NEAR(arm.worldRotationX(), c.angle, 1e-3);
    }
  }
  // The shorter way round: from 170 toward -170 passes 180.
  arm.rotation = 170;
  aim->mix = 0.5f;
  rig.Aim(-85, 7 - 100 * std::tan(10 / kDegrees));
  EXPECT_NEAR(std::remainder(arm.appliedRotation() - 180, 360.0f), 0, 1e-3);
}

TEST(IkConstraint, TheTwoBoneMixBlendsBothBones) {
  Rig rig(kTwoBones, Chain(true));
  auto reach = rig.skeleton->FindIkConstraint("reach");
  rig.Aim(40, 30);
  const float upperSolved = rig.bone("upper").appliedRotation();
  const float lowerSolved = rig.bone("lower").appliedRotation();
  reach->mix = 0.5f;
  rig.Aim(40, 30);
  EXPECT_NEAR(rig.bone("upper").appliedRotation(), upperSolved / 2, 1e-3);
  EXPECT_NEAR(rig.bone("lower").appliedRotation(), lowerSolved / 2, 1e-3);
  reach->mix = 0;
  rig.Aim(40, 30);
  EXPECT_FLOAT_EQ(rig.bone("upper").appliedRotation(), 0);
  EXPECT_FLOAT_EQ(rig.bone("lower").appliedRotation(), 0);
}

TEST(IkConstraint, AFlippedSkeletonStillAimsAtItsTarget) {
  const bool flips[][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& f : flips) {
    SCOPED_TRACE(testing::Message() << "flipX " << f[0] << ", flipY " << f[1]);
    Rig one(kOneBone, kAim);
    Rig two(kTwoBones, Chain(true));
    for (Rig* rig : {&one, &two}) {
      rig->skeleton->x = 7;
      rig->skeleton->y = -3;
      rig->skeleton->scaleX = 1.5f;
      rig->skeleton->SetFlipX(f[0]);
      rig->skeleton->SetFlipY(f[1]);
    }
    one.Aim(50, 30);
    EXPECT_NEAR(AimError(one.bone("arm"), one.bone("target")), 0, 1e-3);
    // The target's world point is mirrored with the skeleton, and the arm follows it.
    EXPECT_EQ(one.bone("target").worldX() < 7, f[0]);
    EXPECT_EQ(std::cos(one.bone("arm").worldRotationX() / kDegrees) < 0, f[0]);
    two.Aim(40, 30);
    const engine::Vector2 tip = Tip(two.bone("lower"));
    EXPECT_NEAR(tip.x, two.bone("target").worldX(), 1e-3);
    EXPECT_NEAR(tip.y, two.bone("target").worldY(), 1e-3);
    // Mirrored, the bend is mirrored too: the same local pose as unflipped.
    Rig plain(kTwoBones, Chain(true));
    plain.skeleton->scaleX = 1.5f;
    plain.Aim(40, 30);
    EXPECT_NEAR(two.bone("lower").appliedRotation(), plain.bone("lower").appliedRotation(), 1e-3);
  }
}

TEST(IkConstraint, ConstraintsAreSolvedInOrderEachSeeingTheOnesBefore) {
  // "follow" (order 1, listed first) aims the pointer at the marker, which rides on the
  // arm that "lead" (order 0) aims at the target.
  Rig rig(R"([ { "name": "root" },
    { "name": "arm", "parent": "root" }, { "name": "marker", "parent": "arm", "x": 50 },
    { "name": "pointer", "parent": "root", "y": -30 }, { "name": "target", "parent": "root" } ])",
          R"([ { "name": "follow", "order": 1, "bones": [ "pointer" ], "target": "marker" },
               { "name": "lead", "order": 0, "bones": [ "arm" ], "target": "target" } ])");
  ASSERT_EQ(rig.skeleton->ikConstraints().size(), 2u);
  EXPECT_EQ(rig.skeleton->ikConstraints()[0]->name(), "lead");
  EXPECT_EQ(rig.skeleton->ikConstraints()[1]->name(), "follow");
  rig.Aim(0, 100);
  EXPECT_NEAR(rig.bone("marker").worldX(), 0, 1e-3);
  EXPECT_NEAR(rig.bone("marker").worldY(), 50, 1e-3);
  EXPECT_NEAR(rig.bone("pointer").worldRotationX(), 90, 1e-3);
  EXPECT_FALSE(rig.skeleton->FindIkConstraint("none"));
}

TEST(IkConstraint, MixAndBendAreChangedAtRunTimeAndSetBackByTheSetupPose) {
  Rig rig(kTwoBones, R"([ { "name": "reach", "bones": [ "upper", "lower" ], "target": "target", "mix": 0.75,
                            "bendPositive": false } ])");
  auto reach = rig.skeleton->FindIkConstraint("reach");
  ASSERT_TRUE(reach);
  EXPECT_FLOAT_EQ(reach->mix, 0.75f);
  EXPECT_FALSE(reach->bendPositive);
  ASSERT_EQ(reach->bones().size(), 2u);
  EXPECT_EQ(reach->bones()[1]->name(), "lower");
  EXPECT_EQ(reach->target()->name(), "target");
  reach->mix = 1;
  reach->bendPositive = true;
  rig.Aim(30, 30);
  EXPECT_GT(rig.bone("lower").appliedRotation(), 1);
  rig.skeleton->SetToSetupPose();
  EXPECT_FLOAT_EQ(reach->mix, 0.75f);
  EXPECT_FALSE(reach->bendPositive);
  reach->mix = 0.2f;
  rig.skeleton->SetBonesToSetupPose();
  EXPECT_FLOAT_EQ(reach->mix, 0.75f);
}

TEST(IkConstraint, BonesLieSideBySideAndAPoseAllocatesNothing) {
  Rig rig(kOneBone, kAim);
  const auto& bones = rig.skeleton->bones();
  ASSERT_EQ(bones.size(), 5u);
  for (std::size_t i = 1; i < bones.size(); ++i) EXPECT_EQ(bones[i].get(), bones[i - 1].get() + 1) << i;
  // A bone kept after its skeleton goes stays readable.
  std::shared_ptr<Bone> kept = rig.skeleton->FindBone("hand");
  const float handX = kept->worldX();

  rig.Aim(30, 40);
  const float aimed = AimError(rig.bone("arm"), rig.bone("target"));
  const int64_t before = testing_support::AllocationCount();
  for (int i = 0; i < 10; ++i) rig.Aim(30 - i, 40 + i);
  EXPECT_EQ(testing_support::AllocationCount() - before, 0);
  EXPECT_NEAR(aimed, 0, 1e-3);
  EXPECT_NEAR(AimError(rig.bone("arm"), rig.bone("target")), 0, 1e-3);

  rig.skeleton.reset();
  EXPECT_EQ(kept->name(), "hand");
  EXPECT_NE(kept->worldX(), handX);  // moved with the arm, then left as it was
}
