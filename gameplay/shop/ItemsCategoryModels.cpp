/*
 * Answers what each shop category contains, what an item costs or still needs, and which texts to
 * display. Answers are worked out on each call from the item groups or bosses and the player's
 * state, so they follow unlocks and watched videos without a refresh. Lookups that find nothing
 * return -1, an unset reference or an empty value instead of throwing. The catalogue gathers the
 * categories in one list, which ItemsCatalogueView cuts into pages.
 */
#include "gameplay/shop/ItemsCategoryModels.h"

#include "core/lifecycle/ServiceLocator.h"
#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/bosses/BossMonsterModel.h"
#include "gameplay/shop/ShopModels.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPModel.h"

namespace Zorvo {
namespace {

/// The shop's selection, or unset when none is registered.
engine::Ref<SelectedItemModel> Selected() {
  try {
    return ServiceLocator::Get<SelectedItemModel>();
  } catch (const std::exception&) {
    return {};
  }
}

// Text 0 is the number of unlocked items and text 1 the total: with 5 of 12 owned they are "5" and
// "12". Categories handle their own indexes first and pass the rest here; unknown ones give an
// empty text.
template <class Category>
std::string CommonText(const Category& category, int index) {
  if (index == 0) return std::to_string(category.GetUnlockedItems());
  if (index == 1) return std::to_string(category.GetItemsCount());
  return {};
}

}  // namespace

void IAPItemsGroup::Fields(engine::FieldVisitor& v) {
  ItemsGroup::Fields(v);
  v("iapModel", iapModel);
}

// ---- coins ----

int CoinsItemsCategoryModel::GetPrice(const std::string& itemId) const {
  const CoinsItemsGroup* group = GroupOf(itemId);
  // -1 marks an item that is in none of this category's groups.
  return group ? group->price : -1;
}

int CoinsItemsCategoryModel::UnlockRandomItemPrice() const {
  // Also guarantees an element for back() below.
  if (randomItemPricesPerPanel.empty()) return -1;
  int index = 0;
  try {
    if (auto panel = ServiceLocator::Get<CurrentItemsPanelModel>()) index = panel->Index();
  } catch (const std::exception&) {
    // Without a registered current page, the price of the first page applies.
    index = 0;
  }
  if (index >= 0 && index < static_cast<int>(randomItemPricesPerPanel.size()))
    return randomItemPricesPerPanel[static_cast<std::size_t>(index)];
  // Pages past the list share its last price: with prices 100, 200 and 300, page 1 costs 200 and
  // page 5 costs 300.
  return randomItemPricesPerPanel.back();
}

std::string CoinsItemsCategoryModel::GetText(int index) {
  if (index == 2) {
    auto selected = Selected();
    return std::to_string(selected ? GetPrice(selected->Id()) : -1);
  }
  if (index == 3) return std::to_string(UnlockRandomItemPrice());
  return CommonText(*this, index);
}

void CoinsItemsCategoryModel::Fields(engine::FieldVisitor& v) {
  ItemsCategoryModelBase::Fields(v);
  v("randomItemPricesPerPanel", randomItemPricesPerPanel);
}

// ---- rewarded videos ----

int RVItemsCategoryModel::GetRVsLeft(const std::string& itemId) const {
  const RVItemsGroup* group = GroupOf(itemId);
  if (!group) return -1;
  const int32_t* watched = GameState::RvsWatchedPerItem->Find(itemId);
  // An item without an entry has no videos watched: of 5 needed, 5 are left, and after two videos
  // 3 are left.
  return group->rvsToUnlock - (watched ? *watched : 0);
}

std::string RVItemsCategoryModel::GetText(int index) {
  if (index == 2) {
    auto selected = Selected();
    return selected ? std::to_string(GetRVsLeft(selected->Id())) : std::string("-1");
  }
  return CommonText(*this, index);
}

// ---- purchases ----

std::string IAPItemsCategoryModel::GetText(int index) { return CommonText(*this, index); }

// Called by IAPItemsCategoryController when it awakes. Groups without a product are skipped.
void IAPItemsCategoryModel::RegisterIAPs() const {
  for (const IAPItemsGroup& group : itemsGroups)
    if (group.iapModel) IAP::RegisterIAP(IAPModelHandle(engine::Ref<IIAPModel>(group.iapModel)));
}

// No value means that no group sells the product, while an empty list means a group that sells it
// but has no items. The first matching group wins, and the caller gets its own copy of the list.
std::optional<std::vector<engine::Ref<IItemModel>>> IAPItemsCategoryModel::GetIapItems(const std::string& iapId) const {
  for (const IAPItemsGroup& group : itemsGroups)
    if (group.iapModel && group.iapModel->GetIapId() == iapId) return group.items;
  return std::nullopt;
}

// ---- bosses ----

engine::Ref<IItemModel> BossItemsCategoryModel::GetItemAt(int index) const {
  if (index < 0 || index >= GetItemsCount()) return {};
  const auto& boss = bossModels[static_cast<std::size_t>(index)];
  // An unset boss keeps its index and yields an unset item, so the later items do not move up.
  return boss ? boss->ItemEarnedByPassingBoss() : engine::Ref<IItemModel>();
}

// Searches by the id of the item a boss gives, not by the boss itself; bosses without an item are
// passed over.
engine::Ref<BossMonsterModel> BossItemsCategoryModel::GetBoss(const std::string& itemId) const {
  for (const auto& boss : bossModels)
    if (boss)
      if (auto item = boss->ItemEarnedByPassingBoss(); item && item->Id() == itemId) return boss;
  return {};
}

// Counts items, so a boss without one adds nothing here although its place still has an index.
int BossItemsCategoryModel::GetUnlockedItemsCount() const {
  int n = 0;
  for (const auto& boss : bossModels)
    if (boss)
      if (auto item = boss->ItemEarnedByPassingBoss(); item && item->IsUnlocked()) ++n;
  return n;
}

std::string BossItemsCategoryModel::GetText(int index) {
  if (index == 0) return std::to_string(GetUnlockedItemsCount());
  if (index == 1) return std::to_string(GetItemsCount());
  if (index == 2) {
    auto selected = Selected();
    auto boss = selected ? GetBoss(selected->Id()) : engine::Ref<BossMonsterModel>();
    // The name is empty when nothing is selected or the selected item comes from no boss.
    return boss ? boss->Name() : std::string();
  }
  return {};
}

void BossItemsCategoryModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("bossModels", bossModels);
}

