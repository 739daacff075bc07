// A skeleton instance: bones and their world transforms, flips, skins, attachments, the
// skeleton's own skin copy, and bones and slots kept after their skeleton.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonError.h"
#include "tests/support/TestWorld.h"

using engine::Skeleton;
using engine::SkeletonData;
using testing_support::TestWorld;

namespace {

class SkeletonTest : public ::testing::Test {
 protected:
  TestWorld t;
  engine::Ref<SkeletonData> data = t.world().resources().LoadAsset<SkeletonData>("Skeletons/Blob");
  Skeleton skeleton{data};

  std::string Shown(const char* slot) {
    auto attachment = skeleton.FindSlot(slot)->attachment();
    return attachment ? attachment->region->name : "(none)";
  }
};

}  // namespace

TEST_F(SkeletonTest, StartsInTheSetupPose) {
  EXPECT_EQ(skeleton.bones().size(), 7u);
  ASSERT_EQ(skeleton.ikConstraints().size(), 1u);
  EXPECT_EQ(skeleton.ikConstraints()[0]->bones()[0], skeleton.FindBone("arm"));
  EXPECT_EQ(skeleton.ikConstraints()[0]->target(), skeleton.FindBone("aimTarget"));
  EXPECT_EQ(skeleton.rootBone()->name(), "root");
  EXPECT_EQ(skeleton.FindBone("gun")->parent(), skeleton.FindBone("arm"));
  EXPECT_FALSE(skeleton.FindBone("tail"));
  EXPECT_EQ(Shown("body"), "body");
  EXPECT_EQ(Shown("gunOver"), "gun_over");
  EXPECT_FLOAT_EQ(skeleton.FindSlot("coin")->color.a, 0);
  EXPECT_FALSE(skeleton.skin());
  EXPECT_EQ(skeleton.FindSlotIndex("eye"), 2);
  EXPECT_EQ(skeleton.FindSlotIndex("nose"), -1);
}

TEST_F(SkeletonTest, WorldTransformsFollowParentsPositionAndFlip) {
  auto gun = skeleton.FindBone("gun");
  EXPECT_FLOAT_EQ(gun->worldX(), 66);         // arm at 30 on the body, gun 36 along the arm
  skeleton.FindIkConstraint("aim")->mix = 0;  // the arm's own rotation, not its aim
  EXPECT_FLOAT_EQ(gun->worldY(), 48);
  skeleton.FindBone("arm")->rotation = 90;
  skeleton.x = 100;
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(gun->worldX(), 130, 1e-4);
  EXPECT_NEAR(gun->worldY(), 84, 1e-4);
  EXPECT_NEAR(gun->worldRotationX(), 90, 1e-4);
  auto local = gun->WorldToLocal({130, 94});
  EXPECT_NEAR(local.x, 10, 1e-4);
  EXPECT_NEAR(local.y, 0, 1e-4);
  EXPECT_NEAR(gun->LocalToWorld(local).y, 94, 1e-4);

  skeleton.SetFlipX(true);
  skeleton.UpdateWorldTransform();
  EXPECT_TRUE(skeleton.flipX());
  EXPECT_NEAR(gun->worldX(), 70, 1e-4);  // mirrored about the skeleton's x
  skeleton.SetFlipX(true);
  EXPECT_FLOAT_EQ(skeleton.scaleX, -1);  // flipping twice to the same side changes nothing
  skeleton.SetFlipX(false);
  EXPECT_FLOAT_EQ(skeleton.scaleX, 1);
}

TEST_F(SkeletonTest, SkinsReplaceTheAttachmentsTheyHold) {
  skeleton.SetSkin("red");
  EXPECT_EQ(skeleton.skin()->name(), "red");
  EXPECT_EQ(Shown("body"), "body_red");
  EXPECT_EQ(Shown("sleeve"), "sleeve_red");
  EXPECT_EQ(Shown("gunOver"), "gun_over");  // not in the red skin: the default skin's
  EXPECT_THROW(skeleton.SetSkin("blue"), engine::SkeletonError);
  skeleton.SetToSetupPose();
  EXPECT_EQ(Shown("body"), "body_red");
}

TEST_F(SkeletonTest, AttachmentsAreSetByNameAndCleared) {
  skeleton.SetAttachment("eye", "eye_closed");
  EXPECT_EQ(Shown("eye"), "eye_closed");
  skeleton.SetAttachment("eye", "");
  EXPECT_EQ(Shown("eye"), "(none)");
  EXPECT_THROW(skeleton.SetAttachment("nose", "eye"), engine::SkeletonError);
  EXPECT_THROW(skeleton.SetAttachment("eye", "monocle"), engine::SkeletonError);
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(Shown("eye"), "eye");
}

