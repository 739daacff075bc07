/*
 * Colliders keep their settings as plain members and are linked to the physics through an index
 * into its collider table. OnEnable obtains the index and OnDisable gives it back. Setters check
 * their input, store it and mark the table entry; the fixtures are rebuilt later, when the physics
 * prepares for a step or a query. The geometric queries here ask for that preparation first and
 * then test the fixtures. While a collider has no entry, setters merely store and the next build
 * reads the stored values.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Null when the collider is not registered or its removal is already waiting. The pointer goes
// into a vector that grows as colliders are added, so fetch it anew each time and do not keep it.
ColliderEntry* EntryOf(const Collider2D& c, int32_t entry) {
  if (entry < 0) return nullptr;
  ColliderEntry& e = c.world().physics().impl().colliders[static_cast<std::size_t>(entry)];
  return e.live ? &e : nullptr;
}

}  // namespace

void Collider2D::OnEnable() { entry_ = world().physics().impl().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (entry_ >= 0) world().physics().impl().RemoveCollider(entry_);
  // Cleared at once even when the physics holds the old slot until its step ends, so later setters
  // cannot touch an entry that is on its way out.
  entry_ = -1;
}

void Collider2D::MarkShapeChanged() {
  if (ColliderEntry* e = EntryOf(*this, entry_)) {
    // Both flags are needed: buildPending makes the physics look for work at all, and dirty tells
    // it which collider to rebuild.
    e->dirty = true;
    world().physics().impl().buildPending = true;
  }
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  MarkShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  MarkShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  MarkShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  MarkShapeChanged();
}

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const {
  if (ColliderEntry* e = EntryOf(*this, entry_)) {
    auto& impl = world().physics().impl();
    // -2 means the owning body has not been looked up yet. Prepare does that, except inside a
    // step, where it does nothing and the answer stays unset.
    if (e->body == -2) impl.Prepare();
    if (e->body >= 0) return impl.bodies[static_cast<std::size_t>(e->body)].owner;
    return {};
  }
  // An unregistered collider has no entry to ask, so the object hierarchy is searched instead.
  return GetComponentInParent<Rigidbody2D>();
}

Bounds2D Collider2D::bounds() const {
  ColliderEntry* e = EntryOf(*this, entry_);
  if (e) world().physics().impl().Prepare();
  if (e && !e->fixtures.empty()) {
    b2AABB box;
    bool first = true;
    // A polygon or edge collider may hold several fixtures, so the result is the union of their
    // boxes; the first box starts it because a b2AABB has no empty value.
    for (b2Fixture* f : e->fixtures) {
      const b2Shape* shape = f->GetShape();
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2AABB childBox;
        shape->ComputeAABB(&childBox, f->GetBody()->GetTransform(), child);
        if (first) {
          box = childBox;
          first = false;
        } else {
          box.Combine(childBox);
        }
      }
    }
    // Box2D rounds polygon outlines by a skin; take it off so a box's bounds are its size.
    Bounds2D b{FromB2(box.lowerBound), FromB2(box.upperBound)};
    // The first fixture speaks for the rest, since a collider builds one kind of shape. With
    // Box2D's default skin of 0.01, a box 1 wide reports 1.02 and comes back to 1.
    const b2Shape* shape = e->fixtures.front()->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
      b.min += Vector2(b2_polygonRadius, b2_polygonRadius);
      b.max -= Vector2(b2_polygonRadius, b2_polygonRadius);
    }
    return b;
  }
  // With no fixtures the result is a box of zero size at the offset point.
  Vector2 p = transform().TransformPoint(Vector3(offset_)).xy();
  return {p, p};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  ColliderEntry* e = EntryOf(*this, entry_);
  if (!e) return false;
  world().physics().impl().Prepare();
  for (b2Fixture* f : e->fixtures)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  ColliderEntry* a = EntryOf(*this, entry_);
  ColliderEntry* b = EntryOf(other, other.entry_);
  // A collider does not touch itself, and an unregistered one touches nothing.
  if (!a || !b || a == b) return false;
  world().physics().impl().Prepare();
  // Tests the geometry directly instead of reading Box2D's contact list, so it also answers for
  // pairs Box2D makes no contacts for, such as two static shapes. Child 0 is enough because
  // circles, polygons and edges have one child.
  for (b2Fixture* f : a->fixtures)
    for (b2Fixture* g : b->fixtures)
      if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(), g->GetBody()->GetTransform()))
        return true;
  return false;
}

void Collider2D::Fields(FieldVisitor& v) {
  v("offset", offset_);
  v("isTrigger", isTrigger_);
  v("friction", friction_);
  v("bounciness", bounciness_);
  v("density", density_);
}

void CircleCollider2D::SetRadius(float radius) {
  // Written as a negated comparison so that NaN is refused as well. The check precedes the
  // assignment, so a failed call leaves the old radius.
  if (!(radius > 0))
    throw std::invalid_argument("CircleCollider2D of \"" + sceneObject().Path() + "\": radius must be positive, got " +
                                std::to_string(radius));
  radius_ = radius;
  MarkShapeChanged();
}

void CircleCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("radius", radius_);
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (!(size.x > 0) || !(size.y > 0))
    throw std::invalid_argument("BoxCollider2D of \"" + sceneObject().Path() + "\": size must be positive, got " +
                                std::to_string(size.x) + " x " + std::to_string(size.y));
  size_ = size;
  MarkShapeChanged();
}

void BoxCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("size", size_);
}

// Any number of points is accepted here; an outline with too few usable corners is reported when
// the shape is built.
void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
  points_.assign(points.begin(), points.end());
  MarkShapeChanged();
}

std::size_t PolygonCollider2D::shapeCount() const {
  ColliderEntry* e = EntryOf(*this, entry_);
  if (!e) return 0;
  world().physics().impl().Prepare();
  // One fixture is made per convex piece, so the default square counts as 1.
  return e->fixtures.size();
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points_);
}

void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
  if (points.size() < 2)
    throw std::invalid_argument("EdgeCollider2D of \"" + sceneObject().Path() + "\": needs at least 2 points, got " +
                                std::to_string(points.size()));
  points_.assign(points.begin(), points.end());
  MarkShapeChanged();
}

void EdgeCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points_);
}

ENGINE_REGISTER_TYPE(Collider2D, "Engine.Collider2D");
ENGINE_REGISTER_TYPE(CircleCollider2D, "Engine.CircleCollider2D");
ENGINE_REGISTER_TYPE(BoxCollider2D, "Engine.BoxCollider2D");
ENGINE_REGISTER_TYPE(PolygonCollider2D, "Engine.PolygonCollider2D");
ENGINE_REGISTER_TYPE(EdgeCollider2D, "Engine.EdgeCollider2D");

}  // namespace engine
