#include "engine/physics/Rigidbody2D.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void Rigidbody2D::Fields(FieldVisitor& v) { v("velocity", velocity); }

ENGINE_REGISTER_TYPE(Rigidbody2D, "Engine.Rigidbody2D");

}  // namespace engine
