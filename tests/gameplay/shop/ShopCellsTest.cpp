// The guns shop's pooled pages and cells over the real catalogue of the first scene.
#include <gtest/gtest.h>

#include "core/messages/GlobalMessagesHub.h"
#include "gameplay/shop/CoinsGiftMessages.h"
#include "gameplay/shop/GunModel.h"
#include "gameplay/shop/GunsMessages.h"
#include "gameplay/shop/ItemsCategoryModels.h"
#include "gameplay/shop/ShopCells.h"
#include "gameplay/shop/ShopModels.h"
#include "monetisation/currency/CurrencyMessages.h"
#include "services/pools/SceneObjectPool.h"
#include "tests/monetisation/ShopWorld.h"

using namespace Zorvo;
using engine::Ref;
using shop_testing::ShopWorld;

namespace {

/// A page with a pool of three cells, each cell selecting itself.
class ShopPage : public ::testing::Test {
 protected:
  // Builds the template and the page inactive, wires their components, and only then activates the
  // page.
  void SetUp() override {
    world.Boot();
    auto cellTemplate = world.t.Make("Cell", false);
    auto& cell = cellTemplate->AddComponent<PoolableItemModel>();
    // Points at the model on the same object. In the pooled copies this has to lead to each copy's
    // own model, which the first test checks by selecting through the second cell.
    cellTemplate->AddComponent<RequestSelectItemMessageGenerator>().item = Ref<PoolableItemModel>(&cell);

    pageObject = world.t.Make("Page", false);
    pageObject->AddComponent<ItemsCategoryModelComponent>();
    page = Ref<PoolableItemsPanelModel>(&pageObject->AddComponent<PoolableItemsPanelModel>());
    auto cells = world.t.Make("Cells");
    cells->transform().SetParent(&pageObject->transform());
    auto& pool = cells->AddComponent<SceneObjectPool>();
    pool.pooledObjectTemplate = cellTemplate;
    // One more than the two items the first test shows, so a cell is left over and must stay
    // inactive.
    pool.poolSize = 3;
    // Comes last, so the pool already has its template and size when it becomes active.
    pageObject->SetActive(true);
  }
  // Inactive children are left out, so this counts the cells lent to items and not the whole pool.
  std::vector<Ref<PoolableItemModel>> Cells() const {
    std::vector<Ref<PoolableItemModel>> active;
    for (const auto& c : pageObject->GetComponentsInChildren<PoolableItemModel>(false)) active.push_back(c);
    return active;
  }

  ShopWorld world;
  Ref<engine::SceneObject> pageObject;
  Ref<PoolableItemsPanelModel> page;
};

TEST_F(ShopPage, APageLendsOneCellPerItemAndACellSelectsItsGunInThePagesCategory) {
  auto coins = world.Asset<ZorvoAsset>("Assets/Guns/CoinsGuns").As<IItemsCategoryModel>();
  // Index 0 is skipped; 1 and 2 are the Blaster and the Shotgun, both still locked.
  std::vector<Ref<IItemModel>> items = {coins->GetItemAt(1), coins->GetItemAt(2)};
  // Two items go in and 3 comes back, which matches the pool's size and not the number of items.
  EXPECT_EQ(page->Activate({items, coins, 4}), 3);
  EXPECT_EQ(page->Index(), 4);
  EXPECT_EQ(page->ItemsCategoryModel().Get(), coins.Get());

  const auto cells = Cells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->Id(), "Blaster");
  EXPECT_EQ(cells[1]->Id(), "Shotgun");
  EXPECT_EQ(cells[0]->GetText(0), "Blaster");
  EXPECT_EQ(cells[0]->GetSprite(0), "Guns/BlasterIcon");
  EXPECT_NE(cells[0]->GetSprite(0), cells[1]->GetSprite(0)) << "each gun has a look of its own";
  // Asserted because the next lines dereference it.
  ASSERT_TRUE(cells[0]->CategoryModel());
  EXPECT_EQ(cells[0]->CategoryModel()->Category(), ItemCategory::Coins);
  EXPECT_EQ(cells[0]->CategoryModel()->GetText(2), "-1") << "nothing selected yet";

  auto generator = cells[1]->GetComponent<RequestSelectItemMessageGenerator>();
  // The generator builds the message from its cell's item and the page's category, so the
  // selection below must show both the second gun and the coin category.
  GlobalMessagesHub::Instance().Dispatch(generator->New());
  auto selected = ServiceLocator::Get<SelectedItemModel>();
  EXPECT_EQ(selected->Id(), "Shotgun");
  EXPECT_EQ(selected->ItemCategory->Category(), ItemCategory::Coins);
  // The same text read -1 before the selection, so the category follows the selected item and not
  // the page.
  EXPECT_EQ(coins->GetText(2), "100") << "the selected gun's price";
  EXPECT_FALSE(selected->IsEquipped()) << "a locked gun is only selected";
}

TEST_F(ShopPage, SelectingAnUnlockedGunsCellEquipsIt) {
  auto coins = world.Asset<ZorvoAsset>("Assets/Guns/CoinsGuns").As<IItemsCategoryModel>();
  auto blaster = world.Asset<GunModel>("Assets/Guns/Blaster");
  // Unlocking first is the only difference from the locked case above: the same selection message
  // now equips as well.
  blaster->Unlock();
  page->Activate({std::vector<Ref<IItemModel>>{Ref<IItemModel>(blaster)}, coins, 0});
  // One item was given, so the first active cell is the only one lent.
  GlobalMessagesHub::Instance().Dispatch(Cells()[0]->GetComponent<RequestSelectItemMessageGenerator>()->New());
  EXPECT_TRUE(blaster->IsEquipped());
}

TEST_F(ShopPage, ACellWithoutItsItemIsALayoutError) {
  auto o = world.t.Make("Orphan");
  auto& generator = o->AddComponent<RequestSelectItemMessageGenerator>();
  // The item reference was never set, and New refuses to build a message without it instead of
  // sending an empty selection.
  EXPECT_THROW(generator.New(), std::logic_error);
}

TEST(CoinsEffects, EachViewTakesItsOwnRequestsCoinsAndKeepsThemForOtherMessages) {
  ShopWorld world;
  world.Boot(false);
  auto o = world.t.Make("Effects");
  auto& video = o->AddComponent<RVCoinsEffectModel>();
  auto& gift = o->AddComponent<CoinsGiftEffectModel>();
  // The amounts differ, 30 and 12, so a view that took the other's message would show it in its
  // text.
  const RequestPlayRVCoinsEffectMessage videoCoins(30);
  const RequestPlayCoinsGiftEffectMessage giftCoins(12);
  video.Draw(&videoCoins);
  gift.Draw(&giftCoins);
  EXPECT_EQ(video.GetText(0), "30");
  EXPECT_EQ(gift.GetText(0), "12");
  // Each view is handed the other's message, and one of them null; neither may change or clear its
  // text.
  video.Draw(&giftCoins);
  gift.Draw(&videoCoins);
  gift.Draw(nullptr);
  EXPECT_EQ(video.GetText(0), "30");
  EXPECT_EQ(gift.GetText(0), "12");
}

}  // namespace
