// Skins, attachments and copies: the skin customiser and its repack, the following copy,
// the slot colourer, the bone matcher, the attachers and the bone position helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/collections/CollectionErrors.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/math/Random.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/SpriteRegistry.h"
#include "services/animation/RegionToMeshAttacher.h"
#include "services/animation/SkeletalExtensions.h"
#include "services/animation/SkeletonAttachmentsUtility.h"
#include "services/animation/SkeletonCopy.h"
#include "services/animation/SkeletonIKMatcher.h"
#include "services/animation/SkeletonSlotColor.h"
#include "services/animation/SpriteAttacherExtended.h"
#include "tests/services/animation/SkeletonScene.h"

using engine::Ref;
using engine::SkeletonAnimation;
using testing_support::MakePlayer;
using testing_support::MakeSkeleton;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

// Checks the components that change what a skeleton wears or how it is posed: sprites and colours
// put into slots, skins repacked into one texture, meshes re-dressed from atlases, a copy that
// mirrors its source, and a bone held at a position. Where a component reads its settings at
// set-up, the test adds it to an inactive object, fills in the fields and only then activates it.
// Results are read back from the skeleton's slots, bones and tracks, often after a stepped frame.
// Mistakes such as an unknown region or animation are expected as logged errors, so several tests
// clear the log first and then count exactly one.
engine::Sprite SpriteOf(std::string name, float width, float height) {
  engine::Sprite sprite;
  sprite.name = std::move(name);
  sprite.size = {width, height};
  return sprite;
}

class SkinCustomiserTest : public ::testing::Test {
 protected:
  // The utility is added in the configure callback, while the object is inactive, so that it comes
  // up together with the player. The step at the end lets its set-up finish before a test body
  // uses the custom skin.
  SkinCustomiserTest() {
    auto& player = MakePlayer<SkeletonSingleAnimationPlayer>(
        t, "Blob", [&](auto& p) { utility = &p.sceneObject().template AddComponent<SkeletonAttachmentsUtility>(); });
    skeleton = player.skeletonAnimation.Skeleton();
    t.Step();
  }
  // The slot must exist and show an attachment with a region; nothing here checks for null.
  std::string RegionShown(const char* slot) { return skeleton->FindSlot(slot)->attachment()->region->name; }
  int Slot(const char* name) { return skeleton->FindSlotIndex(name); }

  TestWorld t;
  // Owned by the scene object, so it is valid only while the world lives. The fixture's
  // constructor body fills it in after this initialiser has run.
  SkeletonAttachmentsUtility* utility = nullptr;
  std::shared_ptr<engine::Skeleton> skeleton;
};

}  // namespace

