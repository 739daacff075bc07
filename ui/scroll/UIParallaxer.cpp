/*
 * Shifts an element by a share of its target's movement; OnCreate must record both start positions
 * before UpdateNow can use them.
 */
#include "ui/scroll/UIParallaxer.h"

#include "base/maths/MathsUtils.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "ui/layout/UIUtils.h"

namespace Zorvo {

void UIParallaxer::OnCreate() {
  if (!target) target = UIUtils::TaggedOrCanvasRect(targetTag);
  engine::Ref<engine::RectTransform> own = rectTransform();
  if (!own || !target) return;
  startPosition = own->anchoredPosition();
  offset = startPosition - target->anchoredPosition();
}

void UIParallaxer::UpdateNow() {
  engine::Ref<engine::RectTransform> own = rectTransform();
  if (!own || !target) return;
  // startPosition cancels against offset, leaving the target's movement: start 30, target moved
  // from 100 to 140 and factor 0.5 give 30 + 0.5 * (140 - 30 - 70) = 50.
  own->SetAnchoredPosition(startPosition + MathsUtils::MultiplyChannels(
                                               parallaxFactor, target->anchoredPosition() - startPosition + offset));
}

void UIParallaxer::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("target", target);
  v("targetTag", targetTag);
  v("parallaxFactor", parallaxFactor);
}

ENGINE_REGISTER_TYPE(UIParallaxer, "Zorvo.UIParallaxer");

}  // namespace Zorvo
