#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "monetisation/products/IItemModel.h"
#include "services/pools/IPoolable.h"
#include "ui/mvc/UIView.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

class ItemsCategoryModelComponent;
class SceneObjectPool;

/// One page of the guns shop: a pooled view that lends one pooled cell per item of its
/// page from the item pool among its children, and tells its category component the
/// page's category. Activated with [items, category, page number].
class PoolableItemsPanelModel : public UIView, public IPoolable, public IItemsPanelModel {
 public:
  engine::Ref<ItemsCategoryModelComponent> itemsCategoryModelComponent;
  engine::Ref<IItemsCategoryModel> itemsCategory;
  std::vector<engine::Ref<IItemModel>> items;
  engine::Ref<SceneObjectPool> itemsPool;
  int panelIndex = 0;

  int Index() const override { return panelIndex; }
  engine::Ref<IItemsCategoryModel> ItemsCategoryModel() const override { return itemsCategory; }
  std::vector<engine::Ref<IItemModel>> Items() const override { return items; }

  int Activate(ActivateParams activateParams) override;
  void ReturnSelf() override { sceneObject().SetActive(false); }
  /// Finds the item pool among the children and takes back all its cells.
  void GetPool();

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// One cell of a shop page: a pooled item that forwards every item operation to its gun,
/// shows its icon (sprite model) and name (text model), and knows its page's category.
/// Activated with [item].
class PoolableItemModel : public ZorvoBehaviour,
                          public IPoolable,
                          public IItemModel,
                          public ISpriteModel,
                          public ITextModel {
 public:
  engine::Ref<IItemModel> itemModel;

  std::string Id() const override { return itemModel ? itemModel->Id() : std::string(); }
  std::string Icon() const override { return itemModel ? itemModel->Icon() : std::string(); }
  std::string Name() const override { return itemModel ? itemModel->Name() : std::string(); }
  bool IsUnlocked() const override { return itemModel && itemModel->IsUnlocked(); }
  bool IsEquipped() const override { return itemModel && itemModel->IsEquipped(); }
  void Unlock() override {
    if (itemModel) itemModel->Unlock();
  }
  void Equip() override {
    if (itemModel) itemModel->Equip();
  }
  std::string GetSprite(int) override { return Icon(); }
  std::string GetText(int) override { return Name(); }
  /// The category component of its page, found in its parents on first use.
  engine::Ref<ItemsCategoryModelComponent> CategoryModel();

  int Activate(ActivateParams activateParams) override;
  void ReturnSelf() override { sceneObject().SetActive(false); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<ItemsCategoryModelComponent> itemsCategoryModelComponent;
};

/// The coins of the last rewarded-video coins effect asked for (text model).
class RVCoinsEffectModel : public UIView, public ITextModel {
 public:
  int coins = 0;

  std::string GetText(int) override { return std::to_string(coins); }
  void Draw(const Message* message) override;
};

/// The coins of the last coins-gift effect asked for (text model).
class CoinsGiftEffectModel : public UIView, public ITextModel {
 public:
  int coins = 0;

  std::string GetText(int) override { return std::to_string(coins); }
  void Draw(const Message* message) override;
};

}  // namespace Zorvo
