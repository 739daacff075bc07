/*
 * Loads sprite sheets from JSON written to a temporary folder and looks the sprites up by name.
 * The registry is reached through static calls, yet its contents follow the test world: creating a
 * world empties it. Each test therefore writes its files, creates a world on that folder and only
 * then loads. Bad sheets must throw a DataError whose text gives the file, the path to the faulty
 * entry and the reason.
 */
#include <gtest/gtest.h>

#include "engine/data/Fields.h"
#include "engine/ui/SpriteRegistry.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::SpriteRegistry;

TEST(SpriteRegistry, LoadsASheetOfNamedSprites) {
  testing_support::TempFolder files;
  // The sheet's texture is the default for its sprites: Play takes "Gui/Atlas", while Coin names
  // its own.
  files.Write("Gui/Sheet.json", R"({"format": 1, "texture": "Gui/Atlas", "sprites": [
    {"name": "Play", "x": 0, "y": 64, "size": {"x": 128, "y": 64}, "border": {"left": 8, "right": 8}},
    {"name": "Coin", "texture": "Gui/Coins", "size": {"x": 32, "y": 32}, "pivot": {"x": 0.5, "y": 0}, "pixelsPerUnit": 64}]})");
  testing_support::TestWorld t(60, files.path());
  EXPECT_EQ(SpriteRegistry::LoadSheet("Gui/Sheet"), 2u);
  const engine::Sprite* play = SpriteRegistry::Find("Play");
  ASSERT_TRUE(play);
  EXPECT_EQ(play->texture, "Gui/Atlas");
  EXPECT_EQ(play->size, (engine::Vector2{128, 64}));
  EXPECT_EQ(play->y, 64);
  EXPECT_EQ(play->border.left, 8);
  EXPECT_EQ(SpriteRegistry::Find("Coin")->texture, "Gui/Coins");
  EXPECT_EQ(SpriteRegistry::Find("Coin")->pixelsPerUnit, 64);
  EXPECT_FALSE(SpriteRegistry::Find("Missing"));
  // Each world starts empty.
  testing_support::TestWorld next(60, files.path());
  EXPECT_EQ(SpriteRegistry::size(), 0u);
}

TEST(SpriteRegistry, ABadSheetIsAnErrorNamingTheFileAndField) {
  struct Case {
    const char* sheet;
    const char* message;
  };
  const Case cases[] = {
      {R"({"format": 1, "sprites": [{"name": "A", "size": {"x": 0, "y": 4}}]})",
       "Gui/Bad.json: sprites[0].size: a sprite's size must be positive"},
      {R"({"format": 1, "sprites": [{"size": {"x": 4, "y": 4}}]})",
       "Gui/Bad.json: sprites[0]: every sprite needs a \"name\""},
      {R"({"format": 1, "sprites": [{"name": "A", "colour": 1}]})", "Gui/Bad.json: sprites[0].colour: unknown field"},
      {R"({"sprites": []})", "Gui/Bad.json: missing or unsupported \"format\" (expected 1)"},
  };
  // Every case gets a new folder and world, so no sprite carries over from one to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    testing_support::TempFolder files;
    files.Write("Gui/Bad.json", c.sheet);
    testing_support::TestWorld t(60, files.path());
    try {
      SpriteRegistry::LoadSheet("Gui/Bad");
      // Reached only when the load did not throw; without it such a case would pass the try block
      // unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const engine::DataError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // A sheet that fails leaves no sprites registered.
    EXPECT_EQ(SpriteRegistry::size(), 0u);
  }
  testing_support::TestWorld t;
  EXPECT_THROW(SpriteRegistry::LoadSheet("Gui/NoSuchSheet"), engine::DataError);
}
