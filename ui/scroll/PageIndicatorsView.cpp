/*
 * Rebuilds the row of dots from the active anchors, handing each anchor's name to a borrowed
 * indicator.
 */
#include "ui/scroll/PageIndicatorsView.h"

#include "engine/data/TypeRegistry.h"
#include "ui/scroll/PageIndicatorBase.h"
#include "ui/scroll/ScrollViewAnchor.h"

namespace Zorvo {

void PageIndicatorsView::RefreshIndicators() {
  if (!indicatorsPool) return;
  // Emptying the row first avoids doubling it: a second refresh with three anchors would otherwise
  // leave six dots out.
  indicatorsPool->ReturnAll();
  for (const engine::Ref<ScrollViewAnchor>& anchor : ScrollViewAnchor::ActiveUnder(sceneObject()))
    indicatorsPool->Borrow<PageIndicatorBase>({PoolParameter(anchor->anchor)});
}

void PageIndicatorsView::Draw(const Message* message) {
  UIView::Draw(message);
  if (refreshIndicatorsOnDraw) RefreshIndicators();
}

void PageIndicatorsView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("refreshIndicatorsOnDraw", refreshIndicatorsOnDraw);
  v("indicatorsPool", indicatorsPool);
}

ENGINE_REGISTER_TYPE(PageIndicatorsView, "Zorvo.PageIndicatorsView");

}  // namespace Zorvo
