/*
 * Moves the UI skeleton on each frame by the game's delta time, as a float.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {

void SkeletonGraphic::OnUpdate() { Update(static_cast<float>(Time::deltaTime())); }

ENGINE_REGISTER_TYPE(SkeletonGraphic, "Engine.SkeletonGraphic");

}  // namespace engine
