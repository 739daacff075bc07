#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// A shape of the world's physics. It belongs to the nearest Rigidbody2D on its object or
/// an ancestor; without one it is static where its transform puts it (moving that
/// transform by code moves it). Its outline is in its object's local space, moved by
/// `offset` and scaled by the transform's scale. A trigger senses overlaps (trigger
/// notices) and never pushes; a solid one collides (collision notices).
///
/// Shape changes made through the setters are rebuilt before the next step or query,
/// never inside the step: a change made in a contact notice takes effect after it.
class Collider2D : public Component {
 public:
  /// The outline's shift in the object's local space.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Box2D's friction and restitution of the shape.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  /// Shape density when the body's mass comes from its shapes (1 by default).
  float density() const { return density_; }

  /// The body the collider belongs to, or unset when it is static on its own.
  Ref<Rigidbody2D> attachedRigidbody() const;
  /// The world box around the shape as the physics has it (the transform's box when the
  /// shape is not built yet).
  Bounds2D bounds() const;
  /// True when the world point lies inside the shape (never for an edge).
  bool OverlapPoint(Vector2 point) const;
  /// True when the shape touches `other` now.
  bool IsTouching(const Collider2D& other) const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 protected:
  /// Asks for the shape to be built again (after the step when called inside one).
  void MarkShapeChanged();
  int32_t entry_ = -1;  // its place in the physics world's collider table

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  Vector2 offset_;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
};

/// A circle of `radius` around the offset.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  /// std::invalid_argument unless radius > 0.
  void SetRadius(float radius);
  void Fields(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
};

/// A box of `size` centred on the offset (optionally with rounded corners of edgeRadius).
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  /// std::invalid_argument unless both sides are positive.
  void SetSize(Vector2 size);
  void Fields(FieldVisitor& v) override;

 private:
  Vector2 size_{1, 1};
};

/// A closed outline of any shape, convex or concave, in either winding. Box2D only takes
/// convex polygons of at most 8 corners, so the outline is cut into such polygons that cover
/// exactly its area. An outline with fewer than 3 usable corners gets no shape, and the
/// error is logged naming the object.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::span<const Vector2> points);
  /// The convex polygons the physics holds (empty until built).
  std::size_t shapeCount() const;
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// An open line through `points`, two-sided: it collides along each segment.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  /// std::invalid_argument for fewer than two points.
  void SetPoints(std::span<const Vector2> points);
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
