// The shop-item drawables: models found by layout, menu parameter or parent, the item's
// icon and the menu button's item parameter.
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "monetisation/iap/ShopItemConfig.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/menus/MenuButton.h"
#include "ui/views/ShopItemViews.h"

namespace {

using ui_fixture::UiWorld;

// Shop-item views are checked as a chain: menu parameters give a model its item by id, and the
// icon and the menu button's parameter setter read that item from the model when drawn. The
// fixture supplies a shop with one registered item that has an icon, and a plain item left out of
// the shop's table. The card is activated after its children are in place, because the setter
// looks for its model among its parents.
struct ShopWorld : UiWorld {
  ShopWorld() {
    auto& resources = engine::Resources::Current();
    shop = &resources.CreateAsset<Zorvo::Shop>();
    shop->OnGameAwake();
    laser = &resources.CreateAsset<Zorvo::ShopItemWithIconConfig>();
    laser->id = "laser";
    laser->price = 250;
    laser->icon = "LaserIcon";
    plain = &resources.CreateAsset<Zorvo::ShopItemConfig>();
    plain->id = "plain";
    // Lookup by id goes through this table, so "laser" can be found while "plain" has to be
    // assigned to a model by hand.
    shop->configs["laser"] = engine::Ref<Zorvo::ShopItemConfig>(laser);
  }
  // These point at assets created through the resources; the fixture does not delete them.
  Zorvo::Shop* shop;
  Zorvo::ShopItemWithIconConfig* laser;
  Zorvo::ShopItemConfig* plain;
};

TEST(ShopItemViews, TheItemComesFromTheMenuParametersAndItsIconAndIdFollowIt) {
  ShopWorld w;
  auto card = w.Rect("Card", 0, 0, 100, 100, {}, false, false);
  auto& model = card->AddComponent<Zorvo::ShopItemInitParamsModel>();
  auto iconObject = w.Rect("Icon", 0, 0, 50, 50, card, true, true);
  auto& icon = iconObject->AddComponent<Zorvo::ShopItemIcon>();
  // The icon is given its model explicitly, unlike the setter below, which has to find one itself.
  icon.model = engine::Ref<Zorvo::ShopItemModelBase>(&model);
  auto buy = w.Rect("Buy", 0, 0, 50, 50, card, true, true);
  buy->AddComponent<engine::Button>();
  buy->AddComponent<Zorvo::ButtonClickOrderHandler>();
  auto& button = buy->AddComponent<Zorvo::MenuButton>();
  auto& setter = buy->AddComponent<Zorvo::ShopItemMenuButtonParameterSetter>();
  card->SetActive(true);
  EXPECT_EQ(setter.model.Get(), &model);  // found on the nearest parent

  EXPECT_FALSE(setter.OnDraw());  // no item yet: the button's parameters stay
  EXPECT_FALSE(button.parametersMap->contains("Id"));
  model.Init(Zorvo::MakeMenuParameters({{"Id", "laser"}}));
  model.Init(nullptr);  // keeps its item
  ASSERT_EQ(model.Item().Get(), w.laser);
  // Text 0 is the item's price, 250 from the fixture, as a string.
  EXPECT_EQ(model.GetText(0), "250");
  EXPECT_TRUE(icon.OnDraw());
  EXPECT_EQ(icon.iconImage->sprite, "LaserIcon");
  EXPECT_TRUE(setter.OnDraw());
  EXPECT_EQ(button.parametersMap->at("Id"), "laser");

  model.item = engine::Ref<Zorvo::ShopItemConfig>(w.plain);  // no icon: the image stays
  icon.OnDraw();
  EXPECT_EQ(icon.iconImage->sprite, "LaserIcon");
  // An id the shop does not know clears the item, whereas the null parameters earlier left it
  // alone.
  model.Init(Zorvo::MakeMenuParameters({{"Id", "unknown"}}));
  EXPECT_FALSE(model.Item());
}

}  // namespace
