#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/models/ITextModel.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// How a shop item is obtained.
enum class ItemCategory { Coins = 0, RV = 1, Boss = 2, IAP = 3 };
inline constexpr engine::EnumMember<ItemCategory> kItemCategoryMembers[] = {
    {"Coins", ItemCategory::Coins}, {"RV", ItemCategory::RV}, {"Boss", ItemCategory::Boss}, {"IAP", ItemCategory::IAP}};
constexpr std::span<const engine::EnumMember<ItemCategory>> EnumMembers(ItemCategory) { return kItemCategoryMembers; }

/// A shop item. Implemented by engine objects (assets and components), which are held
/// by handle.
class IItemModel {
 public:
  virtual ~IItemModel() = default;
  /// The id kept in the player's state.
  virtual std::string Id() const = 0;
  /// The item's picture (a sprite name; empty for none).
  virtual std::string Icon() const = 0;
  virtual std::string Name() const = 0;
  virtual bool IsUnlocked() const = 0;
  virtual bool IsEquipped() const = 0;
  virtual void Unlock() = 0;
  virtual void Equip() = 0;
};

/// One category of the shop: its items by flat index, and its texts (a text model).
class IItemsCategoryModel : public virtual ITextModel {
 public:
  virtual ~IItemsCategoryModel() = default;
  virtual ItemCategory Category() const = 0;
  virtual int GetItemsCount() const = 0;
  virtual engine::Ref<IItemModel> GetItemAt(int index) const = 0;
};

/// One page of the shop.
class IItemsPanelModel {
 public:
  virtual ~IItemsPanelModel() = default;
  /// The page number.
  virtual int Index() const = 0;
  virtual engine::Ref<IItemsCategoryModel> ItemsCategoryModel() const = 0;
  virtual std::vector<engine::Ref<IItemModel>> Items() const = 0;
};

}  // namespace Zorvo
