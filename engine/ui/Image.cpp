/*
 * Describes a sprite image to the renderer and to layouts. SpriteSizeInUnits converts the
 * registered sprite's size to canvas units, and native size, preserved aspect and preferred size
 * all build on it. FillRenderItem copies the settings into the render item, takes the rectangle
 * from DrawnRect and crops it for linear fills. The sprite is looked up by name on each use, so an
 * unknown name gives a zero size, not an error.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UIRenderItem.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

// Hands out a copy, so the caller holds no pointer into the registry.
std::optional<Sprite> Image::FindSprite() const {
  if (sprite.empty()) return std::nullopt;
  if (const Sprite* found = SpriteRegistry::Find(sprite)) return *found;
  return std::nullopt;
}

// Scales by the ratio of the canvas's pixels per unit to the sprite's: a size of 200 at 50 per
// unit on a canvas with 100 gives 400. Without a canvas 100 is assumed, and a sprite whose own
// value is not positive counts as having no size.
Vector2 Image::SpriteSizeInUnits() const {
  const Sprite* found = sprite.empty() ? nullptr : SpriteRegistry::Find(sprite);
  if (!found || found->pixelsPerUnit <= 0) return {};
  Ref<Canvas> c = canvas();
  float referencePixelsPerUnit = c ? c->referencePixelsPerUnit : 100;
  return found->size * (referencePixelsPerUnit / found->pixelsPerUnit);
}

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  Vector2 size = SpriteSizeInUnits();
  // Zero width means there is no usable sprite, and the rectangle then keeps its size.
  if (!rect || size.x <= 0) return;
  rect->SetSizeWithCurrentAnchors(0, size.x);
  rect->SetSizeWithCurrentAnchors(1, size.y);
}

Rect Image::DrawnRect() const {
  RectTransform* rect = rectTransform();
  if (!rect) return {};
  Rect r = rect->rect();
  if (!preserveAspect) return r;
  Vector2 size = SpriteSizeInUnits();
  // Sliced and tiled images ignore the aspect setting. The size checks also keep the divisions
  // below from meeting a zero.
  if ((type != ImageType::Simple && type != ImageType::Filled) || size.x <= 0 || size.y <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  const float spriteAspect = size.x / size.y;
  const float rectAspect = r.width / r.height;
  // The wider shape keeps its width and loses height. A 200 by 100 sprite in a 100 by 100
  // rectangle becomes 50 high, and a pivot of 0.5 moves it up by half of the spare 50.
  if (spriteAspect > rectAspect) {
    float height = r.width / spriteAspect;
    r.y += (r.height - height) * rect->pivot().y;
    r.height = height;
  } else {
    float width = r.height * spriteAspect;
    r.x += (r.width - width) * rect->pivot().x;
    r.width = width;
  }
  return r;
}

float Image::PreferredSize(int axis) const {
  if (sprite.empty()) return 0;
  Vector2 size = SpriteSizeInUnits();
  float units = axis == 0 ? size.x : size.y;
  if (type != ImageType::Sliced && type != ImageType::Tiled) return units;
  // A sliced or tiled image wants room for its borders only.
  const Sprite* found = SpriteRegistry::Find(sprite);
  if (!found || units <= 0) return 0;
  float borders = axis == 0 ? found->border.left + found->border.right : found->border.bottom + found->border.top;
  // Scales the borders like the sprite itself: borders of 10 and 10 on a sprite 100 wide that
  // measures 200 units give 40. A positive units value also means the divisor is not zero.
  return borders * units / (axis == 0 ? found->size.x : found->size.y);
}

float Image::preferredWidth() const { return PreferredSize(0); }
float Image::preferredHeight() const { return PreferredSize(1); }

void Image::FillRenderItem(UIRenderItem& item) const {
  item.kind = UIRenderItem::Kind::Image;
  item.sprite = sprite;
  item.imageType = type;
  item.fillMethod = fillMethod;
  // Clamped again because fillAmount is a public field and can be written without SetFillAmount.
  item.fillAmount = Mathf::Clamp01(fillAmount);
  item.fillOrigin = fillOrigin;
  item.fillClockwise = fillClockwise;
  item.fillCenter = fillCenter;
  RectTransform* rect = rectTransform();
  if (!rect) return;
  // The aspect is settled first, so a linear fill crops the fitted part and not the whole
  // rectangle.
  Rect r = DrawnRect();
  Rect uv{0, 0, 1, 1};
  if (type == ImageType::Filled && (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
    // A linear fill is a cropped quad: the backend draws it like a simple image.
    const float amount = item.fillAmount;
    // Origin 1 is the right or top end. Quad and uv are cropped by the same share so the sprite is
    // not squeezed: 0.25 of a width of 200 from the right moves x by 150, leaves 50 and shows uv
    // 0.75 to 1.
    const bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
      float width = r.width * amount;
      if (fromEnd) {
        r.x += r.width - width;
        uv.x = 1 - amount;
      }
      r.width = width;
      uv.width = amount;
    } else {
      float height = r.height * amount;
      if (fromEnd) {
        r.y += r.height - height;
        uv.y = 1 - amount;
      }
      r.height = height;
      uv.height = amount;
    }
  }
  item.uv = uv;
  if (r == rect->rect()) return;  // the render list placed the whole rectangle already
  rect->GetWorldCorners(r, item.corners);
}

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", sprite);
  // "type" names the component in data, so the image type is "imageType".
  v("imageType", type);
  v("preserveAspect", preserveAspect);
  v("fillCenter", fillCenter);
  v("fillMethod", fillMethod);
  v("fillAmount", fillAmount);
  v("fillClockwise", fillClockwise);
  v("fillOrigin", fillOrigin);
}

ENGINE_REGISTER_TYPE(Image, "Engine.Image");

}  // namespace engine
