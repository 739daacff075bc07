#include "engine/skeleton/IkConstraint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kEpsilon = 1e-6f;

/// A bone's parent frame in skeleton space: the parent's world transform, or for the root
/// the skeleton's position and scale.
struct Frame {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
  float det() const { return a * d - b * c; }
  /// A skeleton-space point in this frame's coordinates (the frame must be invertible).
  void ToLocal(float wx, float wy, float& lx, float& ly) const {
    const float inverse = 1 / det();
    const float dx = wx - x, dy = wy - y;
    lx = (dx * d - dy * b) * inverse;
    ly = (dy * a - dx * c) * inverse;
  }
};

/// `p` is the bone's parent, or null for the root.
Frame ParentFrame(const Bone* p, float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY) {
  if (p) return {p->a(), p->b(), p->c(), p->d(), p->worldX(), p->worldY()};
  return {skeletonScaleX, 0, 0, skeletonScaleY, skeletonX, skeletonY};
}

/// `from` turned toward `to` (degrees) by `alpha` of the shorter way round.
float Blend(float from, float to, float alpha) { return from + std::remainder(to - from, 360.0f) * alpha; }

}  // namespace

void IkConstraintData::Fields(FieldVisitor& v) {
  v("name", name);
  v("order", order);
  v("bones", bones);
  v("target", target);
  v("mix", mix);
  v("bendPositive", bendPositive);
}

IkConstraint::IkConstraint(IkConstraintData data, std::vector<std::shared_ptr<Bone>> bones,
                           std::shared_ptr<Bone> target)
    : bones_(std::move(bones)), target_(std::move(target)), data_(std::move(data)) {
  SetToSetupPose();
}

void IkConstraint::SetToSetupPose() {
  mix = data_.mix;
  bendPositive = data_.bendPositive;
}

void IkConstraint::Apply(float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY) {
  if (!(mix > 0) || !target_) return;
  const float tx = target_->worldX(), ty = target_->worldY();
  const float alpha = std::min(mix, 1.0f);
  if (bones_.size() == 1)
    Apply(*bones_[0], tx, ty, alpha, skeletonX, skeletonY, skeletonScaleX, skeletonScaleY);
  else if (bones_.size() == 2)
    Apply(*bones_[0], *bones_[1], tx, ty, bendPositive, alpha, skeletonX, skeletonY, skeletonScaleX, skeletonScaleY);
}

void IkConstraint::Apply(Bone& bone, float targetX, float targetY, float alpha, float skeletonX, float skeletonY,
                         float skeletonScaleX, float skeletonScaleY) {
  const Frame parent = ParentFrame(bone.ParentInBlock(), skeletonX, skeletonY, skeletonScaleX, skeletonScaleY);
  if (std::fabs(parent.det()) < kEpsilon * kEpsilon) return;
  float lx = 0, ly = 0;
  parent.ToLocal(targetX, targetY, lx, ly);
  const float dx = lx - bone.x, dy = ly - bone.y;
  if (std::fabs(dx) < kEpsilon && std::fabs(dy) < kEpsilon) return;  // on the bone's origin: no direction
  // The parent's transform maps the local direction to the world one, so the bone's x
  // axis points at the target when it points along (dx, dy) in the parent's space.
  float solved = std::atan2(dy, dx) * kDegrees;
  if (bone.scaleX < 0) solved += 180;
  bone.appliedRotation_ = Blend(bone.rotation, solved, alpha);
  bone.UpdateWorldTransform(skeletonX, skeletonY, skeletonScaleX, skeletonScaleY);
}

void IkConstraint::Apply(Bone& parent, Bone& child, float targetX, float targetY, bool bendPositive, float alpha,
                         float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY) {
  // Solved in the frame of the parent bone's parent, where the parent's own position,
  // rotation and scale are given.
  const Frame frame = ParentFrame(parent.ParentInBlock(), skeletonX, skeletonY, skeletonScaleX, skeletonScaleY);
  const float sx = parent.scaleX, sy = parent.scaleY;
  if (std::fabs(frame.det()) < kEpsilon * kEpsilon || std::fabs(sx) < kEpsilon || std::fabs(sy) < kEpsilon) return;
  float lx = 0, ly = 0;
  frame.ToLocal(targetX, targetY, lx, ly);
  const float dx = lx - parent.x, dy = ly - parent.y;
  const float reach = std::hypot(dx, dy);
  if (reach < kEpsilon) return;  // on the parent's origin: no direction
  // The child's origin as the parent's scale places it, and the two lengths of the chain.
  // With a parent scaled unevenly the child's length is taken at the mean scale, so the
  // tip then points through the target but may fall a little short of it or past it.
  const float ox = child.x * sx, oy = child.y * sy;
  const float l1 = std::hypot(ox, oy);
  const float l2 = std::fabs(child.data().length * child.scaleX) * std::sqrt(std::fabs(sx * sy));
  // The angle at the parent between the target and the elbow (law of cosines); 0 when
  // the target is out of reach, so the chain lies straight toward it.
  float theta = 0;
  if (l1 > kEpsilon) {
    const float cosine = (l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach);
    theta = std::acos(std::clamp(cosine, -1.0f, 1.0f));
  }
  const float toTarget = std::atan2(dy, dx);
  const float elbowAngle = bendPositive ? toTarget - theta : toTarget + theta;
  const float r1 = l1 > kEpsilon ? elbowAngle - std::atan2(oy, ox) : parent.rotation / kDegrees;
  const float ex = l1 * std::cos(elbowAngle), ey = l1 * std::sin(elbowAngle);
  // The way from the elbow to the target, in the parent's own axes (unrotated, unscaled).
  const float fx = dx - (l1 > kEpsilon ? ex : ox), fy = dy - (l1 > kEpsilon ? ey : oy);
  const float cosR = std::cos(-r1), sinR = std::sin(-r1);
  const float wx = (cosR * fx - sinR * fy) / sx, wy = (sinR * fx + cosR * fy) / sy;
  float r2 = child.rotation;
  if (std::fabs(wx) > kEpsilon || std::fabs(wy) > kEpsilon) {
    r2 = std::atan2(wy, wx) * kDegrees;
    if (child.scaleX < 0) r2 += 180;
  }
  parent.appliedRotation_ = Blend(parent.rotation, r1 * kDegrees, alpha);
  parent.UpdateWorldTransform(skeletonX, skeletonY, skeletonScaleX, skeletonScaleY);
  child.appliedRotation_ = Blend(child.rotation, r2, alpha);
  child.UpdateWorldTransform(skeletonX, skeletonY, skeletonScaleX, skeletonScaleY);
}

}  // namespace engine
