/*
 * Places the object on a bone at each late update or direct call of Follow. The bone is found by
 * name in the built skeleton and cached; its skeleton-space position then passes through the
 * skeleton object's transform into the world.
 */
#include "engine/skeleton/BoneFollower.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

void BoneFollower::OnLateUpdate() { Follow(); }

void BoneFollower::Follow() {
  SkeletonAnimation* animation = skeleton.Get();
  // The conditional yields a temporary shared_ptr whose life this reference extends, so the
  // skeleton stays alive during the call.
  const std::shared_ptr<Skeleton>& built = animation ? animation->skeleton() : nullptr;
  if (!built) {
    if (!reported_) Log::Error("BoneFollower on \"" + sceneObject().Path() + "\": no skeleton to follow");
    reported_ = true;
    return;
  }
  // A rebuilt skeleton has new bones: look the bone up again.
  if (!bone_ || skeletonOfBone_.lock() != built) {
    bone_ = built->FindBone(boneName);
    skeletonOfBone_ = built;
    if (!bone_) {
      if (!reported_)
        Log::Error("BoneFollower on \"" + sceneObject().Path() + "\": the skeleton has no bone \"" + boneName + "\"");
      reported_ = true;
      return;
    }
  }
  const Transform& frame = animation->transform();
  transform().SetPosition(frame.TransformPoint({bone_->worldX(), bone_->worldY(), 0}));
  if (followRotation) {
    // The bone's x axis in skeleton space, carried into the world by the skeleton's object.
    const Vector3 origin = frame.TransformPoint({bone_->worldX(), bone_->worldY(), 0});
    // Subtracting two transformed points drops the object's translation but keeps its rotation and
    // scale. Under an identity transform, a = 0 and c = 1 give 90 degrees.
    const Vector3 tip = frame.TransformPoint({bone_->worldX() + bone_->a(), bone_->worldY() + bone_->c(), 0});
    transform().SetRotation(std::atan2(tip.y - origin.y, tip.x - origin.x) * 180.0f / 3.14159265358979f);
  }
}

void BoneFollower::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("skeleton", skeleton);
  v("boneName", boneName);
  v("followRotation", followRotation);
}

ENGINE_REGISTER_TYPE(BoneFollower, "Engine.BoneFollower");

}  // namespace engine
