#include "engine/ui/LayoutElement.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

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
