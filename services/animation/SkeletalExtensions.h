#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/skeleton/Bone.h"

namespace Zorvo {

/// Bone positions outside the skeleton.
class SkeletalExtensions {
 public:
  /// The bone's skeleton-space position (z 0) carried from `parent`'s local space into
  /// world space: where the bone is in the world when `parent` carries the skeleton.
  static engine::Vector2 Position(const engine::Bone& bone, const engine::Transform& parent);
  /// The bone's local position relative to its parent bone.
  static engine::Vector2 RelativePosition(const engine::Bone& bone) { return {bone.x, bone.y}; }
};

}  // namespace Zorvo