TEST_F(SkinCustomiserTest, PreparedSpritesShowTogetherWhenUsed) {
  EXPECT_EQ(utility->sourceMaterial->name, "Skeleton");
  ASSERT_TRUE(utility->customSkin);
  EXPECT_EQ(skeleton->skin(), utility->customSkin);  // the skeleton wears its own skin
  // The slot and the attachment name pick the entry to replace, and the sprite supplies only the
  // new picture. The name has to be one that a skin already holds for that slot.
  utility->PrepareAttachment(Slot("gunOver"), "gun_over", SpriteOf("laser", 80, 30));
  utility->PrepareAttachment(Slot("eye"), "eye", SpriteOf("big_eye", 32, 32));
  EXPECT_EQ(RegionShown("gunOver"), "gun_over");  // nothing shows before the use
  utility->PrepareSlotColor(skeleton->FindSlot("coin"), engine::Color(1, 0, 0, 1));
  utility->UsePreparedAttachments(false);
  EXPECT_EQ(RegionShown("gunOver"), "laser");
  EXPECT_EQ(RegionShown("eye"), "big_eye");
  EXPECT_FLOAT_EQ(skeleton->FindSlot("gunOver")->attachment()->width, 80);  // the sprite's own size
  EXPECT_EQ(skeleton->FindSlot("coin")->color, engine::Color(1, 0, 0, 1));

  // Prepared colours are applied again at every later use, until removed.
  skeleton->FindSlot("coin")->color = engine::Color::white();
  // White was written straight to the slot, so finding red afterwards proves that the use applied
  // the stored colour again.
  utility->UsePreparedAttachments(false);
  EXPECT_EQ(skeleton->FindSlot("coin")->color, engine::Color(1, 0, 0, 1));
  utility->RemoveSlotColor(skeleton->FindSlot("coin"));
  // Takes out only the custom skin's entry; the slot then falls back to the attachment of the same
  // name in the default skin.
  utility->RemoveAttachment(Slot("eye"), "eye");
  utility->UsePreparedAttachments(false);
  // Only says that the prepared red is no longer applied, without fixing which colour the slot
  // ends up with.
  EXPECT_NE(skeleton->FindSlot("coin")->color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(RegionShown("eye"), "eye");  // back to the default skin's
}

TEST_F(SkinCustomiserTest, ARepackGivesOneRepackedTextureForTheWholeSkin) {
  // The closing true asks for the repack right after the sprite is set.
  utility->SetAttachment(Slot("gunOver"), "gun_over", SpriteOf("laser", 80, 30), true);
  ASSERT_TRUE(utility->packedAtlas);
  EXPECT_EQ(utility->packedAtlas->name, "_repacked_");
  EXPECT_LE(utility->packedAtlas->width, 1024);
  EXPECT_LE(utility->packedAtlas->height, 1024);
  EXPECT_EQ(utility->packedAtlas->format, engine::TextureFormat::RGBA32);
  EXPECT_EQ(utility->packedMaterial->name, "Skeleton");
  EXPECT_EQ(utility->customSkin->name(), "_repacked_");
  // The repack replaces the custom skin with a new one, so the skeleton must have been switched to
  // it too.
  EXPECT_EQ(skeleton->skin(), utility->customSkin);
  // Only gunOver was customised. The other three slots show that untouched attachments are moved
  // to the packed page as well, which is what leaves a single texture.
  for (const char* slot : {"body", "eye", "gunOver", "sleeve"}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(skeleton->FindSlot(slot)->attachment()->region->page, utility->packedAtlas);
  }
  EXPECT_EQ(RegionShown("gunOver"), "laser");
  // Later changes act on the repacked skin.
  utility->RemoveAllAttachments();
  EXPECT_TRUE(utility->customSkin->entries().empty());
  EXPECT_TRUE(utility->preparedColors.empty());
}

TEST_F(SkinCustomiserTest, AnAttachmentNoSkinHoldsIsReportedAndPreparesNothing) {
  // Drops messages from the set-up, so that the one error counted below comes from this call.
  t.ClearLogs();
  // The number of entries is compared because a rejected attachment must not leave a half-prepared
  // one behind.
  const auto before = utility->customSkin->entries().size();
  utility->PrepareAttachment(Slot("body"), "wings", SpriteOf("wings", 10, 10));
  EXPECT_EQ(utility->customSkin->entries().size(), before);
  ASSERT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

TEST(SkinCustomiser, AUIGraphicDrawsTheRepackedTexture) {
  TestWorld t;
  auto object = t.Make("Portrait", false);
  auto& graphic = object->AddComponent<engine::SkeletonGraphic>();
  graphic.skeletonDataAsset = testing_support::BlobData(t);
  graphic.initialSkinName = "red";
  auto& player = object->AddComponent<SkeletonSingleAnimationPlayer>();
  // The player's wrapper is pointed at the UI graphic and has no world skeleton, so the utility
  // has to work through the graphic.
  player.skeletonAnimation.skeletonGraphic = Ref<engine::SkeletonGraphic>(&graphic);
  auto& utility = object->AddComponent<SkeletonAttachmentsUtility>();
  object->SetActive(true);
  // Used before its start: the set-up runs first.
  utility.SetAttachment(graphic.skeleton()->FindSlotIndex("gunOver"), "gun_over", SpriteOf("laser", 80, 30), true);
  EXPECT_EQ(utility.baseSkin->name(), "red");
  EXPECT_EQ(utility.skeletonGraphic, Ref<engine::SkeletonGraphic>(&graphic));
  // A graphic takes the packed page through its override texture, so the two must be the same
  // object.
  EXPECT_EQ(graphic.overrideTexture, utility.packedAtlas);
  // The body was never customised; it shows the red variant because the base skin's attachments go
  // into the repacked skin.
  EXPECT_EQ(graphic.skeleton()->FindSlot("body")->attachment()->region->name, "body_red");
}

TEST(SkeletonCopyTest, FollowsItsSourceWithFlipsSkinsAndMappedAnimations) {
  TestWorld t;
  auto& source = MakeSkeleton(t, "Source");
  source.sortingOrder = 4;
  // Flip and animation are set before any copy exists, so a copy has to pick both up when it is
  // enabled rather than from a later event.
  source.skeleton()->SetFlipX(true);
  source.state()->SetAnimation(0, "idle", true);

  // Builds one copy with the same flip chance on both axes. Zero and one make the outcome certain:
  // the copy's flips either equal the source's or are the opposite of them.
  auto make = [&](float chance) -> SkeletonCopy& {
    auto object = t.Make("Copy", false);
    auto& copy = object->AddComponent<SkeletonCopy>();
    copy.sourceSkeleton = Ref<SkeletonAnimation>(&source);
    copy.sortingOrderOffset = -1;
    copy.chanceToFlipX = chance;
    copy.chanceToFlipY = chance;
    copy._animationMappings = {{"walk", {"blink", "die"}}};
    object->SetActive(true);
    return copy;
  };
  auto& same = make(0);
  auto mirrored = same.skeletonAnimation;
  ASSERT_TRUE(mirrored);
  EXPECT_EQ(mirrored->sceneObject().parent(), Ref<engine::SceneObject>(&same.sceneObject()));
  // The source's order 4 plus the offset -1.
  EXPECT_EQ(mirrored->sortingOrder, 3);
  EXPECT_TRUE(mirrored->skeleton()->flipX());  // chance 0: as the source
  EXPECT_FALSE(mirrored->skeleton()->flipY());
  EXPECT_EQ(mirrored->state()->GetCurrent(0)->animation().name(), "idle");  // the source's entry at enabling
  auto& opposite = make(1);
  // The source is flipped on x and not on y, so with certain flipping the copy shows the reverse
  // on each axis.
  EXPECT_FALSE(opposite.skeletonAnimation->skeleton()->flipX());
  EXPECT_TRUE(opposite.skeletonAnimation->skeleton()->flipY());

  // Set without touching the copy. By the end of the loop below the copy wears red too, although
  // no frame is stepped.
  source.skeleton()->SetSkin("red");
  std::set<std::string> played;
  // Each start of walk picks one of the two mapped names at random. If both are equally likely, 40
  // picks miss one of them with a chance of 2 × 0.5^40, about 2 in a trillion.
  for (int i = 0; i < 40; ++i) {
    source.state()->SetAnimation(0, "walk", true);
    played.insert(mirrored->state()->GetCurrent(0)->animation().name());
  }
  EXPECT_EQ(played, (std::set<std::string>{"blink", "die"}));
  EXPECT_TRUE(mirrored->state()->GetCurrent(0)->loop);
  EXPECT_EQ(mirrored->skeleton()->skin()->name(), "red");
  // Has no mapping, so it is mirrored under its own name, and on the track the source used.
  source.state()->SetAnimation(1, "shoot", false);
  EXPECT_EQ(mirrored->state()->GetCurrent(1)->animation().name(), "shoot");

  // Disabled, it lets the source be.
  same.SetEnabled(false);
  // Heard by the second copy only, which shows that disabling one copy leaves the other's
  // subscription alone.
  source.state()->SetAnimation(0, "spawn", false);
  EXPECT_NE(mirrored->state()->GetCurrent(0)->animation().name(), "spawn");
  EXPECT_EQ(opposite.skeletonAnimation->state()->GetCurrent(0)->animation().name(), "spawn");
}

TEST(SkeletonCopyTest, AMappingToAMissingAnimationIsReportedAndTheSourcePlaysOn) {
  TestWorld t;
  auto& source = MakeSkeleton(t, "Source");
  auto object = t.Make("Copy", false);
  auto& copy = object->AddComponent<SkeletonCopy>();
  copy.sourceSkeleton = Ref<SkeletonAnimation>(&source);
  // The blob has no such animation, so the copy fails while handling the source's start event.
  copy._animationMappings = {{"walk", {"fly"}}};
  object->SetActive(true);
  t.ClearLogs();
  source.state()->SetAnimation(0, "walk", true);
  // The failure must stay inside the copy: the source's own call goes through and walk is on its
  // track.
  EXPECT_EQ(source.state()->GetCurrent(0)->animation().name(), "walk");
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);

  // A copy on its own source would copy itself again and again: refused.
  auto& inside = source.sceneObject().AddComponent<SkeletonCopy>();
  EXPECT_FALSE(inside.skeletonAnimation);
}

TEST(SkeletonSlotColorTest, TintsTheNamedSlotsAndReportsMissingOnes) {
  TestWorld t;
  auto& skeleton = MakeSkeleton(t, "Blob");
  auto object = t.Make("Tint", false);
  auto& tint = object->AddComponent<SkeletonSlotColor>();
  tint.skeletonAnimation = Ref<SkeletonAnimation>(&skeleton);
  // The middle name is the missing one, so the slot after it shows that the search carries on.
  tint._slots = {"body", "tail", "eye"};
  tint.color = engine::Color(0, 1, 0, 1);
  object->SetActive(true);
  t.Step();
  EXPECT_EQ(skeleton.skeleton()->FindSlot("body")->color, tint.color);
  EXPECT_EQ(skeleton.skeleton()->FindSlot("eye")->color, tint.color);
  // The resolved list keeps the positions of the names, with null for a slot that was not found.
  EXPECT_EQ(tint.slots[1], nullptr);
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

TEST(SkeletonIKMatcherTest, PinsTheBoneOverTheAnimationUntilDestroyed) {
  TestWorld t;
  auto& skeleton = MakeSkeleton(t, "Blob");
  skeleton.state()->SetAnimation(0, "idle", true);  // moves the body up and down
  auto object = t.Make("Matcher");
  // Away from the origin, so that world and local coordinates differ and the conversion shows in
  // the numbers.
  object->transform().SetPosition({1, 1, 0});
  auto& matcher = object->AddComponent<SkeletonIKMatcher>();
  matcher.skeleton = Ref<SkeletonAnimation>(&skeleton);
  matcher.ikBone = "body";
  matcher.SetIKPosition({4, 6, 0});
  // Checked on each of 20 frames, because idle writes the body's position again and again and the
  // matcher has to overrule it each time.
  for (int i = 0; i < 20; ++i) {
    t.Step();
    // World (4, 6) minus the matcher's position (1, 1) gives (3, 5).
    ASSERT_FLOAT_EQ(matcher.bone->x, 3);  // in the matcher's local space
    ASSERT_FLOAT_EQ(matcher.bone->y, 5);
  }
  auto target = t.Make("Target");
  target->transform().SetPosition({-2, 0, 0});
  // Once assigned, the target takes the place of the fixed position: (-2, 0) minus (1, 1) gives
  // (-3, -1).
  matcher.target = Ref<engine::Transform>(&target->transform());
  t.Step();
  EXPECT_FLOAT_EQ(matcher.bone->x, -3);
  EXPECT_FLOAT_EQ(matcher.bone->y, -1);

  // Kept in a local because the matcher is gone after the next line.
  auto bone = matcher.bone;
  object->RemoveComponent(matcher);
  t.Step(10);
  EXPECT_NE(bone->y, -1);  // the animation has the bone again
  // Removing the matcher also has to take its handler off the skeleton, or the skeleton would go
  // on calling a destroyed component.
  EXPECT_EQ(skeleton.UpdateLocal.HandlerCount(), 0u);
}

TEST(SkeletonIKMatcherTest, MovesTheAimTargetSoTheBlobsArmPointsAtTheFixedPosition) {
  TestWorld t;
  // Left inactive so that the placement, the scale and the matcher are in place when the skeleton
  // is created.
  auto& skeleton = MakeSkeleton(t, "Blob", false);
  // Placed and scaled (mirrored) as the game places its blob.
  skeleton.transform().SetPosition({2, -1, 0});
  skeleton.transform().SetLocalScale({-0.012f, 0.012f, 1});
  auto& matcher = skeleton.sceneObject().AddComponent<SkeletonIKMatcher>();
  matcher.skeleton = Ref<SkeletonAnimation>(&skeleton);
  matcher.ikBone = "aimTarget";
  skeleton.sceneObject().SetActive(true);
  skeleton.state()->SetAnimation(0, "idle", true);
  t.Step();
  ASSERT_TRUE(matcher.bone);
  auto arm = skeleton.skeleton()->FindBone("arm");
  auto gun = skeleton.skeleton()->FindBone("gun");
  // Seen from the object at (2, -1), these lie to the upper right, upper left, lower left, lower
  // right and straight above, so the mirrored scale is tried in each direction.
  const engine::Vector3 points[] = {{5, 3, 0}, {-4, 2, 0}, {-1, -6, 0}, {6, -2, 0}, {2, 4, 0}};
  for (const engine::Vector3& point : points) {
    SCOPED_TRACE(testing::Message() << "(" << point.x << ", " << point.y << ")");
    matcher.SetIKPosition(point);
    t.Step(7);  // the body moves up and down meanwhile
    // The arm's x axis (towards the gun, in the world) points at the point.
    const engine::Vector3 from = skeleton.transform().TransformPoint({arm->worldX(), arm->worldY(), 0});
    const engine::Vector3 along = skeleton.transform().TransformPoint({gun->worldX(), gun->worldY(), 0}) - from;
    const engine::Vector3 to = point - from;
    // The dot product must be positive, because the cross product below is also zero when the arm
    // points exactly the wrong way.
    EXPECT_GT(along.x * to.x + along.y * to.y, 0);
    // The cross product divided by both lengths is the sine of the angle between arm and target;
    // 1e-4 allows about 0.006 degrees.
    EXPECT_NEAR((along.x * to.y - along.y * to.x) / (along.Magnitude() * to.Magnitude()), 0, 1e-4);
  }
  // Without the constraint's mix the arm keeps its animated pose.
  skeleton.skeleton()->FindIkConstraint("aim")->mix = 0;
  t.Step();
  EXPECT_NEAR(arm->worldRotationX(), 0, 1e-4);
}

TEST(SpriteAttacherTest, ShowsItsSpriteOrClearsTheSlot) {
  TestWorld t;
  // Registered before the attacher is activated, since the attacher finds its sprite by this name.
  engine::SpriteRegistry::Register(SpriteOf("Guns/Laser", 64, 16));
  auto& skeleton = MakeSkeleton(t, "Blob");
  auto object = t.Make("Attacher", false);
  auto& attacher = object->AddComponent<SpriteAttacherExtended>();
  attacher.skeletonRenderer = Ref<SkeletonAnimation>(&skeleton);
  attacher.slot = "gunOver";
  attacher.sprite = "Guns/Laser";
  object->SetActive(true);
  EXPECT_EQ(*SpriteAttacherExtended::shader, "Skeleton");
  t.Step();
  auto shown = skeleton.skeleton()->FindSlot("gunOver")->attachment();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->region->name, "Guns/Laser");
  // The attachment takes its size from the sprite, 64 wide, and not from the one it replaces.
  EXPECT_FLOAT_EQ(shown->width, 64);

  attacher.Attach("");
  EXPECT_EQ(skeleton.skeleton()->FindSlot("gunOver")->attachment(), nullptr);
  t.ClearLogs();
  attacher.Attach("Guns/Missing");
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

TEST(RegionToMeshAttacherTest, ReDressesAMeshFromOneAtlasOrAnother) {
  // The blob, and a second atlas of sleeves.
  testing_support::TempFolder folder;
  // A short-lived world is made just to learn where the shipped resources are. The path is copied
  // out of it, so it stays valid after that world is gone.
  const std::filesystem::path shipped = TestWorld().world().resources().folder();
  for (const char* file : {"Skeletons/Blob.json", "Skeletons/BlobAtlas.json"})
    folder.Write(file, engine::Files::ReadAll(shipped / file));
  // Written before the world below loads it. The region's name differs from those of the blob's
  // atlas, so the two sources can be told apart.
  folder.Write("Skeletons/Sleeves.json", R"({ "format": 1, "type": "Engine.SkeletonAtlas",
    "texture": "sleeves", "width": 128, "height": 64,
    "regions": [ { "name": "sleeve_gold", "x": 0, "y": 0, "width": 48, "height": 32 } ] })");
  // Reads its resources from the temporary folder, which is why the blob's own files had to be
  // copied there too. The folder is declared earlier and so outlives the world.
  TestWorld t(60, folder.path());
  auto& skeleton = MakeSkeleton(t, "Blob");
  auto blobAtlas = t.world().resources().LoadAsset<engine::SkeletonAtlas>("Skeletons/BlobAtlas");
  auto sleeves = t.world().resources().LoadAsset<engine::SkeletonAtlas>("Skeletons/Sleeves");

  auto object = t.Make("Sleeve", false);
  auto& attacher = object->AddComponent<RegionToMeshAttacher>();
  attacher.skeletonRenderer = Ref<SkeletonAnimation>(&skeleton);
  attacher.slot = "sleeve";
  attacher.baseAttachment = "sleeve";
  attacher.atlasAsset = blobAtlas;
  attacher.regionName = "sleeve_red";
  object->SetActive(true);
  t.Step();
  auto first = attacher.linkedMesh;
  ASSERT_TRUE(first);
  // Region name, an underscore, then the base attachment's name.
  EXPECT_EQ(first->name, "sleeve_red_sleeve");
  EXPECT_EQ(first->path, "sleeve_red_sleeve");
  // The new mesh borrows its geometry from the base mesh and only shows another region.
  EXPECT_EQ(first->parentMesh(), attacher.baseMesh);
  EXPECT_EQ(skeleton.skeleton()->FindSlot("sleeve")->attachment(), first);

  attacher.Attach(blobAtlas, "sleeve");  // the same atlas: the linked mesh is re-pointed
  EXPECT_EQ(attacher.linkedMesh, first);
  EXPECT_EQ(first->region->name, "sleeve");
  attacher.Attach(sleeves, "sleeve_gold");  // another atlas: a new linked mesh
  EXPECT_NE(attacher.linkedMesh, first);
  EXPECT_EQ(attacher.linkedMesh->name, "sleeve_gold_sleeve");
  EXPECT_EQ(skeleton.skeleton()->FindSlot("sleeve")->attachment(), attacher.linkedMesh);
  // The last atlas is remembered; comparing with it is how a later call can tell whether the
  // linked mesh may be kept.
  EXPECT_EQ(attacher.previousAtlasAsset, sleeves);

  t.ClearLogs();
  attacher.Attach(sleeves, "sleeve_silver");
  // The atlas is right but has no such region, which gives one logged error and no exception.
  EXPECT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

TEST(LinkedMeshUtilitiesTest, FindsAttachmentsAndRejectsIncompleteLinkedMeshes) {
  TestWorld t;
  auto& skeleton = MakeSkeleton(t, "Blob");
  using Utilities = RegionToMeshAttacher::LinkedMeshUtilities;
  auto sleeve = Utilities::FindAttachment(*skeleton.skeleton(), "sleeve", "", "sleeve");
  ASSERT_TRUE(sleeve);
  EXPECT_EQ(sleeve->region->name, "sleeve");
  // The same slot and attachment name lead to another region here, because the named skin holds
  // its own entry for them.
  EXPECT_EQ(Utilities::FindAttachment(*skeleton.skeleton(), "sleeve", "red", "sleeve")->region->name, "sleeve_red");
  // An unknown slot, and below it an unknown skin, give an empty result rather than an exception.
  EXPECT_FALSE(Utilities::FindAttachment(*skeleton.skeleton(), "tail", "", "sleeve"));
  EXPECT_FALSE(Utilities::FindAttachment(*skeleton.skeleton(), "sleeve", "blue", "sleeve"));

  // The lookup returns the general attachment type, while a linked mesh needs a mesh as its
  // parent.
  auto mesh = std::dynamic_pointer_cast<engine::MeshAttachment>(sleeve);
  auto region = engine::AtlasRegion::FromImage("gold", 48, 32, "gold");
  // Each case leaves out exactly one of the three inputs, so the message shows which check
  // rejected it.
  struct Case {
    std::string name;
    bool withRegion, withParent;
    const char* message;
  } cases[] = {{"", true, true, "attachmentName can't be null or empty."},
               {"x", false, true, "'region'"},
               {"x", true, false, "'parentMesh'"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      Utilities::NewLinkedMeshAttachment(c.name, c.withRegion ? region : nullptr, c.withParent ? mesh : nullptr, true);
      ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
      // Only a part of the text is compared, which leaves the rest of the wording free to change.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  auto linked = Utilities::NewLinkedMeshAttachment("gold_sleeve", region, mesh, false);
  EXPECT_FALSE(linked->inheritDeform);
  EXPECT_EQ(linked->color, engine::Color(1, 1, 1, 1));
  // The parent's region coordinates are taken over unchanged, while the final ones are worked out
  // for the new region; that is why only their number is compared.
  EXPECT_EQ(linked->regionUVs, mesh->regionUVs);
  EXPECT_EQ(linked->uvs.size(), mesh->regionUVs.size());
}

TEST(SkeletalExtensionsTest, BonePositionsInTheWorldAndRelativeToTheParentBone) {
  TestWorld t;
  auto& skeleton = MakeSkeleton(t, "Blob");
  skeleton.transform().SetPosition({10, 0, 0});
  auto eye = skeleton.skeleton()->FindBone("eye");
  engine::Vector2 world = SkeletalExtensions::Position(*eye, skeleton.transform());
  // The object is moved but neither scaled nor turned, so its x of 10 is simply added to the
  // bone's position within the skeleton.
  EXPECT_FLOAT_EQ(world.x, 10 + eye->worldX());
  EXPECT_FLOAT_EQ(world.y, eye->worldY());
  // The offset from the parent bone is not affected by where the object stands, so the 10 does not
  // appear in it.
  EXPECT_EQ(SkeletalExtensions::RelativePosition(*eye), engine::Vector2(12, 20));
}
