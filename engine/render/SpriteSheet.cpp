/*
 * Reads a sprite sheet's JSON through the current resources and returns its sprite names in file
 * order, throwing a DataError that names the file as soon as a check fails.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/data/DataLoader.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"

namespace engine {

std::vector<std::string> SpriteSheet::LoadAll(std::string_view path) {
  Resources& resources = Resources::Current();
  // Used in messages and for parsing; the lookup itself takes the path without the extension.
  const std::string file = std::string(path) + ".json";
  auto text = resources.ReadText(path);
  if (!text) throw DataError(file + ": no such sprite sheet in " + resources.folder().string());
  Json document = DataLoader::ParseDocument(*text, file);
  if (!document.is_object()) throw DataError(file + ": a sprite sheet is a JSON object");
  const JsonObject& root = document.AsObject();
  const Json* format = root.Find("format");
  // Tested before the field names, so a sheet of another format is reported as such and not as
  // having an unknown field.
  if (!format || !format->is_integer() || format->IntegerValue() != DataLoader::kFormat)
    throw DataError(file + ": format: expected " + std::to_string(DataLoader::kFormat));
  for (const auto& [key, value] : root)
    if (key != "format" && key != "sprites") throw DataError(file + ": " + key + ": unknown field");
  const Json* sprites = root.Find("sprites");
  // An empty array passes and gives an empty list.
  if (!sprites || !sprites->is_array()) throw DataError(file + ": sprites: expected an array of sprite names");
  std::vector<std::string> names;
  const JsonArray& items = sprites->AsArray();
  names.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].is_string())
      throw DataError(file + ": sprites[" + std::to_string(i) + "]: expected a sprite name");
    names.push_back(items[i].AsString());
  }
  return names;
}

}  // namespace engine
