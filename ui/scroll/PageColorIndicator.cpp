/*
 * Shows a page dot's state as one of two image colours; without an image, marking has no effect.
 */
#include "ui/scroll/PageColorIndicator.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void PageColorIndicator::OnCreate() {
  PageIndicatorBase::OnCreate();
  image = GetComponent<engine::Image>();
  // Must come after the image is taken, or the starting colour would not be applied.
  UnmarkAsCurrentAnchor();
}

void PageColorIndicator::MarkAsCurrentAnchor() {
  if (image) image->color = markedColor;
}

void PageColorIndicator::UnmarkAsCurrentAnchor() {
  if (image) image->color = unmarkedColor;
}

void PageColorIndicator::Fields(engine::FieldVisitor& v) {
  PageIndicatorBase::Fields(v);
  v("markedColor", markedColor);
  v("unmarkedColor", unmarkedColor);
}

ENGINE_REGISTER_TYPE(PageColorIndicator, "Zorvo.PageColorIndicator");

}  // namespace Zorvo
