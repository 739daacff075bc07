// The game's placeholder looks: which name gets which shape, and that every shape stays
// inside the unit square it is mapped from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/PlaceholderArt.h"
#include "gameplay/art/GameArt.h"

using Zorvo::GameArt;
using Zorvo::GameArtLook;
using Zorvo::GameArtShape;

namespace {

TEST(GameArt, KindWordsChooseTheShapeWhateverTheirCase) {
  EXPECT_EQ(GameArt::ForName("Blob").shape, GameArtShape::Blob);
  EXPECT_EQ(GameArt::ForName("player_blob").shape, GameArtShape::Blob);
  EXPECT_EQ(GameArt::ForName("FriendBlob").shape, GameArtShape::Friend);
  EXPECT_EQ(GameArt::ForName("Monsters/Green MONSTER").shape, GameArtShape::Monster);
  EXPECT_EQ(GameArt::ForName("BossMonster").shape, GameArtShape::Boss);
  EXPECT_EQ(GameArt::ForName("Gui/Coin").shape, GameArtShape::Coin);
  EXPECT_EQ(GameArt::ForName("AimLine").shape, GameArtShape::Aim);
  EXPECT_EQ(GameArt::ForName("Guns/Gun3").shape, GameArtShape::Gun);
  EXPECT_EQ(GameArt::ForName("PlayButton").shape, GameArtShape::Button);
  // "aim" is tried last, so a claim button is a button.
  EXPECT_EQ(GameArt::ForName("ClaimButton").shape, GameArtShape::Button);
}

TEST(GameArt, TheKindsLookDistinct) {
  std::set<std::tuple<int, float, float, float>> seen;
  for (const char* name : {"Blob", "Friend", "Monster", "Boss", "Coin", "Aim", "Gun", "Button"}) {
    GameArtLook look = GameArt::ForName(name);
    EXPECT_TRUE(seen.insert({static_cast<int>(look.shape), look.body.r, look.body.g, look.body.b}).second) << name;
  }
  // Creatures differ in colour as well as in shape.
  std::set<std::tuple<float, float, float>> colours;
  for (const char* name : {"Blob", "Friend", "Monster", "Boss"}) {
    GameArtLook look = GameArt::ForName(name);
    EXPECT_TRUE(colours.insert({look.body.r, look.body.g, look.body.b}).second) << name;
  }
}

TEST(GameArt, EachGunOfTheCatalogueHasAFinishOfItsOwn) {
  GameArtLook laser = GameArt::ForName("Guns/LaserIcon");
  GameArtLook cannon = GameArt::ForName("Guns/CannonIcon");
  GameArtLook golden = GameArt::ForName("Guns/GoldenGunIcon");
  EXPECT_EQ(laser.shape, GameArtShape::Gun);
  EXPECT_EQ(cannon.shape, GameArtShape::Gun);
  EXPECT_NE(laser.body, cannon.body);
  EXPECT_EQ(GameArt::ForName("Guns/LaserIcon").body, laser.body);
  EXPECT_GT(golden.body.r, golden.body.b + 0.5f);  // gold
  // The blob's own gun parts keep one metal, so its stock matches its barrel.
  EXPECT_EQ(GameArt::ForPart("MainBlob", "Skeletons/Blob", "gun_over").body,
            GameArt::ForPart("MainBlob", "Skeletons/Blob", "gun_under").body);
}

TEST(GameArt, OtherNamesAreATileWithTheirInitialInAColourOfTheirOwn) {
  GameArtLook star = GameArt::ForName("Gui/star_big");
  EXPECT_EQ(star.shape, GameArtShape::Initial);
  EXPECT_EQ(star.initial, "S");
  GameArtLook again = GameArt::ForName("Gui/star_big");
  EXPECT_EQ(star.body, again.body);
  EXPECT_NE(GameArt::ForName("tree").body, star.body);
  EXPECT_EQ(engine::PlaceholderArt::InitialOf("Menus/_9lives"), "9");
  EXPECT_EQ(engine::PlaceholderArt::InitialOf("--"), "?");
}

TEST(GameArt, SkeletonPartsTakeTheirCreaturesLook) {
  // The object's name comes first: a monster may wear the blob's skeleton.
  GameArtLook body = GameArt::ForPart("Monster 3", "Skeletons/Blob", "body_red");
  EXPECT_EQ(body.shape, GameArtShape::Monster);
  EXPECT_FALSE(body.face);  // the eye slots draw the eyes
  EXPECT_EQ(GameArt::ForPart("Player", "Skeletons/Blob", "body").shape, GameArtShape::Blob);
  EXPECT_EQ(GameArt::ForPart("Player", "Skeletons/Blob", "eye").shape, GameArtShape::Eye);
  EXPECT_TRUE(GameArt::ForPart("Player", "Skeletons/Blob", "eye_closed").closed);
  EXPECT_EQ(GameArt::ForPart("Player", "Skeletons/Blob", "gun_over").shape, GameArtShape::Gun);
  EXPECT_EQ(GameArt::ForPart("Player", "Skeletons/Blob", "coin").shape, GameArtShape::Coin);
  GameArtLook sleeve = GameArt::ForPart("Player", "Skeletons/Blob", "sleeve");
  EXPECT_EQ(sleeve.shape, GameArtShape::Limb);
  EXPECT_EQ(GameArt::ForPart("Tree", "Skeletons/Tree", "leaf").shape, GameArtShape::Initial);
}

TEST(GameArt, AGunsPartsAndEyesDependOnWhoWearsTheSkeleton) {
  // Every entity wears the blob's skeleton, gun slots included: only the player's blob
  // shows a gun (its back part under the hand), monsters and bosses show one claw, and
  // friendly blobs nothing.
  struct Case {
    const char* object;
    const char* part;
    GameArtShape shape;
  };
  for (const Case& c :
       {Case{"MainBlob", "gun_over", GameArtShape::Gun}, Case{"MainBlob", "gun_under", GameArtShape::GunStock},
        Case{"Monster", "gun_over", GameArtShape::Claw}, Case{"Boss2", "gun_over", GameArtShape::Claw},
        Case{"Boss2", "gun_under", GameArtShape::Hidden}, Case{"FriendlyBlob", "gun_over", GameArtShape::Hidden},
        Case{"FriendlyBlob", "body", GameArtShape::Friend}, Case{"CoinMonster", "coin", GameArtShape::Coin},
        Case{"CoinMonster", "body_red", GameArtShape::Monster}}) {
    EXPECT_EQ(GameArt::ForPart(c.object, "Skeletons/Blob", c.part).shape, c.shape) << c.object << " " << c.part;
  }
  // A claw is a darker shade of its creature.
  EXPECT_NEAR(GameArt::ForPart("Monster", "Skeletons/Blob", "gun_over").body.r,
              GameArt::ForName("Monster").body.r * 0.75f, 1e-5f);
  std::vector<engine::ArtVertex> hidden;
  engine::PlaceholderArt::Tessellate(GameArt::Draw(GameArt::ForPart("FriendlyBlob", "Skeletons/Blob", "gun_over")), 1,
                                     hidden);
  EXPECT_TRUE(hidden.empty());
  // Hostile eyes frown, in a colour of their own; friendly ones are white.
  GameArtLook monsterEye = GameArt::ForPart("Monster", "Skeletons/Blob", "eye");
  GameArtLook blobEye = GameArt::ForPart("MainBlob", "Skeletons/Blob", "eye");
  EXPECT_TRUE(monsterEye.angry);
  EXPECT_FALSE(blobEye.angry);
  EXPECT_NE(monsterEye.body, blobEye.body);
  EXPECT_NE(GameArt::ForPart("Boss1", "Skeletons/Blob", "eye").body, monsterEye.body);
  EXPECT_TRUE(GameArt::NamesCreature("FriendlyBlob"));
  EXPECT_FALSE(GameArt::NamesCreature("Body"));
}

TEST(GameArt, EveryShapeIsTrianglesInsideTheUnitSquare) {
  std::vector<GameArtLook> looks;
  for (const char* name : {"Blob", "Friend", "Monster", "Boss", "Coin", "Aim", "Gun", "Button", "Tile"})
    looks.push_back(GameArt::ForName(name));
  for (const char* part : {"gun_over", "eye", "eye_closed", "sleeve", "body_red"})
    looks.push_back(GameArt::ForPart("Monster", "Skeletons/Blob", part));
  looks.push_back(GameArt::ForPart("MainBlob", "Skeletons/Blob", "gun_under"));
  for (const GameArtLook& look : looks) {
    const int name = static_cast<int>(look.shape);
    for (float aspect : {1.0f, 3.0f, 0.25f}) {
      std::vector<engine::ArtVertex> triangles;
      engine::PlaceholderArt::Tessellate(GameArt::Draw(look), aspect, triangles);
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

/// The triangles of a look on a quad half again as wide as high.
std::vector<engine::ArtVertex> Triangles(const engine::ArtLook& look) {
  std::vector<engine::ArtVertex> triangles;
  engine::PlaceholderArt::Tessellate(look, 1.5f, triangles);
  return triangles;
}

bool SameTriangles(const std::vector<engine::ArtVertex>& a, const std::vector<engine::ArtVertex>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y || a[i].color != b[i].color)
      return false;
  return true;
}

TEST(GameArt, AsTheInstalledPlaceholderArtItAnswersTheEnginesQuestions) {
  const GameArt game;
  const engine::PlaceholderArt& art = game;
  // Creatures are the figures a skeleton on an entity's child is drawn as.
  EXPECT_TRUE(art.NamesFigure("Monster 3"));
  EXPECT_TRUE(art.NamesFigure("FriendlyBlob"));
  EXPECT_FALSE(art.NamesFigure("Body"));
  // A friendly blob's gun slot shows nothing; its body shows the friend.
  EXPECT_TRUE(art.LookOfPart("FriendlyBlob", "Skeletons/Blob", "gun_over").figures.empty());
  EXPECT_TRUE(SameTriangles(Triangles(art.LookOfPart("FriendlyBlob", "Skeletons/Blob", "body")),
                            Triangles(GameArt::Draw(GameArt::ForPart("FriendlyBlob", "Skeletons/Blob", "body")))));
  // Only tiles carry a letter; a name the game does not know is the engine's own tile.
  EXPECT_EQ(art.LookOfName("Gui/star_big").initial, "S");
  EXPECT_TRUE(art.LookOfName("Coin").initial.empty());
  EXPECT_TRUE(SameTriangles(Triangles(art.LookOfName("tree")),
                            Triangles(engine::PlaceholderArt::Neutral().LookOfName("tree"))));
  EXPECT_FALSE(SameTriangles(Triangles(art.LookOfName("Coin")),
                             Triangles(engine::PlaceholderArt::Neutral().LookOfName("Coin"))));
}

TEST(GameArt, RoundShapesKeepTheirShapeOnAWideQuad) {
  std::vector<engine::ArtVertex> triangles;
  engine::PlaceholderArt::Tessellate(GameArt::Draw(GameArt::ForName("Coin")), 2.0f, triangles);
  float minX = 1, maxX = 0;
  for (const auto& v : triangles) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
  // In a quad twice as wide as high the disc spans about half of its width, centred.
  EXPECT_NEAR(minX + maxX, 1.0f, 1e-3f);
  EXPECT_LT(maxX - minX, 0.5f);
}

}  // namespace
