#include "engine/ui/Text.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void Text::Fields(FieldVisitor& v) { v("text", text); }

ENGINE_REGISTER_TYPE(Text, "Engine.Text");

}  // namespace engine
