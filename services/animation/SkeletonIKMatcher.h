#pragma once

#include <memory>
#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Zorvo {

/// Pins a bone of a world skeleton to a target, over the animation: at every local
/// update of the skeleton (after the animations were applied) the bone's local position
/// becomes the target's world position (or `fixedPosition` without a target) in the
/// local space of this component's object. Made for the target bone of an inverse-
/// kinematics constraint: with that bone a child of the root, the matcher on the
/// skeleton's own object and the skeleton unflipped at (0, 0), the constraint's bones aim
/// at the point (a flipped skeleton mirrors it; the caller mirrors the point first). The
/// subscription ends with the component.
class SkeletonIKMatcher : public ZorvoBehaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  /// The name of the bone to move.
  std::string ikBone;
  /// Followed when set.
  engine::Ref<engine::Transform> target;
  /// The bone, found when the component starts.
  std::shared_ptr<engine::Bone> bone;
  /// The world point used when there is no target.
  engine::Vector3 fixedPosition;

  /// Sets `fixedPosition` (world).
  void SetIKPosition(engine::Vector3 position) { fixedPosition = position; }

  void OnStart() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Match();
  engine::Subscription updateLocal_;
};

}  // namespace Zorvo
