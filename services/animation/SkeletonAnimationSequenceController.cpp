/*
 * Plays a list of configured skeletal animations through a player, with the base class deciding
 * when to play which index. The current position is not stored but worked out from the name the
 * player recorded on track 0.
 */
#include "services/animation/SkeletonAnimationSequenceController.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

int SkeletonAnimationSequenceController::CurrentAnimationIndex() {
  SkeletonAnimationPlayer* player = animatorComponent.Get();
  if (!player) return -1;
  const auto current = player->GetCurrentAnimation(0);
  // Duplicate names give the first index: for "a", "b", "a" the third entry reports 0. When
  // nothing is recorded, no name matches and the result is -1.
  for (std::size_t i = 0; i < animationsSequence.size(); ++i)
    if (current == animationsSequence[i].name) return static_cast<int>(i);
  return -1;
}

void SkeletonAnimationSequenceController::OnCreate() {
  // The first play waits for the start, when the other components of the object exist.
  playOnEnable = false;
  playOnStart = true;
}

void SkeletonAnimationSequenceController::OnStart() {
  // Set before the base start runs, so from here on enabling may play too.
  playOnEnable = true;
  AnimationSequenceControllerBase::OnStart();
}

void SkeletonAnimationSequenceController::_Play(int sequenceIndex) {
  SkeletonAnimationPlayer* player = animatorComponent.Get();
  if (!player) {
    engine::Log::Error("SkeletonAnimationSequenceController on \"" + sceneObject().Path() +
                       "\": no skeleton animation player to play on");
    return;
  }
  // at() throws std::out_of_range for an index past the end, and for a negative one, which the
  // cast turns into a huge value.
  const auto& config = animationsSequence.at(static_cast<std::size_t>(sequenceIndex));
  player->SetAnimation(config.name, config.loop, config.track);
}

void SkeletonAnimationSequenceController::Fields(engine::FieldVisitor& v) {
  AnimationSequenceControllerBase::Fields(v);
  v("animatorComponent", animatorComponent);
  v("animationsSequence", animationsSequence);
}

ENGINE_REGISTER_TYPE(SkeletonAnimationSequenceController, "Zorvo.SkeletonAnimationSequenceController");

}  // namespace Zorvo
