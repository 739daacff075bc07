#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(SkeletonGraphic, "Engine.SkeletonGraphic");

}  // namespace engine
