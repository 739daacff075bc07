#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "monetisation/products/IItemModel.h"

namespace Zorvo {

class BossMonsterModel;
class IAPModel;

/// A group of items of one category, with the rule its category model adds.
struct ItemsGroup {
  std::vector<engine::Ref<IItemModel>> items;
  void Fields(engine::FieldVisitor& v) { v("items", items); }
};

/// A group of guns sold for coins, all at the group's price.
struct CoinsItemsGroup : ItemsGroup {
  int price = 0;
  void Fields(engine::FieldVisitor& v) {
    ItemsGroup::Fields(v);
    v("price", price);
  }
};

/// A group of guns unlocked by a number of rewarded videos each.
struct RVItemsGroup : ItemsGroup {
  int rvsToUnlock = 1;
  void Fields(engine::FieldVisitor& v) {
    ItemsGroup::Fields(v);
    v("rvsToUnlock", rvsToUnlock);
  }
};

/// A group of guns granted by one product.
struct IAPItemsGroup : ItemsGroup {
  engine::Ref<IAPModel> iapModel;
  void Fields(engine::FieldVisitor& v);
};

/// A category whose items stand in groups of type T, addressed by one flat index over
/// the groups in order.
template <class T>
class ItemsCategoryModelBase : public ZorvoAsset, public IItemsCategoryModel {
 public:
  std::vector<T> itemsGroups;

  int GetItemsCount() const override {
    int n = 0;
    for (const T& group : itemsGroups) n += static_cast<int>(group.items.size());
    return n;
  }
  /// The item at the flat index; beyond the last item (or below 0), the first item.
  engine::Ref<IItemModel> GetItemAt(int index) const override {
    int i = index;
    if (i >= 0)
      for (const T& group : itemsGroups) {
        if (i < static_cast<int>(group.items.size())) return group.items[static_cast<std::size_t>(i)];
        i -= static_cast<int>(group.items.size());
      }
    for (const T& group : itemsGroups)
      if (!group.items.empty()) return group.items.front();
    return {};
  }
  /// The number of unlocked items.
  int GetUnlockedItems() const {
    int n = 0;
    for (const T& group : itemsGroups)
      for (const auto& item : group.items) n += item && item->IsUnlocked();
    return n;
  }
  /// The first group holding an item of that id, or null (transient).
  const T* GroupOf(const std::string& itemId) const {
    for (const T& group : itemsGroups)
      for (const auto& item : group.items)
        if (item && item->Id() == itemId) return &group;
    return nullptr;
  }
  void Fields(engine::FieldVisitor& v) override {
    ZorvoAsset::Fields(v);
    v("itemsGroups", itemsGroups);
  }
};

/// Guns bought with coins: a price per group, and the price of a random gun per page.
class CoinsItemsCategoryModel : public ItemsCategoryModelBase<CoinsItemsGroup> {
 public:
  std::vector<int> randomItemPricesPerPanel{100};

  ItemCategory Category() const override { return ItemCategory::Coins; }
  /// 0 unlocked items, 1 items, 2 the selected item's price (-1 outside), 3 the random price.
  std::string GetText(int index) override;
  /// The price of the first group holding the item, else -1.
  int GetPrice(const std::string& itemId) const;
  /// The random price of the current page (the last entry past the list's end).
  int UnlockRandomItemPrice() const;
  const std::vector<int>& RandomItemPricesPerPanel() const { return randomItemPricesPerPanel; }
  void Fields(engine::FieldVisitor& v) override;
};

/// Guns unlocked by watching rewarded videos.
class RVItemsCategoryModel : public ItemsCategoryModelBase<RVItemsGroup> {
 public:
  ItemCategory Category() const override { return ItemCategory::RV; }
  /// 0 unlocked items, 1 items, 2 the selected item's videos left.
  std::string GetText(int index) override;
  /// Videos still needed for the item; -1 when no group holds it.
  int GetRVsLeft(const std::string& itemId) const;
};

/// Guns granted by in-app purchases, one product per group.
class IAPItemsCategoryModel : public ItemsCategoryModelBase<IAPItemsGroup> {
 public:
  ItemCategory Category() const override { return ItemCategory::IAP; }
  std::string GetText(int index) override;
  /// Registers each group's product with the purchase service, in order.
  void RegisterIAPs() const;
  /// The items of the first group whose product has that id, or nothing.
  std::optional<std::vector<engine::Ref<IItemModel>>> GetIapItems(const std::string& iapId) const;
};

/// Guns awarded by bosses: item i is boss i's gun.
class BossItemsCategoryModel : public ZorvoAsset, public IItemsCategoryModel {
 public:
  std::vector<engine::Ref<BossMonsterModel>> bossModels;

  ItemCategory Category() const override { return ItemCategory::Boss; }
  int GetItemsCount() const override { return static_cast<int>(bossModels.size()); }
  engine::Ref<IItemModel> GetItemAt(int index) const override;
  /// 0 unlocked items, 1 bosses, 2 the name of the boss awarding the selected item.
  std::string GetText(int index) override;
  /// The first boss whose gun has that id, or unset.
  engine::Ref<BossMonsterModel> GetBoss(const std::string& itemId) const;
  int GetUnlockedItemsCount() const;
  void Fields(engine::FieldVisitor& v) override;
};

/// The categories in shop order.
class ItemsCatalogueModel : public ZorvoAsset {
 public:
  std::vector<engine::Ref<ZorvoAsset>> itemsCategories;

  /// The categories as category models (built on first use and kept).
  const std::vector<engine::Ref<IItemsCategoryModel>>& ItemsCategories();
  /// Unlocks every item of every category, in order.
  void UnlockAllItems();
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::optional<std::vector<engine::Ref<IItemsCategoryModel>>> categories_;
};

/// A category model set by code on a scene object; every operation forwards to it.
class ItemsCategoryModelComponent : public ZorvoBehaviour, public IItemsCategoryModel {
 public:
  engine::Ref<IItemsCategoryModel> Model;

  ItemCategory Category() const override { return Model->Category(); }
  int GetItemsCount() const override { return Model->GetItemsCount(); }
  engine::Ref<IItemModel> GetItemAt(int index) const override { return Model->GetItemAt(index); }
  std::string GetText(int index) override { return Model->GetText(index); }
};

}  // namespace Zorvo
