#pragma once

#include <bit>
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/math/Affine2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

/// The position, rotation (degrees about z) and scale of a scene object, relative to its
/// parent; every scene object has exactly one, as its first component. The tree itself
/// lives on the scene objects; the transform's tree operations are shortcuts to it.
/// The world matrix (and a rect transform's own rectangle) is kept between reads: a change
/// of local state or of parent marks the transform and its subtree dirty (a dirty
/// transform's descendants are always dirty too), and a read works out again only the
/// dirty transforms on its way up. Writing the value a field already holds changes nothing.
/// A transform marked dirty visits its children only when one of them was placed since it
/// last did, so moving an object whose children nobody reads costs nothing per child.
class Transform : public Component {
 public:
  /// Position relative to the parent (a rect transform derives it from its anchors).
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 p) {
    if (Assign(localPosition_, p)) LocalChanged();
  }
  /// The local position for a walk down the tree that already knows the parent's local
  /// rectangle (null when the parent has none); true with this transform's own rectangle
  /// in `ownRect`, false for a transform without one.
  virtual bool LocalPositionWithin(const Rect* /*parentRect*/, Vector3& position, Rect& /*ownRect*/) const {
    position = localPosition_;
    return false;
  }
  /// Degrees about the z axis, relative to the parent.
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    if (Assign(localRotation_, degrees)) LocalChanged();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (Assign(localScale_, s)) LocalChanged();
  }

  /// World position.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  /// World rotation in degrees about z.
  float rotation() const;
  void SetRotation(float degrees);
  /// The product of the scales up the tree.
  Vector3 lossyScale() const;

  /// A local point of this transform in world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// A local direction rotated (and scaled) into world space.
  Vector3 TransformVector(Vector3 local) const;
  /// Maps local points to world space in place, working out the world matrix once.
  void TransformPoints(std::span<Vector3> points) const;
  /// The world corners of this transform's own rectangle (lower-left, upper-left,
  /// upper-right, lower-right) in one walk; false for a transform without a rectangle.
  bool GetOwnRectWorldCorners(Vector3 corners[4]) const;
  /// The transform's x axis in world space (unit length).
  Vector2 right() const;
  /// The transform's y axis in world space (unit length).
  Vector2 up() const;

  Transform* parent() const;
  std::size_t childCount() const;
  Transform& GetChild(std::size_t index) const;
  /// Moves this object under `parent` (the root when nullptr), at the end of its children.
  /// With keepWorld the world position, rotation and scale stay; otherwise the local ones.
  void SetParent(Transform* parent, bool keepWorld = true);
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// The root transform of this object's tree.
  Transform& root() const;

  void Fields(FieldVisitor& visitor) override;

  /// The cosine and sine of the local rotation, worked out again only when it changed.
  void LocalTurn(double& cosine, double& sine) const;

  /// Marks this transform's world placement and its subtree's for working out again.
  void InvalidateWorld();
  /// How many times the world placement was worked out: a version of the placement, which
  /// the canvas render list compares to tell a moved graphic (and tests of the dirty rules read).
  uint64_t worldRecomputations() const { return worldRecomputations_; }
  /// How many times the local state changed (a write of the value already held is none).
  uint64_t localChanges() const { return localChanges_; }

 protected:
  /// Stores `value` in `field`; true when the bits differ (and so the field changed).
  template <class T>
  static bool Assign(T& field, const T& value) {
    struct Bits {
      unsigned char bytes[sizeof(T)];
      bool operator==(const Bits&) const = default;
    };
    if (std::bit_cast<Bits>(field) == std::bit_cast<Bits>(value)) return false;
    field = value;
    return true;
  }
  /// Called after a change of local state: the subtree's world placement is out of date.
  void LocalChanged() {
    ++localChanges_;
    InvalidateWorld();
  }
  /// The own rectangle as of the last placement, brought up to date first.
  const Rect& PlacedOwnRect(bool& hasRect) const;
  /// Called before and after this transform moves in the tree (a new parent or a new
  /// place among its siblings).
  virtual void TreeChanged() {}

  // The fields are in the order a change and a read use them: the local state, the flags
  // and the counters share the cache line after the component's own, then the matrix has
  // one line of its own, then what a change of rotation or a rect transform adds.
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};

 private:
  /// Works out the world matrix and own rectangle again when dirty (the parent's first).
  const Affine2D& World() const;
  /// The local matrix for a local position.
  Affine2D LocalMatrix(Vector3 position) const;

  mutable bool worldDirty_ = true;
  mutable bool hasOwnRect_ = false;
  // Some child worked out its world placement since this transform last marked its
  // children: until then every child is dirty, so marking this one need not visit them.
  mutable bool childPlaced_ = false;
  // The rotation the cached cosine and sine belong to (every world-space query walks the
  // parents' local matrices, so the trigonometry is kept between calls).
  mutable float turnRotation_ = 0;
  uint64_t localChanges_ = 0;
  mutable uint64_t worldRecomputations_ = 0;
  mutable Affine2D world_;
  mutable double turnCosine_ = 1, turnSine_ = 0;
  mutable Rect ownRect_;
};

}  // namespace engine
