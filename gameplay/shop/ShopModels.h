#pragma once

#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Ref.h"
#include "monetisation/products/IItemModel.h"
#include "ui/mvc/UIView.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

/// The shop page shown now. Setting another page dispatches CurrentPanelChangedMessage.
class CurrentItemsPanelModel : public ZorvoAsset, public IItemsPanelModel {
 public:
  engine::Ref<IItemsPanelModel> currentItemsPanel;

  engine::Ref<IItemsPanelModel> CurrentPanel() const { return currentItemsPanel; }
  void SetCurrentPanel(engine::Ref<IItemsPanelModel> panel);
  /// The page's number; 0 without a page.
  int Index() const override { return currentItemsPanel ? currentItemsPanel->Index() : 0; }
  engine::Ref<IItemsCategoryModel> ItemsCategoryModel() const override;
  std::vector<engine::Ref<IItemModel>> Items() const override;
};

/// The item selected in the shop and its category; selecting an unlocked item equips it.
/// Lives in memory only; a page change clears it. Every item operation forwards to the
/// selected item (nothing, empty or false without one).
class SelectedItemModel : public ZorvoAsset, public IItemModel, public IMessageHandler, public ITextModel {
 public:
  engine::Ref<IItemModel> Model;
  engine::Ref<IItemsCategoryModel> ItemCategory;

  std::string Id() const override { return Model ? Model->Id() : std::string(); }
  std::string Icon() const override { return Model ? Model->Icon() : std::string(); }
  std::string Name() const override { return Model ? Model->Name() : std::string(); }
  bool IsUnlocked() const override { return Model && Model->IsUnlocked(); }
  bool IsEquipped() const override { return Model && Model->IsEquipped(); }
  void Unlock() override {
    if (Model) Model->Unlock();
  }
  void Equip() override {
    if (Model) Model->Equip();
  }
  /// The selected item's name.
  std::string GetText(int) override { return Name(); }
  void SelectItem(const engine::Ref<IItemModel>& item, const engine::Ref<IItemsCategoryModel>& category);

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
};

/// A view that shows the item of the last unlocked-item effect asked for.
class UnlockedItemModel : public UIView, public IItemModel, public ITextModel, public ISpriteModel {
 public:
  engine::Ref<IItemModel> model;

  std::string Id() const override { return model ? model->Id() : std::string(); }
  std::string Icon() const override { return model ? model->Icon() : std::string(); }
  std::string Name() const override { return model ? model->Name() : std::string(); }
  bool IsUnlocked() const override { return model && model->IsUnlocked(); }
  bool IsEquipped() const override { return model && model->IsEquipped(); }
  void Unlock() override {
    if (model) model->Unlock();
  }
  void Equip() override {
    if (model) model->Equip();
  }
  /// The item's name; empty without an item.
  std::string GetText(int) override { return Name(); }
  /// The item's sprite name; empty without an item.
  std::string GetSprite(int) override { return Icon(); }
  void Draw(const Message* message) override;
};

/// Remembers a boss gun unlocked during the run and shows and equips it 0.4 s of game
/// time after the run's game over.
class UnlockedBossItemModel : public ZorvoAsset, public IMessageHandler {
 public:
  static constexpr float SHOW_DELAY_SECONDS = 0.4f;
  engine::Ref<IItemModel> lastUnlockedBossItem;

  void OnGameAwake() override;
  void OnMessage(const Message& message) override;
};

}  // namespace Zorvo
