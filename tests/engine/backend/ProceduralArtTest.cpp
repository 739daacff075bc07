// The procedural looks: which name gets which shape, and that every shape stays inside
// the unit square it is mapped from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/ProceduralArt.h"

using engine::ArtLook;
using engine::ArtShape;
using engine::ProceduralArt;

namespace {

TEST(ProceduralArt, KindWordsChooseTheShapeWhateverTheirCase) {
  EXPECT_EQ(ProceduralArt::ForName("Blob").shape, ArtShape::Blob);
  EXPECT_EQ(ProceduralArt::ForName("player_blob").shape, ArtShape::Blob);
  EXPECT_EQ(ProceduralArt::ForName("FriendBlob").shape, ArtShape::Friend);
  EXPECT_EQ(ProceduralArt::ForName("Monsters/Green MONSTER").shape, ArtShape::Monster);
  EXPECT_EQ(ProceduralArt::ForName("BossMonster").shape, ArtShape::Boss);
  EXPECT_EQ(ProceduralArt::ForName("Gui/Coin").shape, ArtShape::Coin);
  EXPECT_EQ(ProceduralArt::ForName("AimLine").shape, ArtShape::Aim);
  EXPECT_EQ(ProceduralArt::ForName("Guns/Gun3").shape, ArtShape::Gun);
  EXPECT_EQ(ProceduralArt::ForName("PlayButton").shape, ArtShape::Button);
  // "aim" is tried last, so a claim button is a button.
  EXPECT_EQ(ProceduralArt::ForName("ClaimButton").shape, ArtShape::Button);
}

TEST(ProceduralArt, TheKindsLookDistinct) {
  std::set<std::tuple<int, float, float, float>> seen;
  for (const char* name : {"Blob", "Friend", "Monster", "Boss", "Coin", "Aim", "Gun", "Button"}) {
    ArtLook look = ProceduralArt::ForName(name);
    EXPECT_TRUE(seen.insert({static_cast<int>(look.shape), look.body.r, look.body.g, look.body.b}).second) << name;
  }
  // Creatures differ in colour as well as in shape.
  std::set<std::tuple<float, float, float>> colours;
  for (const char* name : {"Blob", "Friend", "Monster", "Boss"}) {
    ArtLook look = ProceduralArt::ForName(name);
    EXPECT_TRUE(colours.insert({look.body.r, look.body.g, look.body.b}).second) << name;
  }
}

TEST(ProceduralArt, EachGunOfTheCatalogueHasAFinishOfItsOwn) {
  ArtLook laser = ProceduralArt::ForName("Guns/LaserIcon");
  ArtLook cannon = ProceduralArt::ForName("Guns/CannonIcon");
  ArtLook golden = ProceduralArt::ForName("Guns/GoldenGunIcon");
  EXPECT_EQ(laser.shape, ArtShape::Gun);
  EXPECT_EQ(cannon.shape, ArtShape::Gun);
  EXPECT_NE(laser.body, cannon.body);
  EXPECT_EQ(ProceduralArt::ForName("Guns/LaserIcon").body, laser.body);
  EXPECT_GT(golden.body.r, golden.body.b + 0.5f);  // gold
  // The blob's own gun parts keep one metal, so its stock matches its barrel.
  EXPECT_EQ(ProceduralArt::ForPart("MainBlob", "Skeletons/Blob", "gun_over").body,
            ProceduralArt::ForPart("MainBlob", "Skeletons/Blob", "gun_under").body);
}

TEST(ProceduralArt, OtherNamesAreATileWithTheirInitialInAColourOfTheirOwn) {
  ArtLook star = ProceduralArt::ForName("Gui/star_big");
  EXPECT_EQ(star.shape, ArtShape::Initial);
  EXPECT_EQ(star.initial, "S");
  ArtLook again = ProceduralArt::ForName("Gui/star_big");
  EXPECT_EQ(star.body, again.body);
  EXPECT_NE(ProceduralArt::ForName("tree").body, star.body);
  EXPECT_EQ(ProceduralArt::InitialOf("Menus/_9lives"), "9");
  EXPECT_EQ(ProceduralArt::InitialOf("--"), "?");
}

TEST(ProceduralArt, SkeletonPartsTakeTheirCreaturesLook) {
  // The object's name comes first: a monster may wear the blob's skeleton.
  ArtLook body = ProceduralArt::ForPart("Monster 3", "Skeletons/Blob", "body_red");
  EXPECT_EQ(body.shape, ArtShape::Monster);
  EXPECT_FALSE(body.face);  // the eye slots draw the eyes
  EXPECT_EQ(ProceduralArt::ForPart("Player", "Skeletons/Blob", "body").shape, ArtShape::Blob);
  EXPECT_EQ(ProceduralArt::ForPart("Player", "Skeletons/Blob", "eye").shape, ArtShape::Eye);
  EXPECT_TRUE(ProceduralArt::ForPart("Player", "Skeletons/Blob", "eye_closed").closed);
  EXPECT_EQ(ProceduralArt::ForPart("Player", "Skeletons/Blob", "gun_over").shape, ArtShape::Gun);
  EXPECT_EQ(ProceduralArt::ForPart("Player", "Skeletons/Blob", "coin").shape, ArtShape::Coin);
  ArtLook sleeve = ProceduralArt::ForPart("Player", "Skeletons/Blob", "sleeve");
  EXPECT_EQ(sleeve.shape, ArtShape::Limb);
  EXPECT_EQ(ProceduralArt::ForPart("Tree", "Skeletons/Tree", "leaf").shape, ArtShape::Initial);
}

TEST(ProceduralArt, AGunsPartsAndEyesDependOnWhoWearsTheSkeleton) {
  // Every entity wears the blob's skeleton, gun slots included: only the player's blob
  // shows a gun (its back part under the hand), monsters and bosses show one claw, and
  // friendly blobs nothing.
  struct Case {
    const char* object;
    const char* part;
    ArtShape shape;
  };
  for (const Case& c : {Case{"MainBlob", "gun_over", ArtShape::Gun}, Case{"MainBlob", "gun_under", ArtShape::GunStock},
                        Case{"Monster", "gun_over", ArtShape::Claw}, Case{"Boss2", "gun_over", ArtShape::Claw},
                        Case{"Boss2", "gun_under", ArtShape::Hidden},
                        Case{"FriendlyBlob", "gun_over", ArtShape::Hidden},
                        Case{"FriendlyBlob", "body", ArtShape::Friend}, Case{"CoinMonster", "coin", ArtShape::Coin},
                        Case{"CoinMonster", "body_red", ArtShape::Monster}}) {
    EXPECT_EQ(ProceduralArt::ForPart(c.object, "Skeletons/Blob", c.part).shape, c.shape) << c.object << " " << c.part;
  }
  // A claw is a darker shade of its creature.
  EXPECT_NEAR(ProceduralArt::ForPart("Monster", "Skeletons/Blob", "gun_over").body.r,
              ProceduralArt::ForName("Monster").body.r * 0.75f, 1e-5f);
  std::vector<engine::ArtVertex> hidden;
  ProceduralArt::Tessellate(ProceduralArt::ForPart("FriendlyBlob", "Skeletons/Blob", "gun_over"), 1, hidden);
  EXPECT_TRUE(hidden.empty());
  // Hostile eyes frown, in a colour of their own; friendly ones are white.
  ArtLook monsterEye = ProceduralArt::ForPart("Monster", "Skeletons/Blob", "eye");
  ArtLook blobEye = ProceduralArt::ForPart("MainBlob", "Skeletons/Blob", "eye");
  EXPECT_TRUE(monsterEye.angry);
  EXPECT_FALSE(blobEye.angry);
  EXPECT_NE(monsterEye.body, blobEye.body);
  EXPECT_NE(ProceduralArt::ForPart("Boss1", "Skeletons/Blob", "eye").body, monsterEye.body);
  EXPECT_TRUE(ProceduralArt::NamesCreature("FriendlyBlob"));
  EXPECT_FALSE(ProceduralArt::NamesCreature("Body"));
}

TEST(ProceduralArt, EveryShapeIsTrianglesInsideTheUnitSquare) {
  std::vector<ArtLook> looks;
  for (const char* name : {"Blob", "Friend", "Monster", "Boss", "Coin", "Aim", "Gun", "Button", "Tile"})
    looks.push_back(ProceduralArt::ForName(name));
  for (const char* part : {"gun_over", "eye", "eye_closed", "sleeve", "body_red"})
    looks.push_back(ProceduralArt::ForPart("Monster", "Skeletons/Blob", part));
  looks.push_back(ProceduralArt::ForPart("MainBlob", "Skeletons/Blob", "gun_under"));
  for (const ArtLook& look : looks) {
    const int name = static_cast<int>(look.shape);
    for (float aspect : {1.0f, 3.0f, 0.25f}) {
      std::vector<engine::ArtVertex> triangles;
      ProceduralArt::Tessellate(look, aspect, triangles);
      ASSERT_FALSE(triangles.empty()) << name;
      EXPECT_EQ(triangles.size() % 3, 0u) << name;
      for (const auto& v : triangles) {
        EXPECT_GE(v.position.x, -1e-4f) << name;
        EXPECT_LE(v.position.x, 1 + 1e-4f) << name;
        EXPECT_GE(v.position.y, -1e-4f) << name;
        EXPECT_LE(v.position.y, 1 + 1e-4f) << name;
      }
    }
  }
}

TEST(ProceduralArt, RoundShapesKeepTheirShapeOnAWideQuad) {
  std::vector<engine::ArtVertex> triangles;
  ProceduralArt::Tessellate(ProceduralArt::ForName("Coin"), 2.0f, triangles);
  float minX = 1, maxX = 0;
  for (const auto& v : triangles) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
  // In a quad twice as wide as high the disc spans about half of its width, centred.
  EXPECT_NEAR(minX + maxX, 1.0f, 1e-3f);
  EXPECT_LT(maxX - minX, 0.5f);
}

}  // namespace
