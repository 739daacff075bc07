#include "engine/skeleton/SkeletonComponent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {

void SkeletonComponent::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  skeleton_.reset();
  state_.reset();
  if (!skeletonDataAsset) {
    Log::Warning(TypeRegistry::NameOf(*this) + " on \"" + sceneObject().Path() + "\": no skeleton data");
    return;
  }
  auto skeleton = std::make_shared<Skeleton>(skeletonDataAsset);
  skeleton->SetFlipX(initialFlipX);
  skeleton->SetFlipY(initialFlipY);
  if (!initialSkinName.empty()) {
    skeleton->SetSkin(initialSkinName);
    skeleton->SetSlotsToSetupPose();
  }
  auto state = std::make_shared<AnimationState>(skeletonDataAsset);
  if (!animationName.empty()) state->SetAnimation(0, animationName, loop);
  skeleton_ = std::move(skeleton);
  state_ = std::move(state);
  Update(0);
}

void SkeletonComponent::Update(float deltaSeconds) {
  // Local owners: a notice handler may rebuild or drop them.
  auto skeleton = skeleton_;
  auto state = state_;
  if (!skeleton || !state) return;
  state->Update(deltaSeconds * timeScale);
  state->Apply(*skeleton);
  UpdateLocal.Invoke(*this);
  skeleton->UpdateWorldTransform();
}

void SkeletonComponent::OnUpdate() { Update(static_cast<float>(Time::deltaTime())); }

void SkeletonComponent::Fields(FieldVisitor& v) {
  v("skeletonDataAsset", skeletonDataAsset);
  v("initialSkinName", initialSkinName);
  v("initialFlipX", initialFlipX);
  v("initialFlipY", initialFlipY);
  v("animationName", animationName);
  v("loop", loop);
  v("timeScale", timeScale);
}

ENGINE_REGISTER_TYPE(SkeletonComponent, "Engine.SkeletonComponent");

}  // namespace engine
