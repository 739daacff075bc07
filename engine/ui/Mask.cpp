#include "engine/ui/Mask.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void Mask::Fields(FieldVisitor& v) { v("showMaskGraphic", showMaskGraphic); }

ENGINE_REGISTER_TYPE(Mask, "Engine.Mask");

}  // namespace engine
