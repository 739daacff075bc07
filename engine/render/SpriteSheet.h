#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A sprite sheet packed with the game: a data file under the resources listing the
/// sprites cut from one texture, by name, in order:
///   { "format": 1, "sprites": ["Coin", "Gem", ...] }
/// Sprites are named; a sprite renderer or UI image shows a sprite by its name.
class SpriteSheet {
 public:
  /// The names of every sprite of the sheet at the resource path, in the sheet's order.
  /// DataError naming the file when there is no such sheet or it is malformed.
  static std::vector<std::string> LoadAll(std::string_view path);
};

}  // namespace engine
