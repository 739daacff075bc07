/*
 * Plays a short skeletal effect through the player on the same object, driven by the completion
 * events of the animation state. PlayAt subscribes, places the object, starts the first animation
 * and activates the object; OnComplete then either starts the follow-up animation or hides the
 * object.
 */
#include "services/animation/SkeletonAnimationEffect.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void SkeletonAnimationEffect::OnCreate() { animationPlayer = GetComponent<SkeletonAnimationPlayer>(); }

void SkeletonAnimationEffect::PlayAt(engine::Vector2 position) {
  // A pooled effect may be played before its object was ever active (not yet created).
  if (!animationPlayer) animationPlayer = GetComponent<SkeletonAnimationPlayer>();
  SkeletonAnimationPlayer* player = animationPlayer.Get();
  if (!player) {
    engine::Log::Error("SkeletonAnimationEffect on \"" + sceneObject().Path() + "\": no skeleton animation player");
    return;
  }
  // Assigning a new subscription ends the earlier one, so the handler is never there twice.
  if (auto state = player->skeletonAnimation.AnimationState())
    completeSubscription_ = state->AnimationComplete.Subscribe([this](engine::TrackEntry& e) { OnComplete(e); });
  // Position and animation are set while the object may still be inactive, so it appears already
  // in place.
  transform().SetPosition({position.x, position.y, 0});
  player->SetAnimation(startSequence, loop && sequence.empty(), 0);
  sceneObject().SetActive(true);
}

void SkeletonAnimationEffect::OnComplete(engine::TrackEntry& entry) {
  if (entry.trackTime > entry.trackEnd) return;
  // The name tells the two stages apart: with start "in" and sequence "idle", completing "in"
  // starts "idle", and completing "idle" falls through to the hide check.
  if (!sequence.empty() && entry.animation().name() != sequence) {
    if (SkeletonAnimationPlayer* player = animationPlayer.Get()) player->SetAnimation(sequence, loop, 0);
  } else if (hideWhenDone) {
    sceneObject().SetActive(false);
  }
}

void SkeletonAnimationEffect::OnDestroy() { completeSubscription_.Unsubscribe(); }

void SkeletonAnimationEffect::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("startSequence", startSequence);
  v("sequence", sequence);
  v("loop", loop);
  v("hideWhenDone", hideWhenDone);
}

ENGINE_REGISTER_TYPE(SkeletonAnimationEffect, "Zorvo.SkeletonAnimationEffect");

}  // namespace Zorvo
