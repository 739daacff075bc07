/*
 * Fills a shop page with pooled item cells and keeps the coin amounts that two effect views show.
 * A page's Activate stores its items, category and number, borrows one cell per item, then hands
 * the category to the component below the page; a cell reaches that component through its parents
 * when asked. The page needs its pool before it can borrow, so the search runs at creation and
 * again on activation if none was found.
 */
#include "gameplay/shop/ShopCells.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/shop/CoinsGiftMessages.h"
#include "gameplay/shop/ItemsCategoryModels.h"
#include "monetisation/currency/CurrencyMessages.h"
#include "services/pools/SceneObjectPool.h"

namespace Zorvo {

void PoolableItemsPanelModel::OnCreate() {
  UIView::OnCreate();
  GetPool();
}

// A pool that is already set is kept; the children are searched only when there is none. Either
// way its cells are taken back.
void PoolableItemsPanelModel::GetPool() {
  if (!itemsPool) itemsPool = GetComponentInChildren<SceneObjectPool>(true);
  if (itemsPool) itemsPool->ReturnAll();
}

int PoolableItemsPanelModel::Activate(ActivateParams activateParams) {
  items = activateParams.Get<std::vector<engine::Ref<IItemModel>>>(0);
  itemsCategory = activateParams[1].As<engine::Ref<IItemsCategoryModel>>("the page's category");
  panelIndex = activateParams.Get<int>(2);
  if (!itemsPool) GetPool();
  if (!itemsPool)
    throw std::logic_error("\"" + sceneObject().Path() + "\": a shop page needs a SceneObjectPool of cells below it");
  for (const auto& item : items) itemsPool->Borrow<PoolableItemModel>({item});
  if (!itemsCategoryModelComponent)
    itemsCategoryModelComponent = GetComponentInChildren<ItemsCategoryModelComponent>(true);
  // Until this assignment the component still holds its earlier category, although the cells are
  // already borrowed.
  if (itemsCategoryModelComponent) itemsCategoryModelComponent->Model = itemsCategory;
  // Matches the three parameters read above, at positions 0 to 2.
  return 3;
}

void PoolableItemsPanelModel::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("itemsCategoryModelComponent", itemsCategoryModelComponent);
}

engine::Ref<ItemsCategoryModelComponent> PoolableItemModel::CategoryModel() {
  if (!itemsCategoryModelComponent)
    itemsCategoryModelComponent = GetComponentInParent<ItemsCategoryModelComponent>(true);
  return itemsCategoryModelComponent;
}

int PoolableItemModel::Activate(ActivateParams activateParams) {
  itemModel = activateParams[0].As<engine::Ref<IItemModel>>("the cell's item");
  return 1;
}

void PoolableItemModel::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("itemModel", itemModel);
}

void RVCoinsEffectModel::Draw(const Message* message) {
  UIView::Draw(message);
  // A null message or one of another type leaves the last amount in place.
  if (const auto* effect = message ? message->As<RequestPlayRVCoinsEffectMessage>() : nullptr)
    coins = effect->coinsAmount;
}

void CoinsGiftEffectModel::Draw(const Message* message) {
  UIView::Draw(message);
  if (const auto* effect = message ? message->As<RequestPlayCoinsGiftEffectMessage>() : nullptr) coins = effect->coins;
}

ENGINE_REGISTER_TYPE(PoolableItemsPanelModel, "Zorvo.PoolableItemsPanelModel");
ENGINE_REGISTER_TYPE(PoolableItemModel, "Zorvo.PoolableItemModel");
ENGINE_REGISTER_TYPE(RVCoinsEffectModel, "Zorvo.RVCoinsEffectModel");
ENGINE_REGISTER_TYPE(CoinsGiftEffectModel, "Zorvo.CoinsGiftEffectModel");

}  // namespace Zorvo
