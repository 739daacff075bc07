#pragma once

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageTypes.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A sprite drawn over its rectangle, tinted by `color`. Without a sprite it is a plain
/// rectangle of its colour. A filled image shows part of its sprite by `fillAmount`
/// (progress bars). Its preferred size for layouts is its sprite's size in canvas units.
class Image : public Graphic, public ILayoutElement {
 public:
  using Type = ImageType;
  using Method = FillMethod;

  /// The sprite's name in the SpriteRegistry; empty for none.
  std::string sprite;
  ImageType type = ImageType::Simple;
  /// Simple and filled images keep the sprite's aspect, placed in the rectangle by its pivot.
  bool preserveAspect = false;
  /// Sliced and tiled images draw their centre.
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  /// The fraction shown, 0 to 1 (clamped when set through SetFillAmount).
  float fillAmount = 1;
  /// Radial fills grow clockwise.
  bool fillClockwise = true;
  /// The edge or corner the fill grows from (see FillMethod).
  int fillOrigin = 0;

  /// Sets the fill amount clamped to 0 … 1.
  void SetFillAmount(float amount);
  /// The sprite as registered, or nothing when unset or unknown.
  std::optional<Sprite> FindSprite() const;
  /// Sizes the rectangle to the sprite's size in canvas units (keeping its anchors).
  void SetNativeSize();
  /// The rectangle actually covered, in the rect transform's local space: the whole rect,
  /// or with `preserveAspect` the largest part of the sprite's aspect, placed by the pivot
  /// (centred for the default pivot).
  Rect DrawnRect() const;

  float preferredWidth() const override;
  float preferredHeight() const override;

  void FillRenderItem(UIRenderItem& item) const override;
  void Fields(FieldVisitor& v) override;

 private:
  /// The sprite's size in canvas units, or zero without a sprite.
  Vector2 SpriteSizeInUnits() const;
  /// The preferred size along an axis (0 width, 1 height) in canvas units.
  float PreferredSize(int axis) const;
};

}  // namespace engine
