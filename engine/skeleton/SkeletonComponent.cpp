#include "engine/skeleton/SkeletonComponent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void SkeletonComponent::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  skeleton_.reset();
  state_.reset();
  if (!skeletonDataAsset) {
    Component& self = component();
    Log::Warning(TypeRegistry::NameOf(self) + " on \"" + self.sceneObject().Path() + "\": no skeleton data");
    return;
  }
  // From the object pool, like the component: the skeletons and states of components made in
  // a row sit side by side for the frame's pass over them.
  auto skeleton = std::allocate_shared<Skeleton>(PoolAllocator<Skeleton>(), skeletonDataAsset);
  skeleton->SetFlipX(initialFlipX);
  skeleton->SetFlipY(initialFlipY);
  if (!initialSkinName.empty()) {
    skeleton->SetSkin(initialSkinName);
    skeleton->SetSlotsToSetupPose();
  }
  auto state = std::allocate_shared<AnimationState>(PoolAllocator<AnimationState>(), skeletonDataAsset);
  if (!animationName.empty()) state->SetAnimation(0, animationName, loop);
  skeleton_ = std::move(skeleton);
  state_ = std::move(state);
  Update(0);
}

void SkeletonComponent::Update(float deltaSeconds) {
  Skeleton* skeleton = skeleton_.get();
  AnimationState* state = state_.get();
  if (!skeleton || !state) return;
  // With no notice due and no UpdateLocal handler, no handler runs in this update, so
  // nothing can rebuild or drop the skeleton and the state: no owners are taken.
  if (!state->MoveOn(deltaSeconds * timeScale) && !UpdateLocal.HasHandlers()) {
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    return;
  }
  // Local owners: a notice handler may rebuild or drop them.
  const auto skeletonOwner = skeleton_;
  const auto stateOwner = state_;
  state->Drain();
  state->Apply(*skeleton);
  UpdateLocal.Invoke(*this);
  skeleton->UpdateWorldTransform();
}

void SkeletonComponent::SkeletonFields(FieldVisitor& v) {
  v("skeletonDataAsset", skeletonDataAsset);
  v("initialSkinName", initialSkinName);
  v("initialFlipX", initialFlipX);
  v("initialFlipY", initialFlipY);
  v("animationName", animationName);
  v("loop", loop);
  v("timeScale", timeScale);
}

}  // namespace engine
