/*
 * Advances the skeleton by the frame's delta time and lists the renderer's fields before the
 * skeleton's own for serialization.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {

void SkeletonAnimation::OnUpdate() { Update(static_cast<float>(Time::deltaTime())); }

void SkeletonAnimation::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  SkeletonFields(v);
}

ENGINE_REGISTER_TYPE(SkeletonAnimation, "Engine.SkeletonAnimation");

}  // namespace engine
