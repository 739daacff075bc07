/*
 * Supplies the animator side of a sequence: the state names are hashed once in OnCreate, and both
 * finding the current state and playing one work on those hashes. The base class's Play chooses
 * and clamps the index before it calls _Play here. Position i must mean the same state in the name
 * list and the hash list.
 */
#include "services/animation/AnimationSequenceController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void AnimationSequenceController::OnCreate() {
  animationsSequenceHashes.clear();
  for (const std::string& name : animationsSequence)
    animationsSequenceHashes.push_back(engine::Animator::StringToHash(name));
}

int AnimationSequenceController::CurrentAnimationIndex() {
  engine::Animator* animator = animatorComponent.Get();
  if (!animator) return -1;
  const int32_t current = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
  // A state listed twice is reported at its first position. With "a", "b", "a", playing the third
  // entry gives 0, so PlayNext goes to "b".
  auto found = std::find(animationsSequenceHashes.begin(), animationsSequenceHashes.end(), current);
  return found == animationsSequenceHashes.end() ? -1 : static_cast<int>(found - animationsSequenceHashes.begin());
}

void AnimationSequenceController::_Play(int sequenceIndex) {
  engine::Animator* animator = animatorComponent.Get();
  if (!animator) {
    engine::Log::Error("AnimationSequenceController on \"" + sceneObject().Path() + "\": no animator to play on");
    return;
  }
  // The index was clamped to the number of names, not of hashes. If names were added after
  // OnCreate, at() throws std::out_of_range instead of reading past the end.
  animator->Play(animationsSequenceHashes.at(static_cast<std::size_t>(sequenceIndex)));
}

void AnimationSequenceController::Fields(engine::FieldVisitor& v) {
  AnimationSequenceControllerBase::Fields(v);
  v("animatorComponent", animatorComponent);
  v("animationsSequence", animationsSequence);
}

ENGINE_REGISTER_TYPE(AnimationSequenceController, "Zorvo.AnimationSequenceController");

}  // namespace Zorvo
