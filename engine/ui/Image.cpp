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

std::optional<Sprite> Image::FindSprite() const {
  if (sprite.empty()) return std::nullopt;
  if (const Sprite* found = SpriteRegistry::Find(sprite)) return *found;
  return std::nullopt;
}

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
  if ((type != ImageType::Simple && type != ImageType::Filled) || size.x <= 0 || size.y <= 0 ||
      r.width <= 0 || r.height <= 0)
    return r;
  const float spriteAspect = size.x / size.y;
  const float rectAspect = r.width / r.height;
  if (spriteAspect > rectAspect) {
    float height = r.width / spriteAspect;
    r.y += (r.height - height) * rect->pivot.y;
    r.height = height;
  } else {
    float width = r.height * spriteAspect;
    r.x += (r.width - width) * rect->pivot.x;
    r.width = width;
  }
  return r;
}

float Image::preferredWidth() const {
  if (sprite.empty()) return 0;
  Vector2 size = SpriteSizeInUnits();
  if (type == ImageType::Sliced || type == ImageType::Tiled) {
    const Sprite* found = SpriteRegistry::Find(sprite);
    return found && size.x > 0 ? (found->border.left + found->border.right) * size.x / found->size.x : 0;
  }
  return size.x;
}

float Image::preferredHeight() const {
  if (sprite.empty()) return 0;
  Vector2 size = SpriteSizeInUnits();
  if (type == ImageType::Sliced || type == ImageType::Tiled) {
    const Sprite* found = SpriteRegistry::Find(sprite);
    return found && size.y > 0 ? (found->border.bottom + found->border.top) * size.y / found->size.y : 0;
  }
  return size.y;
}

void Image::FillRenderItem(UIRenderItem& item) const {
  item.kind = UIRenderItem::Kind::Image;
  item.sprite = sprite;
  item.imageType = type;
  item.fillMethod = fillMethod;
  item.fillAmount = Mathf::Clamp01(fillAmount);
  item.fillOrigin = fillOrigin;
  item.fillClockwise = fillClockwise;
  item.fillCenter = fillCenter;
  RectTransform* rect = rectTransform();
  if (!rect) return;
  Rect r = DrawnRect();
  Rect uv{0, 0, 1, 1};
  if (type == ImageType::Filled && (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
    // A linear fill is a cropped quad: the backend draws it like a simple image.
    const float amount = item.fillAmount;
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
  Vector3 origin = rect->TransformPoint({r.x, r.y, 0});
  Vector3 across = rect->TransformVector({r.width, 0, 0});
  Vector3 up = rect->TransformVector({0, r.height, 0});
  item.corners[0] = origin;
  item.corners[1] = origin + up;
  item.corners[2] = origin + across + up;
  item.corners[3] = origin + across;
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
