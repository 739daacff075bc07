/*
 * Registers the marker component with the engine's type registry as "Zorvo.Comment".
 */
#include "base/collections/Comment.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::Comment, "Zorvo.Comment");
