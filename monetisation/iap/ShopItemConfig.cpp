/*
 * Gives shop item assets their visited fields and price text, and lets Shop find them by id.
 */
#include "monetisation/iap/ShopItemConfig.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

// The argument is ignored; the text is the bare price without its currency.
std::string ShopItemConfig::GetText(int) { return std::to_string(price); }

void ShopItemConfig::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("id", id);
  v("price", price);
  v("currency", currency);
}

void ShopItemWithIconConfig::Fields(engine::FieldVisitor& v) {
  ShopItemConfig::Fields(v);
  v("icon", icon);
}

void Shop::OnGameAwake() {
  AssetSingleton<Shop>::OnGameAwake();
  // Drops earlier entries, so configs must be filled after this call.
  configs.clear();
}

engine::Ref<ShopItemConfig> Shop::GetItemConfig(const std::string& id) const {
  auto it = configs.find(id);
  // An unknown id gives an empty Ref, which callers must test for.
  return it == configs.end() ? engine::Ref<ShopItemConfig>() : it->second;
}

ENGINE_REGISTER_TYPE(ShopItemConfig, "Zorvo.ShopItemConfig");
ENGINE_REGISTER_TYPE(ShopItemWithIconConfig, "Zorvo.ShopItemWithIconConfig");
ENGINE_REGISTER_TYPE(Shop, "Zorvo.Shop");

}  // namespace Zorvo
