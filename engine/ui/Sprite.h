#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace engine {

class FieldVisitor;

/// Border sizes of a nine-slice sprite, in pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  void Fields(FieldVisitor& v);
  bool operator==(const SpriteBorder&) const = default;
};

/// A named picture: a rectangle of a texture. Images refer to sprites by name and find
/// them in the SpriteRegistry; the drawing backend loads the texture.
struct Sprite {
  /// The name images use ("Gui/PlayButton").
  std::string name;
  /// The texture the sprite is cut from (a resource path); empty for a sprite of its own file.
  std::string texture;
  /// The sprite's rectangle in the texture, in pixels from its bottom-left corner.
  float x = 0, y = 0;
  /// The size in pixels.
  Vector2 size{100, 100};
  /// The sprite's origin as a fraction of its size.
  Vector2 pivot{0.5f, 0.5f};
  /// Pixels per world unit.
  float pixelsPerUnit = 100;
  /// Nine-slice borders, in pixels.
  SpriteBorder border;

  void Fields(FieldVisitor& v);
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