// ---- catalogue ----

const std::vector<engine::Ref<IItemsCategoryModel>>& ItemsCatalogueModel::ItemsCategories() {
  // Built on the first call and then reused, so later changes to itemsCategories are not picked
  // up.
  if (!categories_) {
    categories_.emplace();
    // An entry that is not a category becomes unset but keeps its place, which is why callers test
    // each one.
    for (const auto& category : itemsCategories) categories_->push_back(category.As<IItemsCategoryModel>());
  }
  return *categories_;
}

void ItemsCatalogueModel::UnlockAllItems() {
  for (const auto& category : ItemsCategories()) {
    if (!category) continue;
    // Already unlocked guns return early from GunModel::Unlock; each other gun saves the state and
    // sends its own message.
    for (int i = 0, n = category->GetItemsCount(); i < n; ++i)
      if (auto item = category->GetItemAt(i)) item->Unlock();
  }
}

void ItemsCatalogueModel::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("itemsCategories", itemsCategories);
}

ENGINE_REGISTER_TYPE(CoinsItemsCategoryModel, "Zorvo.CoinsItemsCategoryModel");
ENGINE_REGISTER_TYPE(RVItemsCategoryModel, "Zorvo.RVItemsCategoryModel");
ENGINE_REGISTER_TYPE(IAPItemsCategoryModel, "Zorvo.IAPItemsCategoryModel");
ENGINE_REGISTER_TYPE(BossItemsCategoryModel, "Zorvo.BossItemsCategoryModel");
ENGINE_REGISTER_TYPE(ItemsCatalogueModel, "Zorvo.ItemsCatalogueModel");
ENGINE_REGISTER_TYPE(ItemsCategoryModelComponent, "Zorvo.ItemsCategoryModelComponent");

}  // namespace Zorvo
