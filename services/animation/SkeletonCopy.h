#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Zorvo {

/// A copy of another world skeleton that mirrors its animations: made as a child of this
/// object when created, it follows every animation the source starts (by the source's
/// start notice, while this component is enabled), wears the source's skin, may show a
/// mapped alternative animation instead, and flips at random against the source. The
/// subscription ends when the component is disabled or destroyed.
class SkeletonCopy : public ZorvoBehaviour {
 public:
  /// Alternatives one source animation is replaced by, one chosen at random each time.
  struct AnimationMapping {
    std::string sourceAnimation;
    std::vector<std::string> alternateAnimations;
    void Fields(engine::FieldVisitor& v) {
      v("sourceAnimation", sourceAnimation);
      v("alternateAnimations", alternateAnimations);
    }
  };

  engine::Ref<engine::SkeletonAnimation> sourceSkeleton;
  /// Added to the source's sorting order for the copy.
  int sortingOrderOffset = 0;
  /// 0 to 1: the chance at each enabling that the copy shows the opposite horizontal flip.
  float chanceToFlipX = 0;
  float chanceToFlipY = 0;
  std::vector<AnimationMapping> _animationMappings;
  /// From `_animationMappings` when created (a later mapping of a name replaces an earlier one).
  std::map<std::string, std::vector<std::string>> animationMappings;
  /// The copy, made when the component is created.
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnSourceStart(engine::TrackEntry& entry);
  /// The copy plays the entry's animation (or a mapped alternative) on its track.
  void Mirror(const engine::TrackEntry& entry);
  /// The copy wears the source's skin when it differs; true when it changed.
  bool MatchSkin();

  engine::Subscription sourceStart_;
};

}  // namespace Zorvo
