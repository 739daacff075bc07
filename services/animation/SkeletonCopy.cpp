/*
 * Builds a second skeleton under this object and replays on it what the source skeleton starts.
 * OnCreate makes the copy and the lookup of alternatives, and OnEnable depends on both. Enabling
 * subscribes to the source, aligns skin, pose and flips, then catches up with track 0. Later
 * starts arrive through OnSourceStart, and both paths end in Mirror.
 */
#include "services/animation/SkeletonCopy.h"

#include "base/random/RandomUtils.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/ComponentUtils.h"

namespace Zorvo {

void SkeletonCopy::OnCreate() {
  engine::SkeletonAnimation* source = sourceSkeleton.Get();
  if (!source) {
    engine::Log::Error("SkeletonCopy on \"" + sceneObject().Path() + "\": no source skeleton to copy");
    return;
  }
  // A copy placed inside its own source would copy itself again without end.
  if (ComponentUtils::IsChildOf(*this, engine::Ref<engine::Transform>(&source->transform()))) {
    engine::Log::Error("SkeletonCopy on \"" + sceneObject().Path() + "\": it must not sit on or under its source \"" +
                       source->sceneObject().Path() + "\"");
    return;
  }
  source->Initialize(false);
  skeletonAnimation = ComponentUtils::Duplicate<engine::SkeletonAnimation>(*source, &transform(), true);
  skeletonAnimation->Initialize(false);
  // A source at order 5 with an offset of -1 puts the copy at 4. The order is taken once, so later
  // changes on the source are not followed here.
  skeletonAnimation->sortingOrder = source->sortingOrder + sortingOrderOffset;
  animationMappings.clear();
  for (const AnimationMapping& mapping : _animationMappings)
    animationMappings[mapping.sourceAnimation] = mapping.alternateAnimations;
}

void SkeletonCopy::OnEnable() {
  engine::SkeletonAnimation* source = sourceSkeleton.Get();
  engine::SkeletonAnimation* copy = skeletonAnimation.Get();
  // When OnCreate gave up there is no copy, so enabling does nothing and no subscription is made.
  if (!source || !copy || !source->valid() || !copy->valid()) return;
  sourceStart_ = source->state()->AnimationStart.Subscribe([this](engine::TrackEntry& e) { OnSourceStart(e); });
  MatchSkin();
  engine::Skeleton& mirrored = *copy->skeleton();
  mirrored.SetToSetupPose();
  // The inequality acts as an exclusive or: the copy takes the source's flip, inverted when the
  // draw is true. A flipped source with a true draw gives an unflipped copy. The flip is fixed
  // until the next enabling.
  mirrored.SetFlipX(RandomUtils::RandBool(chanceToFlipX) != source->skeleton()->flipX());
  mirrored.SetFlipY(RandomUtils::RandBool(chanceToFlipY) != source->skeleton()->flipY());
  // An animation already running sent its start notice before the subscription, so it is mirrored
  // by hand. Only track 0 is caught up; other tracks follow from their next start.
  if (auto current = source->state()->GetCurrent(0)) Mirror(*current);
}

void SkeletonCopy::OnDisable() { sourceStart_.Unsubscribe(); }

bool SkeletonCopy::MatchSkin() {
  auto& from = sourceSkeleton->skeleton()->skin();
  engine::Skeleton& to = *skeletonAnimation->skeleton();
  if (to.skin() == from) return false;
  to.SetSkin(from);
  return true;
}

void SkeletonCopy::OnSourceStart(engine::TrackEntry& entry) {
  if (!sourceSkeleton || !skeletonAnimation || !skeletonAnimation->valid()) return;
  // The pose is reset only after a change of skin, so an ordinary change of animation leaves it
  // alone.
  if (MatchSkin()) skeletonAnimation->skeleton()->SetToSetupPose();
  Mirror(entry);
}

void SkeletonCopy::Mirror(const engine::TrackEntry& entry) {
  std::string name = entry.animation().name();
  auto mapped = animationMappings.find(name);
  // A mapping with an empty list keeps the source's own animation name.
  if (mapped != animationMappings.end() && !mapped->second.empty()) name = RandomUtils::ChooseRandom(mapped->second, 0);
  try {
    skeletonAnimation->state()->SetAnimation(entry.trackIndex(), name, entry.loop);
  } catch (const std::exception& error) {
    // A mapping naming an animation the skeleton lacks is a mistake in the data; the
    // source must go on playing regardless.
    engine::Log::Error("SkeletonCopy on \"" + sceneObject().Path() + "\": " + error.what());
  }
}

void SkeletonCopy::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("sourceSkeleton", sourceSkeleton);
  v("sortingOrderOffset", sortingOrderOffset);
  v("chanceToFlipX", chanceToFlipX);
  v("chanceToFlipY", chanceToFlipY);
  v("_animationMappings", _animationMappings);
}

ENGINE_REGISTER_TYPE(SkeletonCopy, "Zorvo.SkeletonCopy");

}  // namespace Zorvo
