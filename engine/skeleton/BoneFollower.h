#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Bone;
class SkeletonAnimation;

/// Keeps its object on a bone of a world skeleton: after every frame's updates it moves
/// to the bone's world position (through the skeleton object's transform) and, with
/// `followRotation`, turns with the bone's x axis. A missing skeleton or bone is logged
/// once and leaves the object where it is.
class BoneFollower : public Component {
 public:
  Ref<SkeletonAnimation> skeleton;
  std::string boneName;
  bool followRotation = true;

  void OnLateUpdate() override;
  void Fields(FieldVisitor& v) override;
  /// Moves to the bone now (after a skeleton update made by hand).
  void Follow();

 private:
  std::shared_ptr<Bone> bone_;
  std::weak_ptr<void> skeletonOfBone_;
  bool reported_ = false;
};

}  // namespace engine
