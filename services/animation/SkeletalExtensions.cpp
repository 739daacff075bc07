/*
 * Converts a bone's skeleton-space position to world space through a given transform.
 */
#include "services/animation/SkeletalExtensions.h"

namespace Zorvo {

engine::Vector2 SkeletalExtensions::Position(const engine::Bone& bone, const engine::Transform& parent) {
  return parent.TransformPoint({bone.worldX(), bone.worldY(), 0}).xy();
}

}  // namespace Zorvo
