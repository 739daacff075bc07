/*
 * Fits the object's rectangle to its layout elements' minimum or preferred size, each axis on its
 * own. Enabling registers the fitter with CanvasUpdater, which also marks its layout root for the
 * next pass; disabling takes it out again.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis, FitMode mode) {
  auto* rect = detail::FastCast<RectTransform>(&transform());
  // An unconstrained axis returns before any size is set, so whatever the anchors or another
  // layout gave it stays.
  if (!rect || mode == FitMode::Unconstrained) return;
  float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0, horizontalFit); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1, verticalFit); }
void ContentSizeFitter::OnEnable() { CanvasUpdater::RegisterLayout(*this); }
void ContentSizeFitter::OnDisable() { CanvasUpdater::UnregisterLayout(*this); }

void ContentSizeFitter::Fields(FieldVisitor& v) {
  v("horizontalFit", horizontalFit);
  v("verticalFit", verticalFit);
}

ENGINE_REGISTER_TYPE(ContentSizeFitter, "Engine.ContentSizeFitter");

}  // namespace engine
