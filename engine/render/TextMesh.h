#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The colours of the four corners of a text's glyphs.
struct VertexGradient {
  Color topLeft = Color::white();
  Color topRight = Color::white();
  Color bottomLeft = Color::white();
  Color bottomRight = Color::white();
  void Fields(FieldVisitor& v);
};

/// Draws a line of text in the 2D scene at its transform (floating numbers and labels
/// of play, as opposed to the UI canvas's texts). Each glyph is tinted by `color` times
/// the corner colours of `colorGradient`.
class TextMesh : public Renderer {
 public:
  std::string text;
  Color color = Color::white();
  /// World units of one line's height.
  float fontSize = 1;
  VertexGradient colorGradient;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
