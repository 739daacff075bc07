#pragma once

#include <string>

#include "core/models/ITextModel.h"
#include "engine/ui/Image.h"
#include "monetisation/iap/ShopItemConfig.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"
#include "ui/mvc/GenericModelUI.h"

namespace Zorvo {

class MenuButton;
class TextComponent;

/// A drawable model of one soft-currency shop item; its text is the item's price.
class ShopItemModelBase : public DrawableBase, public ITextModel {
 public:
  /// The item, or unset.
  virtual engine::Ref<ShopItemConfig> Item() const = 0;
  /// The item's text (its price); an unset item is a layout error.
  std::string GetText(int index) override { return Item()->GetText(index); }
};

/// The item laid out in `item`.
class ShopItemModel : public ShopItemModelBase {
 public:
  engine::Ref<ShopItemConfig> item;

  engine::Ref<ShopItemConfig> Item() const override { return item; }
  void Fields(engine::FieldVisitor& v) override;
};

/// The item named by the menu parameter "Id" (looked up in the shop); a menu initialised
/// without parameters, or without that key, keeps the item it had.
class ShopItemInitParamsModel : public ShopItemModelBase, public IUIScript {
 public:
  static constexpr const char* ID_INIT_PARAMETER = "Id";
  engine::Ref<ShopItemConfig> item;

  engine::Ref<ShopItemConfig> Item() const override { return item; }
  void Init(const MenuParametersRef& parameters) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Another model's item, and that item as an item with an icon when it is one.
class ShopItemWithIconModel : public ShopItemModelBase {
 public:
  engine::Ref<ShopItemModelBase> model;

  engine::Ref<ShopItemConfig> Item() const override { return model->Item(); }
  /// The item when it has an icon, else unset.
  engine::Ref<ShopItemWithIconConfig> ItemWithIcon() const { return Item().As<ShopItemWithIconConfig>(); }
  void Fields(engine::FieldVisitor& v) override;
};

/// Shows its item's icon in an image (the first on its object or below when unset); an
/// item without an icon leaves the image as it is.
class ShopItemIcon : public ShopItemWithIconModel {
 public:
  engine::Ref<engine::Image> iconImage;

  /// Writes the icon into the image.
  void UpdateIcon();
  void OnCreate() override;
  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A drawable bound to a shop-item model (its own or the nearest parent's).
class ShopItemUI : public GenericModelUI<ShopItemModelBase> {
 public:
  /// The model's item.
  engine::Ref<ShopItemConfig> Item() const { return model->Item(); }
};

/// Writes the item's id into the menu parameters ("Id") of the MenuButton on its object.
class ShopItemMenuButtonParameterSetter : public ShopItemUI {
 public:
  void OnCreate() override;
  bool OnDraw() override;

 private:
  engine::Ref<MenuButton> button;
};

/// Writes its model's item price into `priceText` when drawn.
class ShopItemPriceText : public DrawableBase {
 public:
  engine::Ref<TextComponent> priceText;
  engine::Ref<ShopItemModelBase> model;

  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
