/*
 * Copies the target's anchored x, shifted by an offset, onto its own rect each frame; if either
 * rect is lacking, nothing is written.
 */
#include "gameplay/world/UIFollowX.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::UIFollowX, "Zorvo.UIFollowX");

namespace Zorvo {

void UIFollowX::OnUpdate() {
  engine::Ref<engine::RectTransform> rect = rectTransform();
  if (!target || !rect) return;
  rect->SetAnchoredPosition({target->anchoredPosition().x + offset, rect->anchoredPosition().y});
}

void UIFollowX::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("target", target);
  v("offset", offset);
}

}  // namespace Zorvo
