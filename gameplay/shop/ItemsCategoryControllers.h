#pragma once

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class CoinsItemsCategoryModel;
class RVItemsCategoryModel;
class IAPItemsCategoryModel;
class SelectedItemModel;
class CurrentItemsPanelModel;

/// Buys guns with coins: the selected gun at its group's price, or a random locked gun
/// of the current page at the page's random price. A refused spend changes nothing.
class CoinsItemsCategoryController : public ZorvoAsset, public IMessageHandler {
 public:
  engine::Ref<CoinsItemsCategoryModel> coinsItemsCategoryModel;
  engine::Ref<SelectedItemModel> selectedItem;
  engine::Ref<CurrentItemsPanelModel> currentPanel;

  /// The coin balance covers the price.
  static bool CanUnlock(int price);
  bool CanUnlockSelectedItem() const;
  /// Some item of the current page is locked and the balance covers the random price.
  bool CanUnlockRandomItem() const;

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void UnlockSelectedItem();
  void UnlockRandomItem();
};

/// Counts rewarded videos watched for a gun and unlocks it once enough were watched.
class RVItemsCategoryController : public ZorvoAsset, public IMessageHandler {
 public:
  engine::Ref<RVItemsCategoryModel> rvItemsCategoryModel;
  engine::Ref<SelectedItemModel> selectedItem;

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Grants the guns of a purchased product, and registers the category's products.
class IAPItemsCategoryController : public ZorvoAsset, public IMessageHandler {
 public:
  engine::Ref<IAPItemsCategoryModel> iapItemsCategoryModel;

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
