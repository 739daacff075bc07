/*
 * Turns each bone's local pose into a world transform and converts points between the two spaces.
 * A bone starts in its setup pose; UpdateWorldTransform then combines the applied rotation, scale
 * and position with the parent's finished transform, so parents must be updated first. The point
 * conversions and worldRotationX read the stored result and reflect the last update, not later
 * pose changes.
 */
#include "engine/skeleton/Bone.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {
namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}  // namespace

static_assert(sizeof(Bone) % 64 == 0, "a bone fills whole cache lines (see linePad_)");

void BoneData::Fields(FieldVisitor& v) {
  v("name", name);
  v("parent", parent);
  v("x", x);
  v("y", y);
  v("rotation", rotation);
  v("scaleX", scaleX);
  v("scaleY", scaleY);
  v("length", length);
}

// The NaN makes the first update compute the cosine and sine. The parent offset is read from
// `data` before the move, as members initialise in declaration order: bone 5 with parent 2 stores
// -3.
Bone::Bone(Token, BoneData data, std::shared_ptr<Bone> parent)
    : trigRotation_(std::numeric_limits<float>::quiet_NaN()),
      cos_(trigRotation_),
      sin_(trigRotation_),
      parentOffset_(parent ? data.parentIndex - data.index : 0),
      data_(std::move(data)),
      parent_(parent) {
  SetToSetupPose();
}

void Bone::SetToSetupPose() {
  x = data_.x;
  y = data_.y;
  rotation = data_.rotation;
  scaleX = data_.scaleX;
  scaleY = data_.scaleY;
  // Reset as well because the world transform is computed from this, not from `rotation`.
  appliedRotation_ = rotation;
}

void Bone::UpdateWorldTransform(float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY) {
  UpdateWorldTransform(ParentInBlock(), skeletonX, skeletonY, skeletonScaleX, skeletonScaleY);
}

void Bone::UpdateWorldTransform(const Bone* p, float skeletonX, float skeletonY, float skeletonScaleX,
                                float skeletonScaleY) {
  // Most bones keep their rotation from frame to frame: the trigonometry is redone only
  // when it changed (compared bit for bit, so -0 and NaN are told apart as before).
  if (std::bit_cast<uint32_t>(appliedRotation_) != std::bit_cast<uint32_t>(trigRotation_)) {
    const float r = appliedRotation_ / kDegrees;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    trigRotation_ = appliedRotation_;
  }
  // The columns are the bone's scaled axes: at 90 degrees with scaleX 2 and scaleY 1, la and ld
  // are about 0, lc is 2 and lb is -1.
  const float la = cos_ * scaleX, lb = -sin_ * scaleY;
  const float lc = sin_ * scaleX, ld = cos_ * scaleY;
  // The skeleton's position and scale enter at the root only; children inherit them through the
  // parent's matrix, and applying them again would double them.
  if (p) {
    worldX_ = p->a_ * x + p->b_ * y + p->worldX_;
    worldY_ = p->c_ * x + p->d_ * y + p->worldY_;
    a_ = p->a_ * la + p->b_ * lc;
    b_ = p->a_ * lb + p->b_ * ld;
    c_ = p->c_ * la + p->d_ * lc;
    d_ = p->c_ * lb + p->d_ * ld;
    return;
  }
  worldX_ = x * skeletonScaleX + skeletonX;
  worldY_ = y * skeletonScaleY + skeletonY;
  // Scaling whole rows acts after the bone's rotation, so a skeletonScaleX of -1 mirrors the
  // finished pose.
  a_ = la * skeletonScaleX;
  b_ = lb * skeletonScaleX;
  c_ = lc * skeletonScaleY;
  d_ = ld * skeletonScaleY;
}

float Bone::worldRotationX() const { return std::atan2(c_, a_) * kDegrees; }

Vector2 Bone::WorldToLocal(Vector2 world) const {
  const float det = a_ * d_ - b_ * c_;
  // A bone scaled to nothing along an axis has no inverse; a default vector is returned instead of
  // dividing by almost zero.
  if (std::fabs(det) < 1e-12f) return {};
  const float dx = world.x - worldX_, dy = world.y - worldY_;
  return {(dx * d_ - dy * b_) / det, (dy * a_ - dx * c_) / det};
}

Vector2 Bone::LocalToWorld(Vector2 local) const {
  return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
}

}  // namespace engine
