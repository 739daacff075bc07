#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Graphic;
struct RgbaImage;

/// One graphic to draw, as the canvas render list hands it to the drawing backend.
/// Texts (sprite, texture, text, font) are views into the graphic's own fields:
/// transient, valid until the graphic changes or is destroyed; copy what must be kept.
struct UIRenderItem {
  enum class Kind { Image, RawImage, Text, RichText };

  Ref<Graphic> graphic;
  Kind kind = Kind::Image;
  /// The drawn quad: lower-left, upper-left, upper-right, lower-right. Screen pixels for a
  /// screen-space canvas, world units for a world-space one.
  Vector3 corners[4];
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera of a ScreenSpaceCamera or WorldSpace canvas; unset for an overlay.
  Ref<Camera> camera;
  int sortingLayerID = 0;
  int sortingOrder = 0;
  /// Position in the draw order, 0 first.
  int depth = 0;
  /// The colour with the canvas groups' alpha multiplied in.
  Color color;
  /// Axis-aligned clip rectangle of the masks above, in the same space as `corners`.
  std::optional<Rect> clip;

  // Images and raw images.
  std::string_view sprite;
  std::string_view texture;
  /// A raw image's picture in memory (drawn instead of `texture` when set): the graphic's
  /// own field, so the backend can tell a new picture from one it has seen.
  const std::shared_ptr<const RgbaImage>* picture = nullptr;
  /// Part of the sprite or texture mapped to the quad, in fractions (a linear fill crops it).
  Rect uv{0, 0, 1, 1};
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;

  // Texts.
  std::string_view text;
  std::string_view font;
  /// The font size drawn (after best fit), in canvas units.
  float fontSize = 0;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = false;
  bool wrap = true;
  bool rightToLeft = false;
  /// The text is already in drawing order (see Text::displayOrder).
  bool displayOrder = false;
};

}  // namespace engine