TEST_F(SkeletonTest, AnUnsharedSkinIsTheSkeletonsOwn) {
  skeleton.SetSkin("red");
  auto own = skeleton.UnshareSkin(true, false);
  EXPECT_EQ(skeleton.skin(), own);
  EXPECT_EQ(own->name(), "red");
  const int body = skeleton.FindSlotIndex("body");
  EXPECT_EQ(own->GetAttachment(body, "body"), data->FindSkin("red")->GetAttachment(body, "body"));  // shared
  EXPECT_TRUE(own->GetAttachment(skeleton.FindSlotIndex("coin"), "coin"));  // the default skin's too

  own->RemoveAttachment(body, "body");
  EXPECT_TRUE(data->FindSkin("red")->GetAttachment(body, "body"));  // the data's skin is untouched

  Skeleton other{data};
  auto copied = other.UnshareSkin(false, true);
  EXPECT_EQ(copied->name(), "default");
  EXPECT_TRUE(copied->entries().empty());  // no skin worn and the default left out
  auto third = Skeleton{data}.UnshareSkin(true, true);
  EXPECT_NE(third->GetAttachment(body, "body"), data->defaultSkin()->GetAttachment(body, "body"));
}

TEST_F(SkeletonTest, PosesAgainExactlyAsAFreshSkeletonWhateverCameBefore) {
  // Each step poses the same skeleton again, then a fresh one the same way: every bone's
  // world transform must match bit for bit (a rotation kept, changed, turned back, the
  // two zeros, and the arm's rotation solved by its constraint as its target moves).
  struct Pose {
    float body, eye, targetX, targetY;
  };
  const Pose poses[] = {{0, 0, 130, 48},    {30, 0, 130, 48},     {30, 0, 130, 48},    {-0.0f, 15, 10, 90},
                        {0.0f, 15, 10, 90}, {90, -0.0f, -40, -5}, {1e-7f, 0, -40, -5}, {30, 0, 130, 48}};
  auto pose = [](Skeleton& s, const Pose& p) {
    s.FindBone("body")->rotation = p.body;
    s.FindBone("eye")->rotation = p.eye;
    s.FindBone("aimTarget")->x = p.targetX;
    s.FindBone("aimTarget")->y = p.targetY;
    s.UpdateWorldTransform();
  };
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  for (std::size_t step = 0; step < std::size(poses); ++step) {
    pose(skeleton, poses[step]);
    // The pose itself: the root is not turned, so the body's world rotation is its own.
    EXPECT_NEAR(skeleton.FindBone("body")->worldRotationX(), poses[step].body, 1e-3) << "step " << step;
    EXPECT_NEAR(skeleton.FindBone("eye")->worldRotationX(), poses[step].body + poses[step].eye, 1e-3) << step;
    Skeleton fresh{data};
    pose(fresh, poses[step]);
    for (std::size_t i = 0; i < fresh.bones().size(); ++i) {
      const engine::Bone& again = *skeleton.bones()[i];
      const engine::Bone& once = *fresh.bones()[i];
      const float seen[] = {again.a(), again.b(), again.c(), again.d(), again.worldX(), again.worldY()};
      const float expected[] = {once.a(), once.b(), once.c(), once.d(), once.worldX(), once.worldY()};
      for (std::size_t k = 0; k < std::size(seen); ++k)
        EXPECT_EQ(bits(seen[k]), bits(expected[k])) << "step " << step << ", bone " << once.name() << ", value " << k;
    }
  }
}

TEST_F(SkeletonTest, BonesAndSlotsKeptAfterTheSkeletonGoesStayReadable) {
  auto owned = std::make_unique<Skeleton>(data);
  const auto& slots = owned->slots();
  for (std::size_t i = 1; i < slots.size(); ++i) EXPECT_EQ(slots[i].get(), slots[i - 1].get() + 1) << i;
  std::shared_ptr<engine::Slot> coin = owned->FindSlot("coin");
  std::shared_ptr<engine::Slot> eye = owned->FindSlot("eye");
  std::shared_ptr<engine::Bone> gun = owned->FindBone("gun");
  coin->color.a = 1;
  owned.reset();
  // Each handle holds its own block: the slots are whole, the bones they named are gone
  // unless a bone handle was kept too (then its parents are there as well).
  EXPECT_EQ(coin->name(), "coin");
  EXPECT_FLOAT_EQ(coin->color.a, 1);
  EXPECT_EQ(eye->attachment()->name, "eye");
  EXPECT_EQ(eye->bone()->name(), "eye");
  ASSERT_TRUE(gun->parent());
  EXPECT_EQ(gun->parent()->name(), "arm");
  EXPECT_FLOAT_EQ(gun->worldX(), 66);
  gun.reset();
  EXPECT_FALSE(eye->bone());
  EXPECT_EQ(eye->name(), "eye");
}

TEST_F(SkeletonTest, EveryBoneOfEverySkeletonStartsOnACacheLine) {
  // The per-frame pass reads and writes the first 64 bytes of each bone: on a line of
  // their own, one line a bone instead of two for most.
  std::vector<std::unique_ptr<Skeleton>> skeletons;
  for (int i = 0; i < 20; ++i) skeletons.push_back(std::make_unique<Skeleton>(data));
  for (std::size_t s = 0; s < skeletons.size(); ++s) {
    const auto& bones = skeletons[s]->bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bones[i].get()) % 64, 0u) << "skeleton " << s << ", bone " << i;
      if (i > 0) {
        EXPECT_EQ(bones[i].get(), bones[i - 1].get() + 1) << "skeleton " << s << ", bone " << i;
      }
    }
  }
}
