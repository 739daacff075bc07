/*
 * Overwrites one bone's local x and y with a chosen point whenever the skeleton raises its local
 * update. OnStart finds the bone first and subscribes only on success, so a failed lookup leaves
 * Match without a caller.
 */
#include "services/animation/SkeletonIKMatcher.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void SkeletonIKMatcher::OnStart() {
  engine::SkeletonAnimation* animation = skeleton.Get();
  if (!animation || !animation->skeleton()) {
    engine::Log::Error("SkeletonIKMatcher on \"" + sceneObject().Path() + "\": no skeleton");
    return;
  }
  bone = animation->skeleton()->FindBone(ikBone);
  if (!bone) {
    engine::Log::Error("SkeletonIKMatcher on \"" + sceneObject().Path() + "\": the skeleton has no bone \"" + ikBone +
                       "\"");
    return;
  }
  updateLocal_ = animation->UpdateLocal.Subscribe([this](engine::SkeletonComponent&) { Match(); });
}

void SkeletonIKMatcher::Match() {
  if (!bone) return;
  const engine::Vector3 point = target ? target->position() : fixedPosition;
  const engine::Vector3 local = transform().InverseTransformPoint(point);
  // Only x and y are written. With this object at (2, 1), unrotated and unscaled, the point (5, 3)
  // puts the bone at (3, 2).
  bone->x = local.x;
  bone->y = local.y;
}

void SkeletonIKMatcher::OnDestroy() { updateLocal_.Unsubscribe(); }

void SkeletonIKMatcher::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("skeleton", skeleton);
  v("ikBone", ikBone);
  v("target", target);
  v("fixedPosition", fixedPosition);
}

ENGINE_REGISTER_TYPE(SkeletonIKMatcher, "Zorvo.SkeletonIKMatcher");

}  // namespace Zorvo
