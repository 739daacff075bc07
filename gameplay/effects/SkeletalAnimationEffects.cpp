/*
 * Plays skeleton animations and turns the animation state's completion events into the effect's
 * end report. A subclass's Play stores its choice in lastPlayedSequence, then calls the base Play,
 * which reads it back through the virtual getters, subscribes and starts the animation.
 * Completions return through the virtual OnAnimationComplete, where the subclass filters them
 * before the base ends the subscription and reports. The choice must therefore be stored before
 * the base Play runs.
 */
#include "gameplay/effects/SkeletalAnimationEffects.h"

#include <cmath>
#include <span>
#include <string>

#include "base/collections/CollectionErrors.h"
#include "base/random/RandomUtils.h"
#include "core/analytics/BI.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/ComponentUtils.h"

ENGINE_REGISTER_TYPE(Zorvo::SkeletalAnimationEffectBase, "Zorvo.SkeletalAnimationEffectBase");
ENGINE_REGISTER_TYPE(Zorvo::SkeletalAnimationEffect, "Zorvo.SkeletalAnimationEffect");
ENGINE_REGISTER_TYPE(Zorvo::LoopingSkeletalAnimationEffect, "Zorvo.LoopingSkeletalAnimationEffect");

namespace Zorvo {

// ---- SkeletalAnimationEffectBase ----

void SkeletalAnimationEffectBase::OnCreate() {
  ComponentUtils::InitReferenceToComponentInParent<SkeletonAnimationPlayer>(*this, animationPlayer);
  if (animationPlayer)
    skeletonAnimation = animationPlayer->skeletonAnimation;
  else
    skeletonAnimation.reset();
}

void SkeletalAnimationEffectBase::Play() {
  if (!skeletonAnimation || !skeletonAnimation->HasSkeleton()) {
    ReportMissingSkeleton("Null skeleton animation");
    return;
  }
  std::shared_ptr<engine::AnimationState> state = skeletonAnimation->AnimationState();
  if (!state) {
    ReportMissingSkeleton("Null skeleton animation state");
    return;
  }
  // Replacing the subscription ends the earlier one, so the handler is on the state once.
  completeSubscription_.Unsubscribe();
  completeSubscription_ = state->AnimationComplete.Subscribe([this](engine::TrackEntry& e) { OnAnimationComplete(e); });
  if (changeSkin) animationPlayer->SetSkin(skin, true, false);
  animationPlayer->SetAnimation(LastPlayedSequence(), PlayLooped(), TrackNumber());
}

void SkeletalAnimationEffectBase::ReportMissingSkeleton(const char* error) {
  const std::string playerName = animationPlayer ? animationPlayer->sceneObject().name() : std::string();
  BI::Record data = BI::GetDataObject();
  data->Set("error", engine::Json(error));
  data->Set("item", engine::Json(sceneObject().name() + " " + playerName + " " + LastPlayedSequence()));
  BI::Event("ERRORSkeletalEffect", data);
  // The end is reported on failure too, so whoever waits for this effect is not left waiting.
  NotifyEffectOver();
}

void SkeletalAnimationEffectBase::OnAnimationComplete(engine::TrackEntry&) {
  // Ended before the notice, because a listener may play this effect again at once; unsubscribing
  // afterwards would drop the new play's subscription.
  completeSubscription_.Unsubscribe();
  NotifyEffectOver();
}

void SkeletalAnimationEffectBase::Fields(engine::FieldVisitor& v) {
  NotifyingEffect::Fields(v);
  v("animationPlayer", animationPlayer);
  v("changeSkin", changeSkin);
  v("skin", skin);
}

// ---- SkeletalAnimationEffect ----

void SkeletalAnimationEffect::Play() {
  if (playRandom) {
    lastPlayedSequence = RandomUtils::ChooseRandom(std::span<const std::string>(sequenceNames), 0);
  } else {
    const int count = static_cast<int>(sequenceNames.size());
    // nextSequenceIndex is a stored field, so it may not fit the list. With no names, 0 >= 0
    // throws here, before the modulo below could divide by zero.
    if (nextSequenceIndex < 0 || nextSequenceIndex >= count)
      throw IndexOutOfRangeError("SkeletalAnimationEffect on \"" + sceneObject().Path() + "\": sequence index " +
                                 std::to_string(nextSequenceIndex) + " of " + std::to_string(count) + " names");
    lastPlayedSequence = sequenceNames[static_cast<std::size_t>(nextSequenceIndex)];
    // With 3 names the turns go 0, 1, 2, 0. The index moves on before the base Play, so a play
    // that finds no skeleton still uses up its turn.
    nextSequenceIndex = (nextSequenceIndex + 1) % count;
  }
  SkeletalAnimationEffectBase::Play();
}

void SkeletalAnimationEffect::OnAnimationComplete(engine::TrackEntry& entry) {
  // A completion of some other animation on the same state is ignored, which keeps the
  // subscription until this effect's own animation finishes.
  if (entry.animation().name() == lastPlayedSequence) SkeletalAnimationEffectBase::OnAnimationComplete(entry);
}

void SkeletalAnimationEffect::Fields(engine::FieldVisitor& v) {
  SkeletalAnimationEffectBase::Fields(v);
  v("playRandom", playRandom);
  v("sequenceNames", sequenceNames);
  v("trackNumber", trackNumber);
  v("nextSequenceIndex", nextSequenceIndex);
  v("lastPlayedSequence", lastPlayedSequence);
}

// ---- LoopingSkeletalAnimationEffect ----

void LoopingSkeletalAnimationEffect::Play() {
  lastPlayedSequence = RandomUtils::ChooseRandom(std::span<const LoopingSequence>(sequences), 0);
  SkeletalAnimationEffectBase::Play();
}

void LoopingSkeletalAnimationEffect::OnAnimationComplete(engine::TrackEntry& entry) {
  if (entry.animation().name() != lastPlayedSequence.sequence || lastPlayedSequence.timesToLoop == 0) return;
  // trackTime runs on across loops: at 6.1 with a duration of 2, floor(3.05) gives 3 whole loops,
  // which ends a sequence with timesToLoop 3. At 4.1 it gives 2, and listening goes on.
  const float loops = std::floor(entry.trackTime / entry.animation().duration());
  if (loops >= static_cast<float>(lastPlayedSequence.timesToLoop))
    SkeletalAnimationEffectBase::OnAnimationComplete(entry);
}

void LoopingSkeletalAnimationEffect::Fields(engine::FieldVisitor& v) {
  SkeletalAnimationEffectBase::Fields(v);
  v("sequences", sequences);
  v("trackNumber", trackNumber);
  v("lastPlayedSequence", lastPlayedSequence);
}

}  // namespace Zorvo
