/*
 * Reports layout size changes to the canvas updater: setters that change a value, enabling and
 * disabling all go through Changed. Fields hands out the values directly, without such a report.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Changed() {
  // Without a RectTransform there is no rectangle to lay out, so nothing is noted.
  if (auto* rect = detail::FastCast<RectTransform>(&transform())) CanvasUpdater::NoteLayoutChange(*rect);
}

void LayoutElement::OnEnable() { Changed(); }
void LayoutElement::OnDisable() { Changed(); }

void LayoutElement::Fields(FieldVisitor& v) {
  v("ignoreLayout", ignoreLayout_);
  v("minWidth", minWidth_);
  v("minHeight", minHeight_);
  v("preferredWidth", preferredWidth_);
  v("preferredHeight", preferredHeight_);
  v("flexibleWidth", flexibleWidth_);
  v("flexibleHeight", flexibleHeight_);
  v("layoutPriority", layoutPriority_);
}

ENGINE_REGISTER_TYPE(LayoutElement, "Engine.LayoutElement");

}  // namespace engine
