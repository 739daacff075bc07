#pragma once

#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

/// A skeletal animation in the world, drawn with the scene's renderers (see
/// SkeletonComponent for its clock and notices).
class SkeletonAnimation : public SkeletonComponent {
 public:
  /// Drawing order among renderers: the sorting layer, then the order within it.
  int sortingLayerID = 0;
  int sortingOrder = 0;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
