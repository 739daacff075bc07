#include "engine/animation/Animator.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Animator, "Engine.Animator");

}  // namespace engine
