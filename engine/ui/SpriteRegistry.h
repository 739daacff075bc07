#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

/// The sprites images can name, process-wide and emptied with each new world. Code or a
/// backend registers sprites one by one, or loads a sprite sheet: a resource file
///   { "format": 1, "texture": "Gui/Atlas", "sprites": [
///       { "name": "Play", "x": 0, "y": 0, "size": {"x": 128, "y": 64}, "border": {...} } ] }
/// whose sprites take the sheet's texture unless they name their own. Main thread only.
class SpriteRegistry {
 public:
  /// Adds a sprite or replaces the one of the same name.
  static void Register(Sprite sprite);
  /// The sprite of this name, or nothing (transient: the pointer lives until the next
  /// registration or reset).
  static const Sprite* Find(std::string_view name);
  /// True when a sprite of this name is registered.
  static bool Contains(std::string_view name) { return Find(name) != nullptr; }
  /// Registers every sprite of the sheet at this resource path; DataError naming the file
  /// and field on a bad sheet (nothing is registered then). Returns the number of sprites.
  static std::size_t LoadSheet(std::string_view resourcePath);
  /// The sprites of the sheet at this resource path, in the sheet's order, each with its
  /// texture filled in, without registering them; DataError as for LoadSheet.
  static std::vector<Sprite> ReadSheet(std::string_view resourcePath);
  /// The number of sprites registered.
  static std::size_t size();
  /// Forgets every sprite.
  static void Clear();
};

}  // namespace engine
