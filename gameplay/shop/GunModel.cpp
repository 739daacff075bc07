/*
 * Ties a gun asset to the player's state through the asset's name. The asset holds no ownership
 * flag of its own, so IsUnlocked and IsEquipped read GameState on each call. Renaming an asset
 * therefore cuts it off from what players already own.
 */
#include "gameplay/shop/GunModel.h"

#include <algorithm>

#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/shop/EquippedGunModel.h"
#include "gameplay/shop/GunsMessages.h"

namespace Zorvo {

bool GunModel::IsUnlocked() const {
  const auto& unlocked = GameState::Instance().UnlockedItems;
  return std::find(unlocked.begin(), unlocked.end(), name()) != unlocked.end();
}

// With no gun recorded the comparison uses an empty name, which no named gun equals.
bool GunModel::IsEquipped() const { return GameState::Instance().EquippedGun.value_or("") == name(); }

void GunModel::Unlock() {
  // Keeps the name from being listed twice and the message from being sent again.
  if (IsUnlocked()) return;
  GameState::Instance().UnlockedItems.push_back(name());
  GameStateManager::Save();
  // Sent after the list is changed, so a handler that calls IsUnlocked gets true.
  GlobalMessagesHub::Instance().Dispatch(ItemUnlockedMessage(engine::Ref<IItemModel>(this)));
}

void GunModel::Equip() {
  if (auto equipped = ServiceLocator::Get<EquippedGunModel>()) equipped->SetEquippedGun(engine::Ref<GunModel>(this));
}

// Together with AttachmentImageUnder this splits one image by position: at most one of the two
// returns it, the other an empty string.
std::string GunModel::AttachmentImageOver() const {
  return gunAttachmentPosition == GunAttachmentPosition::WeaponTop ? attachmentImage : std::string();
}

std::string GunModel::AttachmentImageUnder() const {
  return gunAttachmentPosition == GunAttachmentPosition::WeaponUnder ? attachmentImage : std::string();
}

void GunModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("gunName", gunName);
  v("icon", icon);
  v("gunAttachmentPosition", gunAttachmentPosition);
  v("attachmentImage", attachmentImage);
  v("gunEffectsTemplate", gunEffectsTemplate);
}

ENGINE_REGISTER_TYPE(GunModel, "Zorvo.GunModel");

}  // namespace Zorvo
