/*
 * Carries one shop item from where it is chosen to the UI that shows it. Models hold an item or
 * forward another model's, and the drawables pull it through Item() when drawn, so a replaced item
 * shows at the next draw. The button setter writes the item's id under the same key that
 * ShopItemInitParamsModel reads in Init, which lets the choice travel to a menu initialised with
 * those parameters.
 */
#include "ui/views/ShopItemViews.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"
#include "ui/menus/MenuButton.h"
#include "ui/text/TextComponent.h"

namespace Zorvo {

void ShopItemModel::Fields(engine::FieldVisitor& v) {
  ShopItemModelBase::Fields(v);
  v("item", item);
}

void ShopItemInitParamsModel::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  auto id = parameters->find(ID_INIT_PARAMETER);
  if (id == parameters->end()) return;
  auto shop = Shop::Instance();
  // Once the key is present the old item is always replaced, even by an unset one when there is no
  // shop; only the early returns above keep it.
  item = shop ? shop->GetItemConfig(id->second) : engine::Ref<ShopItemConfig>();
}

void ShopItemInitParamsModel::Fields(engine::FieldVisitor& v) {
  ShopItemModelBase::Fields(v);
  v("item", item);
}

void ShopItemWithIconModel::Fields(engine::FieldVisitor& v) {
  ShopItemModelBase::Fields(v);
  v("model", model);
}

void ShopItemIcon::OnCreate() {
  ShopItemWithIconModel::OnCreate();
  if (!iconImage) iconImage = GetComponentInChildren<engine::Image>(true);
}

bool ShopItemIcon::OnDraw() {
  // A declined base draw leaves the image untouched.
  if (!ShopItemWithIconModel::OnDraw()) return false;
  UpdateIcon();
  return true;
}

void ShopItemIcon::UpdateIcon() {
  // Relies on OnCreate having run, since `iconImage` may be filled in only there.
  if (auto withIcon = ItemWithIcon()) iconImage->sprite = withIcon->Icon();
}

void ShopItemIcon::Fields(engine::FieldVisitor& v) {
  ShopItemWithIconModel::Fields(v);
  v("iconImage", iconImage);
}

void ShopItemMenuButtonParameterSetter::OnCreate() {
  ShopItemUI::OnCreate();
  button = GetComponent<MenuButton>();
}

bool ShopItemMenuButtonParameterSetter::OnDraw() {
  if (!ShopItemUI::OnDraw()) return false;
  auto item = Item();
  // Without an item there is no id to write: the parameters stay as they were and the draw reports
  // false.
  if (!item) return false;
  (*button->parametersMap)[ShopItemInitParamsModel::ID_INIT_PARAMETER] = item->id;
  return true;
}

bool ShopItemPriceText::OnDraw() {
  // The layout check below runs only after the base draw accepts, so a declined draw does not
  // throw.
  if (!DrawableBase::OnDraw()) return false;
  // A missing model and a model without an item both end as an unset config, so one check covers
  // them.
  engine::Ref<ShopItemConfig> config = model ? model->Item() : nullptr;
  if (!priceText || !config)
    throw std::logic_error("\"" + sceneObject().Path() + "\": ShopItemPriceText needs its priceText and an item");
  priceText->SetText(std::to_string(config->Price()));
  return true;
}

void ShopItemPriceText::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("priceText", priceText);
  v("model", model);
}

ENGINE_REGISTER_TYPE(ShopItemPriceText, "Zorvo.ShopItemPriceText");
ENGINE_REGISTER_TYPE(ShopItemModel, "Zorvo.ShopItemModel");
ENGINE_REGISTER_TYPE(ShopItemInitParamsModel, "Zorvo.ShopItemInitParamsModel");
ENGINE_REGISTER_TYPE(ShopItemWithIconModel, "Zorvo.ShopItemWithIconModel");
ENGINE_REGISTER_TYPE(ShopItemIcon, "Zorvo.ShopItemIcon");
ENGINE_REGISTER_TYPE(ShopItemMenuButtonParameterSetter, "Zorvo.ShopItemMenuButtonParameterSetter");

}  // namespace Zorvo
