/*
 * Keeps two records of the equipped gun in step: a reference for use at run time and an id in the
 * game state. Start-up goes from the id back to a reference by searching the catalogue, while
 * later changes write both, announce the gun and save.
 */
#include "gameplay/shop/EquippedGunModel.h"

#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/shop/GunModel.h"
#include "gameplay/shop/GunsMessages.h"
#include "gameplay/shop/ItemsCategoryModels.h"

namespace Zorvo {

void EquippedGunModel::SaveEquippedGun(engine::Ref<GunModel> gun) {
  equippedGun = gun;
  GameState::Instance().EquippedGun = gun ? std::optional<std::string>(gun->Id()) : std::nullopt;
}

void EquippedGunModel::SetEquippedGun(engine::Ref<GunModel> gun) {
  SaveEquippedGun(std::move(gun));
  // Sent after both records are updated, so receivers already read the new gun.
  GlobalMessagesHub::Instance().Dispatch(GunEquippedMessage::instance);
  GameStateManager::Save();
}

void EquippedGunModel::EquipGunFromState() {
  const std::string stored = GameState::Instance().EquippedGun.value_or("");
  if (stored.empty()) {
    // Nothing stored yet: the initial gun is unlocked and recorded, with neither a message nor a
    // save from here.
    if (initialEquippedGun) {
      initialEquippedGun->Unlock();
      SaveEquippedGun(initialEquippedGun);
    }
    return;
  }
  if (!catalogueModel) return;
  for (const auto& category : catalogueModel->ItemsCategories()) {
    if (!category) continue;
    for (int i = 0, n = category->GetItemsCount(); i < n; ++i) {
      // Items that are not guns come back unset from the cast and are passed over. If no id
      // matches, equippedGun is left as it was and the stored id stays untouched.
      engine::Ref<GunModel> gun = category->GetItemAt(i).As<GunModel>();
      if (gun && gun->Id() == stored) {
        SaveEquippedGun(gun);
        return;
      }
    }
  }
}

void EquippedGunModel::OnGameAwake() {
  ZorvoAsset::OnGameAwake();
  EquipGunFromState();
}

void EquippedGunModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("initialEquippedGun", initialEquippedGun);
  v("catalogueModel", catalogueModel);
}

ENGINE_REGISTER_TYPE(EquippedGunModel, "Zorvo.EquippedGunModel");

}  // namespace Zorvo
