/*
 * Keeps the current world's sprites by name and fills them from sheet files. LoadSheet goes
 * through ReadSheet, which parses and checks the whole file and fills in default textures, and
 * then hands each sprite to Register. ReadSheet itself never touches the stored map, so it can
 * also be used just to inspect a sheet.
 */
#include "engine/ui/SpriteRegistry.h"

#include <vector>

#include "engine/core/PerWorld.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

std::map<std::string, Sprite, std::less<>>& Sprites() {
  // The transparent comparator lets Find look up a string_view without building a string.
  static PerWorld<std::map<std::string, Sprite, std::less<>>> sprites;
  return *sprites;
}

/// A sheet file as data: its texture and its sprites.
struct SpriteSheet {
  std::string texture;
  std::vector<Sprite> sprites;
  void Fields(FieldVisitor& v) {
    v("texture", texture);
    v("sprites", sprites);
  }
};

/// Reads a sheet; sheets hold no references.
class SheetReader final : public DataReader {
 public:
  using DataReader::DataReader;
  bool authoredData() const override { return true; }
  void ReadReference(const Json&, const ReferenceTarget&) override { Fail("a sprite sheet holds no references"); }
};

}  // namespace

void SpriteRegistry::Register(Sprite sprite) {
  // The key needs its own copy, because the sprite moved into the map must keep its name.
  std::string name = sprite.name;
  Sprites().insert_or_assign(std::move(name), std::move(sprite));
}

const Sprite* SpriteRegistry::Find(std::string_view name) {
  auto& sprites = Sprites();
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : &it->second;
}

std::size_t SpriteRegistry::LoadSheet(std::string_view resourcePath) {
  // Reading finishes before the first registration, so a sheet that throws leaves the registry
  // unchanged.
  std::vector<Sprite> sprites = ReadSheet(resourcePath);
  for (Sprite& sprite : sprites) Register(std::move(sprite));
  // The vector keeps its length although its sprites were moved out. Two sprites sharing a name
  // count as 2, though the later one replaces the earlier.
  return sprites.size();
}

std::vector<Sprite> SpriteRegistry::ReadSheet(std::string_view resourcePath) {
  std::string file = std::string(resourcePath) + ".json";
  auto text = Resources::Current().ReadText(resourcePath);
  if (!text) throw DataError(file + ": no such sprite sheet in " + Resources::Current().folder().string());
  Json document = DataLoader::ParseDocument(*text, file);
  SheetReader reader(file);
  if (!document.is_object()) reader.FailKind("object", document);
  const Json* format = document.AsObject().Find("format");
  // The checks run left to right: presence, then integer type, then value, so AsInt64 is reached
  // only for an integer.
  if (!format || !format->is_int64() || format->AsInt64() != DataLoader::kFormat)
    reader.Fail("missing or unsupported \"format\" (expected 1)");
  SpriteSheet sheet;
  reader.ReadFields(document, sheet, {"format"});
  for (std::size_t i = 0; i < sheet.sprites.size(); ++i) {
    // The nested scopes tell the reader which list and index a failure belongs to.
    FieldScope sprites(reader, "sprites");
    FieldScope item(reader, i);
    if (sheet.sprites[i].name.empty()) reader.Fail("every sprite needs a \"name\"");
    if (sheet.sprites[i].size.x <= 0 || sheet.sprites[i].size.y <= 0) {
      FieldScope size(reader, "size");
      reader.Fail("a sprite's size must be positive");
    }
  }
  // A sprite's own texture wins. If the sheet names none either, it stays empty, meaning a sprite
  // of its own file.
  for (Sprite& sprite : sheet.sprites)
    if (sprite.texture.empty()) sprite.texture = sheet.texture;
  // A member of a local is not moved implicitly on return; without the move the vector would be
  // copied.
  return std::move(sheet.sprites);
}

std::size_t SpriteRegistry::size() { return Sprites().size(); }

void SpriteRegistry::Clear() { Sprites().clear(); }

}  // namespace engine
