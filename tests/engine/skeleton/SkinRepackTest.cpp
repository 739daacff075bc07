// Repacking a skin's attachments onto one "_repacked_" texture, the rectangle packer
// under it, and the attachment copies the skin tools rely on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Resources.h"
#include "engine/skeleton/AtlasPacker.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonError.h"
#include "tests/support/TestWorld.h"

using engine::AtlasPacker;
using engine::AtlasRegion;
using engine::MeshAttachment;
using engine::RegionAttachment;
using engine::Skin;
using testing_support::TestWorld;

namespace {

// True when the rectangles come closer than the padding on both axes. The comparisons are strict,
// so a gap of exactly the padding passes: with x 0, width 30 and padding 2, a neighbour at x 32
// does not overlap, as 32 < 32 is false.
bool Overlap(const AtlasRegion& a, const AtlasRegion& b, int padding) {
  return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding && a.y < b.y + b.height + padding &&
         b.y < a.y + a.height + padding;
}

}  // namespace

TEST(SkinRepack, ASkinWithASpriteMovesOntoOneRepackedTexture) {
  TestWorld t;
  auto data = t.world().resources().LoadAsset<engine::SkeletonData>("Skeletons/Blob");
  engine::Skeleton skeleton{data};
  skeleton.SetSkin("red");
  // A skin of the skeleton's own, with the default skin's attachments included. The red skin has
  // no "gun_over", so without them the lookup below would find nothing to clone.
  auto custom = skeleton.UnshareSkin(true, false);
  // A gun picture of its own, cloned into the front slot the way a sprite is attached.
  const int gunOver = skeleton.FindSlotIndex("gunOver");
  auto gunSprite = AtlasRegion::FromImage("laser_gun", 80, 30, "laser_gun");
  // The clone goes in under the same slot and name, so it takes the old entry's place and the
  // entry count stays the same. The attachment it was cloned from is still shared with the
  // skeleton data, which is why a clone is changed and not the original.
  custom->SetAttachment(gunOver, "gun_over",
                        custom->GetAttachment(gunOver, "gun_over")->GetRemappedClone(gunSprite, false, true));

  auto packed = custom->GetRepackedSkin("_repacked_", *data->firstMaterial());
  ASSERT_TRUE(packed.skin && packed.texture);
  EXPECT_EQ(packed.texture->name, "_repacked_");
  EXPECT_LE(packed.texture->width, 1024);
  EXPECT_LE(packed.texture->height, 1024);
  EXPECT_EQ(packed.texture->format, engine::TextureFormat::RGBA32);
  EXPECT_FALSE(packed.texture->mipmaps);
  EXPECT_EQ(packed.material.name, "Skeleton");
  // Repacking neither drops nor merges entries.
  EXPECT_EQ(packed.skin->entries().size(), custom->entries().size());

  // Collects each region once, by pointer. Attachments can share a region, and comparing it with
  // itself would count as an overlap.
  std::vector<std::shared_ptr<const AtlasRegion>> regions;
  for (const auto& e : packed.skin->entries()) {
    ASSERT_TRUE(e.attachment->region);
    EXPECT_EQ(e.attachment->region->page, packed.texture) << e.name;
    bool seen = false;
    for (const auto& r : regions) seen = seen || r == e.attachment->region;
    if (!seen) regions.push_back(e.attachment->region);
  }
  for (std::size_t i = 0; i < regions.size(); ++i) {
    EXPECT_LE(regions[i]->x + regions[i]->width, packed.texture->width);
    EXPECT_LE(regions[i]->y + regions[i]->height, packed.texture->height);
    // Starting at i + 1 compares each pair once and never a region with itself.
    for (std::size_t j = i + 1; j < regions.size(); ++j)
      EXPECT_FALSE(Overlap(*regions[i], *regions[j], 2)) << regions[i]->name << " and " << regions[j]->name;
  }
  auto gun = packed.skin->GetAttachment(gunOver, "gun_over");
  EXPECT_EQ(gun->region->name, "laser_gun");
  EXPECT_FLOAT_EQ(gun->width, 80);  // the sprite's own size, not the region it replaced
  // The static cast is unchecked, so it relies on "gun_over" being a region attachment and not a
  // mesh.
  EXPECT_FLOAT_EQ(std::static_pointer_cast<RegionAttachment>(gun)->x, 8);

  // Wearing the new skin must swap the attachment already shown in the slot, not only later
  // lookups.
  skeleton.SetSkin(packed.skin);
  EXPECT_EQ(skeleton.FindSlot("body")->attachment()->region->page, packed.texture);
}

