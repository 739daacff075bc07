#pragma once

#include <map>
#include <string>

#include "core/currency/Currency.h"
#include "core/lifecycle/AssetSingleton.h"
#include "core/lifecycle/ZorvoAsset.h"
#include "core/models/ITextModel.h"

namespace Zorvo {

/// A shop item bought with soft currency: its id, price and currency; as a text model it
/// gives the price in decimal, whatever the index.
class ShopItemConfig : public ZorvoAsset, public ITextModel {
 public:
  std::string id;
  int price = 0;
  Currency currency = Currency::Coins;

  int Price() const { return price; }
  void SetPrice(int value) { price = value; }
  /// The price in decimal.
  std::string GetText(int index) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A shop item with an icon (a sprite name).
class ShopItemWithIconConfig : public ShopItemConfig {
 public:
  std::string icon;

  const std::string& Icon() const { return icon; }
  void Fields(engine::FieldVisitor& v) override;
};

/// The shop of soft-currency items by id. Nothing fills it in this game, so every lookup
/// answers none.
class Shop : public AssetSingleton<Shop> {
 public:
  std::map<std::string, engine::Ref<ShopItemConfig>> configs;

  /// Empties the map.
  void OnGameAwake() override;
  /// The config of that id, or unset.
  virtual engine::Ref<ShopItemConfig> GetItemConfig(const std::string& id) const;
};

}  // namespace Zorvo
