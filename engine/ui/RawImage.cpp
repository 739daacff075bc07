/*
 * Hands its texture, picture and uv rectangle to a render item.
 */
#include "engine/ui/RawImage.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIRenderItem.h"

namespace engine {

void RawImage::FillRenderItem(UIRenderItem& item) const {
  item.kind = UIRenderItem::Kind::RawImage;
  item.texture = texture;
  // The item gets the address of this member, so it must not outlive the component.
  item.picture = picture ? &picture : nullptr;
  item.uv = uvRect;
}

void RawImage::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("texture", texture);
  v("uvRect", uvRect);
}

ENGINE_REGISTER_TYPE(RawImage, "Engine.RawImage");

}  // namespace engine
