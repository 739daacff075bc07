/*
 * Builds the shop messages that carry data and registers the generators by name. Generators
 * without parameters need only their registration, while those with an item or placement also pass
 * these fields to the visitor. A selection made through a cell carries the cell itself, and the
 * rewarded video generator later unwraps it to reach the gun.
 */
#include "gameplay/shop/GunsMessages.h"

#include <stdexcept>

#include "core/lifecycle/ServiceLocator.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/shop/ItemsCategoryModels.h"
#include "gameplay/shop/ShopCells.h"
#include "gameplay/shop/ShopModels.h"

namespace Zorvo {

// The quoted key is what the visitor receives, so renaming the member alone does not change it.
// Base fields are visited first.
void ItemUnlockedMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("itemModel", itemModel);
}

void RequestPlayUnlockedItemEffectMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorBase::Fields(v);
  v("itemModel", itemModel);
}

MessagePtr RequestSelectItemMessageGenerator::New() {
  // Checked before item is dereferenced below; the object's path in the text tells which cell of
  // the layout is incomplete.
  if (!item) throw std::logic_error("\"" + sceneObject().Path() + "\": RequestSelectItemMessageGenerator has no item");
  // The cell is passed as the item model, not the gun it shows, and the category is read from the
  // cell at the moment of the call.
  return std::make_shared<RequestSelectItemMessage>(engine::Ref<IItemModel>(item),
                                                    engine::Ref<IItemsCategoryModel>(item->CategoryModel()));
}

void RequestSelectItemMessageGenerator::Fields(engine::FieldVisitor& v) {
  MessageGeneratorComponent::Fields(v);
  v("item", item);
}

MessagePtr SelectedGunRewardedVideoMessageGenerator::New() {
  engine::Ref<IItemModel> item = ServiceLocator::Get<SelectedItemModel>()->Model;
  // The selection can be a cell, as sent by RequestSelectItemMessageGenerator, or the item model
  // itself, as sent by the category controllers. Only a cell needs unwrapping.
  if (auto cell = item.As<PoolableItemModel>()) item = cell->itemModel;
  return std::make_shared<RequestGunRewardedVideoMessage>(placement, item.As<ZorvoAsset>());
}

void SelectedGunRewardedVideoMessageGenerator::Fields(engine::FieldVisitor& v) {
  RequestShowRewardedVideoForRewardMessageComponent::Fields(v);
  v("placement", placement);
}

ENGINE_REGISTER_TYPE(SelectedGunRewardedVideoMessageGenerator, "Zorvo.SelectedGunRewardedVideoMessageGenerator");
ENGINE_REGISTER_TYPE(RequestSelectItemMessageGenerator, "Zorvo.RequestSelectItemMessageGenerator");
ENGINE_REGISTER_TYPE(SelectedItemUpdatedMessageGenerator, "Zorvo.SelectedItemUpdatedMessageGenerator");
ENGINE_REGISTER_TYPE(CurrentPanelChangedMessageGenerator, "Zorvo.CurrentPanelChangedMessageGenerator");
ENGINE_REGISTER_TYPE(RequestUnlockSelectedItemMessageGenerator, "Zorvo.RequestUnlockSelectedItemMessageGenerator");
ENGINE_REGISTER_TYPE(RequestUnlockRandomItemMessageGenerator, "Zorvo.RequestUnlockRandomItemMessageGenerator");
ENGINE_REGISTER_TYPE(GunEquippedMessageGenerator, "Zorvo.GunEquippedMessageGenerator");
ENGINE_REGISTER_TYPE(RequestPlayUnlockedSpecificItemEffectMessageGenerator,
                     "Zorvo.RequestPlayUnlockedSpecificItemEffectMessageGenerator");
ENGINE_REGISTER_TYPE(WatchedRvForItemMessageGenerator, "Zorvo.WatchedRvForItemMessageGenerator");
ENGINE_REGISTER_TYPE(FailedToUnlockSelectedItemMessageGenerator, "Zorvo.FailedToUnlockSelectedItemMessageGenerator");
ENGINE_REGISTER_TYPE(ItemUnlockedMessageGenerator, "Zorvo.ItemUnlockedMessageGenerator");
ENGINE_REGISTER_TYPE(RequestPlayUnlockedItemEffectMessageGenerator,
                     "Zorvo.RequestPlayUnlockedItemEffectMessageGenerator");

}  // namespace Zorvo
