#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/data/Fields.h"
#include "engine/math/Vector.h"

namespace engine {

/// A bone as the skeleton data file describes it: its name, its parent's name (empty
/// for the root, which comes first) and its setup pose relative to the parent.
struct BoneData {
  std::string name;
  std::string parent;
  float x = 0, y = 0;
  /// Degrees, counter-clockwise.
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  /// Skeleton units along the bone's x axis: where its tip is (a two-bone inverse
  /// kinematics chain brings the child's tip to the target).
  float length = 0;
  int index = -1;        // resolved when the skeleton data loads
  int parentIndex = -1;  // -1 for the root
  void Fields(FieldVisitor& v);
};

/// One bone of a skeleton instance: a local pose relative to its parent (set by
/// animations and by code) and the world transform the skeleton computes from it, in
/// skeleton space (the skeleton's position and flip applied). Made by its skeleton only,
/// side by side with its siblings in one block that every handed-out shared_ptr shares,
/// so a component keeping a bone never dangles; a bone kept after its skeleton was
/// rebuilt or destroyed is simply no longer updated.
class Bone {
  struct Token {};

 public:
  Bone(Token, BoneData data, std::shared_ptr<Bone> parent);

  const std::string& name() const { return data_.name; }
  int index() const { return data_.index; }
  /// The setup pose.
  const BoneData& data() const { return data_; }
  /// The parent bone, or null for the root.
  std::shared_ptr<Bone> parent() const { return parent_.lock(); }

  /// Local pose: position, rotation in degrees, scale.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  /// The local pose back to the data's setup pose.
  void SetToSetupPose();
  /// The world transform: x' = a x + b y + worldX, y' = c x + d y + worldY.
  float a() const { return a_; }
  float b() const { return b_; }
  float c() const { return c_; }
  float d() const { return d_; }
  float worldX() const { return worldX_; }
  float worldY() const { return worldY_; }
  /// The world rotation of the bone's x axis, in degrees.
  float worldRotationX() const;
  /// The local rotation the world transform was computed from: `rotation`, or what an
  /// inverse-kinematics constraint made of it.
  float appliedRotation() const { return appliedRotation_; }
  /// A point in skeleton space to this bone's local space, and back.
  Vector2 WorldToLocal(Vector2 world) const;
  Vector2 LocalToWorld(Vector2 local) const;

 private:
  friend class Skeleton;
  friend class IkConstraint;
  /// The parent, found by its place in the same block (bones come parents first), or
  /// null for the root.
  const Bone* ParentInBlock() const { return parentOffset_ != 0 ? this + parentOffset_ : nullptr; }
  /// Computes the world transform from the local pose (with the applied rotation) and the
  /// parent's (already computed) transform, or from the skeleton's position and scale for
  /// the root.
  void UpdateWorldTransform(float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY);
  /// The same with the parent bone given (null for the root), for the skeleton's pass
  /// over its bones in order, which has it at hand.
  void UpdateWorldTransform(const Bone* parent, float skeletonX, float skeletonY, float skeletonScaleX,
                            float skeletonScaleY);

  // What the per-frame pass reads and writes comes first, so a bone's hot part shares as
  // few cache lines as it can; the names and the setup pose follow.
  float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
  float appliedRotation_ = 0;
  // The cosine and sine of `trigRotation_` (degrees), kept until the applied rotation
  // changes; NaN until the first pass.
  float trigRotation_, cos_, sin_;
  // The parent's place relative to this bone's in the block (negative), 0 for the root.
  int parentOffset_ = 0;
  BoneData data_;
  std::weak_ptr<Bone> parent_;
  // Pads a bone to whole cache lines. The bone block comes from the object pool, whose
  // slabs start on a line, so every bone of a block starts on one and the 16 floats the
  // per-frame pass reads and writes (the local pose to the parent's offset) fill exactly
  // one line, instead of straddling two for most bones.
  static constexpr std::size_t kLine = 64;
  static constexpr std::size_t kUsedBytes = 16 * sizeof(float) + sizeof(BoneData) + sizeof(std::weak_ptr<Bone>);
  [[maybe_unused]] char linePad_[kLine - kUsedBytes % kLine];
};

}  // namespace engine
