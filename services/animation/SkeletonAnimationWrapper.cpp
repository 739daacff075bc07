/*
 * Routes each call to whichever skeleton component is alive, the world one first. Playback access
 * goes through a cached handle and builds the component on demand, while the settings, Initialize
 * and RenderFirstFrame choose the component afresh on every call.
 */
#include "services/animation/SkeletonAnimationWrapper.h"

#include <stdexcept>

namespace Zorvo {

engine::SkeletonComponent& SkeletonAnimationWrapper::Preferred() const {
  if (engine::SkeletonAnimation* world = skeletonAnimation.Get()) return *world;
  if (engine::SkeletonGraphic* graphic = skeletonGraphic.Get()) return *graphic;
  // IsSet separates a handle that was assigned but whose target died from one never assigned, so
  // the message names the actual cause.
  throw std::logic_error(skeletonAnimation.IsSet() || skeletonGraphic.IsSet()
                             ? "SkeletonAnimationWrapper: its skeleton was destroyed"
                             : "SkeletonAnimationWrapper: neither a world skeleton nor a UI skeleton graphic is set");
}

engine::SkeletonComponent& SkeletonAnimationWrapper::SkeletonAnimation() {
  // While the cached component lives it stays in use, even if the two handles are changed later.
  if (!_skeletonAnimation) _skeletonAnimation = engine::Ref<engine::SkeletonComponent>(&Preferred());
  return *_skeletonAnimation;
}

std::shared_ptr<engine::AnimationState> SkeletonAnimationWrapper::AnimationState() {
  engine::SkeletonComponent& component = SkeletonAnimation();
  // Initialize(false) builds only what is missing. Without data it is not called, and the state is
  // returned as it is, which callers must check for null.
  if (!component.valid() && component.skeletonDataAsset) component.Initialize(false);
  return component.state();
}

std::shared_ptr<engine::Skeleton> SkeletonAnimationWrapper::Skeleton() {
  engine::SkeletonComponent& component = SkeletonAnimation();
  if (!component.valid() && component.skeletonDataAsset) component.Initialize(false);
  return component.skeleton();
}

engine::Ref<engine::SkeletonData> SkeletonAnimationWrapper::SkeletonDataAsset() const {
  return Preferred().skeletonDataAsset;
}

void SkeletonAnimationWrapper::SetSkeletonDataAsset(engine::Ref<engine::SkeletonData> data) {
  // Only stores the data; Initialize(true) is needed to rebuild a skeleton that already exists.
  Preferred().skeletonDataAsset = std::move(data);
}

std::string SkeletonAnimationWrapper::InitialSkinName() const { return Preferred().initialSkinName; }

void SkeletonAnimationWrapper::SetInitialSkinName(const std::string& skin) { Preferred().initialSkinName = skin; }

float SkeletonAnimationWrapper::TimeScale() const { return Preferred().timeScale; }

void SkeletonAnimationWrapper::SetTimeScale(float timeScale) { Preferred().timeScale = timeScale; }

void SkeletonAnimationWrapper::Initialize(bool overwrite) { Preferred().Initialize(overwrite); }

void SkeletonAnimationWrapper::RenderFirstFrame() { Preferred().Update(0); }

}  // namespace Zorvo
