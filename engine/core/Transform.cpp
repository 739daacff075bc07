#include "engine/core/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasRenderList.h"

namespace engine {
namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

float SafeDivide(float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; }

/// A rect transform tells the UI itself when it moves in the tree (its TreeChanged); a
/// plain one under a rect transform changes the UI's draw order all the same, so the
/// canvas render list is told here. Called before and after the move: the old parents,
/// then the new ones.
void NoteMoveInsideUi(const Transform& moved) {
  if (moved.sceneObject().hasRectTransform()) return;
  for (const Transform* p = moved.parent(); p; p = p->parent())
    if (p->sceneObject().hasRectTransform()) {
      CanvasRenderList::NoteTreeChange();
      return;
    }
}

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

Affine2D Transform::LocalMatrix(Vector3 p) const {
  double cs = 1, sn = 0;
  LocalTurn(cs, sn);
  return {
      cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y, p.x, p.y, localScale_.z, p.z};
}

void Transform::InvalidateWorld() {
  // A dirty transform's descendants are dirty already, so the walk stops there.
  if (worldDirty_) return;
  worldDirty_ = true;
  // No child was placed since the last visit: they are all dirty already.
  if (!childPlaced_) return;
  childPlaced_ = false;
  const SceneObject& self = sceneObject();
  for (std::size_t i = 0; i < self.childCount(); ++i) self.childAt(i).transform().InvalidateWorld();
}

const Affine2D& Transform::World() const {
  if (!worldDirty_) return world_;
  // A rect transform's local position depends on its parent's rectangle, so the parent
  // is placed first and hands its rectangle down.
  Affine2D parentWorld;
  const Rect* parentRect = nullptr;
  if (const Transform* p = parent()) {
    parentWorld = p->World();
    if (p->hasOwnRect_) parentRect = &p->ownRect_;
    p->childPlaced_ = true;  // this child is about to be clean: the parent's next change visits it
  }
  Vector3 position;
  hasOwnRect_ = LocalPositionWithin(parentRect, position, ownRect_);
  world_ = parentWorld * LocalMatrix(position);
  worldDirty_ = false;
  ++worldRecomputations_;
  return world_;
}

const Rect& Transform::PlacedOwnRect(bool& hasRect) const {
  World();
  hasRect = hasOwnRect_;
  return ownRect_;
}

Vector3 Transform::position() const { return World().Apply({0, 0, 0}); }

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
  SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return World().Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return World().Invert(world); }

Vector3 Transform::TransformVector(Vector3 local) const { return World().ApplyVector(local); }

bool Transform::GetOwnRectWorldCorners(Vector3 corners[4]) const {
  const Affine2D& m = World();
  if (!hasOwnRect_) return false;
  const Rect& r = ownRect_;
  corners[0] = m.Apply({r.x, r.y, 0});
  corners[1] = m.Apply({r.x, r.y + r.height, 0});
  corners[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
  corners[3] = m.Apply({r.x + r.width, r.y, 0});
  return true;
}

void Transform::TransformPoints(std::span<Vector3> points) const {
  const Affine2D& m = World();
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
  TreeChanged();
  NoteMoveInsideUi(*this);
  self.world().Reparent(self, target, static_cast<std::size_t>(-1));
  TreeChanged();
  NoteMoveInsideUi(*this);
  // The world placement hangs on the parent's, whatever the local state.
  InvalidateWorld();
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
    SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)});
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
  TreeChanged();
  self.world().Reparent(self, self.parent_, index);
  TreeChanged();
  NoteMoveInsideUi(*this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::Fields(FieldVisitor& v) {
  v("localPosition", localPosition_);
  v("localRotation", localRotation_);
  v("localScale", localScale_);
  // Loading writes the fields directly, past the setters.
  InvalidateWorld();
}

ENGINE_REGISTER_TYPE(Transform, "Engine.Transform");

}  // namespace engine
