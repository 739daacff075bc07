#include "engine/core/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

/// A 2D affine map with a z offset and z scale: world = M * local.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

  static Affine Local(const Transform& t) { return Local(t, t.localPosition()); }
  static Affine Local(const Transform& t, Vector3 p) {
    Vector3 s = t.localScale();
    double cs = 1, sn = 0;
    t.LocalTurn(cs, sn);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, s.z, p.z};
  }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, sz * o.sz,         sz * o.tz + tz};
  }
  Vector3 Apply(Vector3 p) const {
    return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty),
            static_cast<float>(sz * p.z + tz)};
  }
  Vector3 ApplyVector(Vector3 v) const {
    return {static_cast<float>(a * v.x + c * v.y), static_cast<float>(b * v.x + d * v.y), static_cast<float>(sz * v.z)};
  }
  Vector3 Invert(Vector3 p) const {
    double det = a * d - b * c;
    if (std::abs(det) < 1e-12 || std::abs(sz) < 1e-12) return p;  // a zero scale collapses the space
    double x = p.x - tx, y = p.y - ty;
    return {static_cast<float>((d * x - c * y) / det), static_cast<float>((-b * x + a * y) / det),
            static_cast<float>((p.z - tz) / sz)};
  }
};

/// The product of the local matrices from the root down. A rect transform's local
/// position depends on its parent's rectangle, which depends on the grandparent's, so the
/// walk goes down the chain once, handing each rectangle to the child, instead of letting
/// every level measure its ancestors again. `ownRect`, when given, receives the
/// transform's own rectangle (true when it has one).
Affine WorldMatrix(const Transform& t, Rect* ownRect = nullptr, bool* hasOwnRect = nullptr) {
  constexpr std::size_t kOnStack = 32;
  const Transform* onStack[kOnStack];
  std::vector<const Transform*> deep;  // chains deeper than kOnStack, which no scene of ours builds
  std::size_t depth = 0;
  for (const Transform* p = &t; p; p = p->parent()) {
    if (depth == kOnStack) deep.assign(onStack, onStack + kOnStack);
    if (depth >= kOnStack)
      deep.push_back(p);
    else
      onStack[depth] = p;
    ++depth;
  }
  const Transform* const* chain = depth > kOnStack ? deep.data() : onStack;
  Affine m;
  Rect rects[2];
  const Rect* parentRect = nullptr;
  for (std::size_t i = depth; i-- > 0;) {
    Rect& own = rects[i % 2];
    Vector3 position;
    const bool hasRect = chain[i]->LocalPositionWithin(parentRect, position, own);
    m = m * Affine::Local(*chain[i], position);
    parentRect = hasRect ? &own : nullptr;
  }
  if (ownRect) {
    *hasOwnRect = parentRect != nullptr;
    if (parentRect) *ownRect = *parentRect;
  }
  return m;
}

float SafeDivide(float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; }

}  // namespace

void Transform::LocalTurn(double& cosine, double& sine) const {
  // Compared bit for bit, so a rotation of -0 or a NaN is never mistaken for the cached one.
  if (std::bit_cast<uint32_t>(localRotation_) != std::bit_cast<uint32_t>(turnRotation_)) {
    const double r = localRotation_ * kDegToRad;
    turnCosine_ = std::cos(r);
    turnSine_ = std::sin(r);
    turnRotation_ = localRotation_;
  }
  cosine = turnCosine_;
  sine = turnSine_;
}

Transform* Transform::parent() const {
  SceneObject* p = sceneObject().parent_;
  return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const { return sceneObject().childCount(); }

Transform& Transform::GetChild(std::size_t index) const {
  if (index >= childCount())
    throw std::out_of_range("Transform::GetChild: index " + std::to_string(index) + " is out of range (count " +
                            std::to_string(childCount()) + ")");
  return sceneObject().childAt(index).transform();
}

Transform& Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform&>(*t);
}

Vector3 Transform::position() const { return WorldMatrix(*this).Apply({0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
  return r;
}

void Transform::SetRotation(float degrees) {
  Transform* p = parent();
  localRotation_ = p ? degrees - p->rotation() : degrees;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldMatrix(*this).Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldMatrix(*this).Invert(world); }

Vector3 Transform::TransformVector(Vector3 local) const { return WorldMatrix(*this).ApplyVector(local); }

bool Transform::GetOwnRectWorldCorners(Vector3 corners[4]) const {
  Rect r;
  bool hasRect = false;
  const Affine m = WorldMatrix(*this, &r, &hasRect);
  if (!hasRect) return false;
  corners[0] = m.Apply({r.x, r.y, 0});
  corners[1] = m.Apply({r.x, r.y + r.height, 0});
  corners[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
  corners[3] = m.Apply({r.x + r.width, r.y, 0});
  return true;
}

void Transform::TransformPoints(std::span<Vector3> points) const {
  const Affine m = WorldMatrix(*this);
  for (Vector3& p : points) p = m.Apply(p);
}

Vector2 Transform::right() const {
  double r = rotation() * kDegToRad;
  return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}

Vector2 Transform::up() const {
  double r = rotation() * kDegToRad;
  return {static_cast<float>(-std::sin(r)), static_cast<float>(std::cos(r))};
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  SceneObject& self = sceneObject();
  Vector3 worldPosition = position();
  float worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  SceneObject* target = newParent ? &newParent->sceneObject() : nullptr;
  self.world().Reparent(self, target, static_cast<std::size_t>(-1));
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
  }
}

std::size_t Transform::GetSiblingIndex() const {
  const SceneObject& self = sceneObject();
  if (!self.parent_) {
    auto roots = self.world().Roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (roots[i].Get() == &self) return i;
    return 0;
  }
  for (std::size_t i = 0; i < self.parent_->children_.size(); ++i)
    if (self.parent_->children_[i].get() == &self) return i;
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  SceneObject& self = sceneObject();
  self.world().Reparent(self, self.parent_, index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::Fields(FieldVisitor& v) {
  v("localPosition", localPosition_);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
}

ENGINE_REGISTER_TYPE(Transform, "Engine.Transform");

}  // namespace engine
