#pragma once

#include <memory>
#include <string>

#include "engine/io/ImageCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A whole texture (a downloaded picture, a render target) drawn over its rectangle;
/// `uvRect` picks the part of the texture shown, in fractions of its size.
class RawImage : public Graphic {
 public:
  /// The texture's name (a resource path or a name the backend knows); empty for none.
  std::string texture;
  /// A picture in memory (a download), shared with whoever made it; drawn instead of
  /// `texture` while set. Not layout data.
  std::shared_ptr<const RgbaImage> picture;
  Rect uvRect{0, 0, 1, 1};

  void FillRenderItem(UIRenderItem& item) const override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
