/*
 * Plays a shot's feedback in up to three parts and lets the muzzle ride on another transform. The
 * muzzle and trail players are optional, while the hit effect is borrowed from a pool for each
 * shot. OnCreate must run before Play, which reads the targeting model when a pool is set.
 */
#include "gameplay/effects/GunEffectsController.h"

#include "core/lifecycle/ServiceLocator.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "services/pools/IPoolable.h"
#include "services/scene/Utilities.h"

ENGINE_REGISTER_TYPE(Zorvo::GunEffectsController, "Zorvo.GunEffectsController");

namespace Zorvo {

void GunEffectsController::OnCreate() { targetingModel = ServiceLocator::Get<TargetingModel>(); }

void GunEffectsController::Play() {
  if (muzzleEffectsHolder) muzzleEffectsHolder->Play();
  if (trailEffectPlayer) trailEffectPlayer->Play();
  if (!hitEffectsPool) return;
  engine::Ref<IPoolable> hit = hitEffectsPool->Borrow<IPoolable>({targetingModel->GetTargetPosition()});
  if (!hit) return;
  // The borrowed handle is an IPoolable, so it is converted to a component to reach the
  // EffectsPlayer beside it.
  hit.As<engine::Component>()->GetComponent<EffectsPlayer>()->Play();
}

engine::Vector2 GunEffectsController::GetTargetPosition() {
  return static_cast<engine::Vector2>(muzzleTransfom->position());
}

void GunEffectsController::SetMuzzleFollower(engine::Ref<engine::Transform> muzzleFollower) {
  muzzleBoneFolower = muzzleFollower;
  // Read before the parent changes and written back afterwards, so the offset from the new parent
  // equals the old one.
  const engine::Vector3 local = muzzleTransfom->localPosition();
  muzzleTransfom->SetParent(muzzleFollower.Get(), false);
  muzzleTransfom->SetLocalPosition(local);
}

void GunEffectsController::OnDestroy() {
  if (muzzleTransfom) Utilities::Destroy(muzzleTransfom->sceneObject());
}

void GunEffectsController::Fields(engine::FieldVisitor& v) {
  Effect::Fields(v);
  v("muzzleTransfom", muzzleTransfom);
  v("muzzleEffectsHolder", muzzleEffectsHolder);
  v("hitEffectsPool", hitEffectsPool);
  v("trailEffectPlayer", trailEffectPlayer);
  v("muzzleBoneFolower", muzzleBoneFolower);
}

}  // namespace Zorvo
