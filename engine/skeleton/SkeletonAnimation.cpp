#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void SkeletonAnimation::Fields(FieldVisitor& v) {
  SkeletonComponent::Fields(v);
  v("sortingLayerID", sortingLayerID);
  v("sortingOrder", sortingOrder);
}

ENGINE_REGISTER_TYPE(SkeletonAnimation, "Engine.SkeletonAnimation");

}  // namespace engine
