// A skeleton instance: bones and their world transforms, flips, skins, attachments and
// the skeleton's own skin copy.
#include <gtest/gtest.h>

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