TEST(SkinRepack, RegionsThatDoNotFitFailClearly) {
  Skin skin("huge");
  // Entries are keyed by slot and name, so the five may all be called "part". Two parts of 600
  // side by side need 1200 pixels, more than the 1024 a page may have, so one page cannot hold
  // even two of them.
  for (int i = 0; i < 5; ++i)
    skin.SetAttachment(i, "part",
                       RegionAttachment::FromRegion(AtlasRegion::FromImage("part" + std::to_string(i), 600, 600, "t")));
  // Caught by hand, since EXPECT_THROW would not show the message, which must name both the skin
  // and the texture.
  try {
    skin.GetRepackedSkin("_repacked_", engine::Material{"Skeleton", engine::Color::white()});
    ADD_FAILURE() << "no error";
  } catch (const engine::SkeletonError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot repack skin \"huge\" into one texture \"_repacked_\""),
              std::string::npos)
        << e.what();
  }
  // A single part can fail too: 2000 pixels exceed the page in one direction, however little area
  // the bar covers.
  Skin tooWide("wide");
  tooWide.SetAttachment(0, "bar", RegionAttachment::FromRegion(AtlasRegion::FromImage("bar", 2000, 4, "t")));
  EXPECT_THROW(tooWide.GetRepackedSkin("_repacked_", engine::Material{}), engine::SkeletonError);
}

// The two squares share a row, 30 + 2 + 30 = 62, which fits a width of 64. The bar goes below them
// at 30 + 2 = 32 and ends at 42, so a height of 32 would be too small.
TEST(AtlasPacker, PicksTheSmallestPageAndKeepsThePadding) {
  const std::vector<AtlasPacker::Size> sizes{{30, 30}, {30, 30}, {60, 10}};
  auto result = AtlasPacker::Pack(sizes, 1024, 2);
  EXPECT_EQ(result.width, 64);
  EXPECT_EQ(result.height, 64);
  ASSERT_EQ(result.places.size(), 3u);
  EXPECT_EQ(result.places[0].x, 0);
  EXPECT_EQ(result.places[1].x, 32);  // 30 pixels and 2 of padding
  EXPECT_EQ(result.places[2].y, 32);
  // The same sizes must give the same places on each run.
  auto again = AtlasPacker::Pack(sizes, 1024, 2);
  EXPECT_EQ(again.places[2].y, result.places[2].y);
  // An empty list is valid input and gives no places.
  EXPECT_EQ(AtlasPacker::Pack({}, 1024, 2).places.size(), 0u);
}

TEST(Attachments, LinkedMeshesShareTheirParentsGeometry) {
  auto page = AtlasRegion::FromImage("sleeve", 40, 20, "t");
  auto base = std::make_shared<MeshAttachment>("sleeve");
  // Three vertices with two coordinates each, which is where the 6 values of the linked mesh's uvs
  // come from.
  base->regionUVs = {0, 0, 1, 0, 0.5f, 1};
  base->SetRegion(page, true);
  auto other = AtlasRegion::FromImage("sleeve_gold", 40, 20, "gold");
  // The linked clone takes its geometry from the base but has its own region, so its uvs are
  // worked out for the other picture.
  auto linked = std::static_pointer_cast<MeshAttachment>(base->GetRemappedClone(other, true, true));
  EXPECT_EQ(linked->parentMesh(), base);
  EXPECT_EQ(linked->regionUVs, base->regionUVs);
  EXPECT_EQ(linked->region, other);
  EXPECT_EQ(linked->uvs.size(), 6u);
  EXPECT_FLOAT_EQ(linked->regionOriginalWidth, 40);
  auto ofLinked = linked->NewLinkedMesh();
  EXPECT_EQ(ofLinked->parentMesh(), base);  // always linked to the first mesh of the chain
  // A copy is a new object, yet it stays linked to the same base mesh.
  auto copy = std::static_pointer_cast<MeshAttachment>(linked->Copy());
  EXPECT_EQ(copy->parentMesh(), base);
  EXPECT_NE(copy, linked);
}
