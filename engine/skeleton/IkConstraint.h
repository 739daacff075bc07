#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/skeleton/Bone.h"

namespace engine {

/// An inverse-kinematics constraint as the skeleton data file lists it under "ik":
///   { "name": "aim", "order": 0, "bones": ["arm"], "target": "aimTarget", "mix": 1, "bendPositive": true }
/// One bone is turned so that its x axis points at the target bone; two bones (a parent,
/// then its child) are bent so that the tip of the child (its `length` along its x axis)
/// reaches the target, or stretched straight toward it when it is out of reach.
struct IkConstraintData {
  std::string name;
  /// Constraints are solved in ascending order (file order among equals).
  int order = 0;
  std::vector<std::string> bones;
  std::string target;
  /// 0 keeps the animated pose, 1 the solved pose; between blends the rotations.
  float mix = 1;
  /// For two bones: the chain turns counter-clockwise at the child (in the space of the
  /// parent bone's parent); false bends the other way.
  bool bendPositive = true;
  std::vector<int> boneIndices;  // resolved when the skeleton data loads
  int targetIndex = -1;          // resolved when the skeleton data loads
  void Fields(FieldVisitor& v);
};

/// One constraint of a skeleton instance: its bones, its target and its run-time mix and
/// bend direction (back to the data's values by SetToSetupPose). Held by shared_ptr by
/// its skeleton; the bones are shared with it. Main thread only.
class IkConstraint {
 public:
  IkConstraint(IkConstraintData data, std::vector<std::shared_ptr<Bone>> bones, std::shared_ptr<Bone> target);

  const std::string& name() const { return data_.name; }
  int order() const { return data_.order; }
  /// The setup values.
  const IkConstraintData& data() const { return data_; }
  /// The constrained bones: one, or a parent then its child.
  const std::vector<std::shared_ptr<Bone>>& bones() const { return bones_; }
  const std::shared_ptr<Bone>& target() const { return target_; }

  float mix = 1;
  bool bendPositive = true;

  /// Mix and bend direction back to the data's values.
  void SetToSetupPose();
  /// Solves toward the target's world position and updates the world transforms of the
  /// constrained bones (not of their other descendants; the skeleton does those).
  void Apply(float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY);

  /// Turns `bone` so that its x axis points at the skeleton-space point (targetX,
  /// targetY), blended with its local rotation by `alpha`; its parent's world transform
  /// must be up to date.
  static void Apply(Bone& bone, float targetX, float targetY, float alpha, float skeletonX, float skeletonY,
                    float skeletonScaleX, float skeletonScaleY);
  /// Bends `parent` and its child `child` so that the child's tip reaches (targetX,
  /// targetY), or points straight at it when out of reach; blended by `alpha`.
  static void Apply(Bone& parent, Bone& child, float targetX, float targetY, bool bendPositive, float alpha,
                    float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY);

 private:
  // What the skeleton's pass reads (with `mix` above) first, the setup values after.
  std::vector<std::shared_ptr<Bone>> bones_;
  std::shared_ptr<Bone> target_;
  IkConstraintData data_;
};

}  // namespace engine
