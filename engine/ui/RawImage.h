#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A whole texture (a downloaded picture, a render target) drawn over its rectangle;
/// `uvRect` picks the part of the texture shown, in fractions of its size.
class RawImage : public Graphic {
 public:
  /// The texture's name (a resource path or a name the backend knows); empty for none.
  std::string texture;
  Rect uvRect{0, 0, 1, 1};

  void FillRenderItem(UIRenderItem& item) const override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
