// The purchase controls over the real wallet and purchase service of the first scene, with
// the simulated store.
#include <gtest/gtest.h>

#include "core/state/GameState.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "monetisation/currency/CurrencyManager.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPModel.h"
#include "monetisation/iap/ShopItemConfig.h"
#include "tests/monetisation/ShopWorld.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/buttons/PurchaseButtons.h"
#include "ui/conditions/ShowIfIAPOwnedUI.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/text/IAPPriceTexts.h"
#include "ui/views/ShopItemViews.h"

using namespace Zorvo;
using shop_testing::ShopWorld;

namespace {

/// The shop's world with one soft-currency item and a purchase button for it.
class CurrencyPurchase : public ::testing::Test {
 protected:
  // The object is created inactive so that the model, item and item type are all in place before
  // SetActive(true) runs the activation of its components. Adding the button to an active object
  // would let it wake up without an item.
  void SetUp() override {
    world.Boot();
    auto& resources = world.t.world().resources();
    config = &resources.CreateAsset<ShopItemConfig>();
    config->id = "hat";
    config->price = 100;
    auto o = world.t.Make("Buy", false);
    o->AddComponent<engine::Button>();
    o->AddComponent<ButtonClickOrderHandler>();
    auto& model = o->AddComponent<ShopItemModel>();
    model.item = engine::Ref<ShopItemConfig>(config);
    button = engine::Ref<PurchaseWithCurrencyButton>(&o->AddComponent<PurchaseWithCurrencyButton>());
    // The button reaches the config through the model, and the config stays shared: a test that
    // later changes config->price changes what the next click sees, with no need to build the
    // button again.
    button->item = engine::Ref<ShopItemModelBase>(&model);
    button->itemType = "Hat";
    o->SetActive(true);
  }
  static int Coins() { return CurrencyManager::GetBalance(Currency::Coins); }
  /// The last queued event of that name.
  static BI::Record Last(const std::string& name) {
    // Tests may queue the same event several times, so the search runs from the newest record
    // back. A name that was never queued gives null, which has to be ruled out before a field is
    // read.
    const auto& queue = BI::EventsQueue();
    for (auto it = queue.rbegin(); it != queue.rend(); ++it)
      if ((*it)->At("event").AsString() == name) return *it;
    return nullptr;
  }

  // Members are destroyed in reverse order, so the world, declared first, goes last. The config
  // pointer and the button reference point into objects made in this world and mean nothing
  // without it.
  ShopWorld world;
  ShopItemConfig* config = nullptr;
  engine::Ref<PurchaseWithCurrencyButton> button;
};

// A balance of 150 and a price of 100 leave 50. The price is covered, so one click goes the whole
// way: spend, notify subscribers, mark the player as a buyer, queue both events and leave a save
// pending.
TEST_F(CurrencyPurchase, APaidPurchaseSpendsReportsTheFirstBuyAndSaves) {
  CurrencyManager::SetBalance(Currency::Coins, 150);
  int purchased = 0;
  auto counting = button->OnPurchasedEvent.Subscribe([&] { ++purchased; });
  // The subscriber receives the purchase record and adds a field of its own. The check on "extra"
  // below shows that the field lands in the same BoughtItem event as the button's own data.
  auto filling =
      button->OnFillPurchasedDataObject.Subscribe([](const BI::Record& d) { d->Set("extra", engine::Json(7)); });
  button->OnClick();
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(GameState::Instance().ShopEngagement, GameState::ShopEngagementType::Buyer);
  ASSERT_NE(Last("FirstBuy"), nullptr);
  auto bought = Last("BoughtItem");
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->At("item").AsString(), "hat");
  EXPECT_EQ(bought->At("coins").AsInt32(), 100);
  // The size field carries the balance from before the purchase, 150, and not the 50 that remain.
  EXPECT_EQ(bought->At("size").AsInt32(), 150);
  EXPECT_EQ(bought->At("extra").AsInt32(), 7);
  // The purchase leaves its save pending, so the flush has to come before the file is read back;
  // the balance in the file must then match the one in memory.
  GameStateManager::FlushPendingSave();
  EXPECT_EQ(GameState::Deserialize(engine::Files::ReadAll(GameStateManager::Path()))->Coins, 50u);
}

// The free flag is good for one click. The first click leaves 150 untouched and clears the flag,
// the second pays the full 100 and leaves 50.
TEST_F(CurrencyPurchase, AFreePurchaseCostsNothingOnceThenTheFullPrice) {
  CurrencyManager::SetBalance(Currency::Coins, 150);
  button->freeThisTime = true;
  EXPECT_EQ(button->GetPriceString(), "0");
  button->OnClick();
  EXPECT_EQ(Coins(), 150);
  // Counted before the second click, because it is the free purchase that must not be reported as
  // a first buy.
  EXPECT_EQ(ShopWorld::CountEvents("FirstBuy"), 0);
  EXPECT_EQ(Last("BoughtItem")->At("coins").AsInt32(), 0);
  EXPECT_FALSE(button->freeThisTime);
  button->OnClick();
  EXPECT_EQ(Coins(), 50);
}

// The shortfall is price minus balance: 100 - 40 = 60. The click spends nothing and reports the 60
// twice, as a number in the event and as text in the popup parameters.
TEST_F(CurrencyPurchase, AShortBalanceOpensTheLowFundsPopupWithTheCoinsNeeded) {
  CurrencyManager::SetBalance(Currency::Coins, 40);
  button->OnClick();
  EXPECT_EQ(Coins(), 40);
  auto low = Last("LowFundsCoins");
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->At("needed").AsInt32(), 60);
  EXPECT_EQ(low->At("coins").AsInt32(), 100);
  EXPECT_EQ(low->At("size").AsInt32(), 40);
  const auto* popup = world.ui->PopupParameters("InsufficientFundsPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->at("balanceNeeded"), "60");
  EXPECT_EQ(ShopWorld::CountEvents("BoughtItem"), 0);
}

// The per-game balance of -1 counts towards what the player can spend, but the price stays the
// same. With 100 coins, 100 - 1 = 99 is short of the price; with 101, 101 - 1 = 100 is just
// enough, and paying 100 leaves 1.
TEST_F(CurrencyPurchase, ThePerGameBalanceRaisesTheThresholdByOneCoin) {
  button->purchaseWithCurrentGameCurrency = true;
  CurrencyManager::SetBalance(Currency::Coins, 100);
  button->OnClick();
  EXPECT_EQ(Coins(), 100) << "the game's per-game balance is -1";
  EXPECT_NE(Last("LowFundsCoins"), nullptr);
  EXPECT_EQ(ShopWorld::CountEvents("BoughtItem"), 0);
  CurrencyManager::SetBalance(Currency::Coins, 101);
  button->OnClick();
  EXPECT_EQ(Coins(), 1);
  EXPECT_EQ(ShopWorld::CountEvents("BoughtItem"), 1);
}

TEST_F(CurrencyPurchase, BadItemsAreReportedAndNothingIsSpent) {
  struct Case {
    int price;
    bool noItem;
    const char* error;
  };
  // 500 covers the highest price in the table, so a refused purchase here is due to the item and
  // never to low funds.
  CurrencyManager::SetBalance(Currency::Coins, 500);
  // The event queue is not cleared between cases. The counts of 1 still hold because each case has
  // its own error name. The null-item case keeps a valid price of 100, so that the missing item is
  // the only thing wrong.
  for (const Case& c :
       {Case{-5, false, "ERRORNegativePrice"}, Case{0, false, "ERRORZeroPrice"}, Case{100, true, "ERRORNullItem"}}) {
    config->price = c.price;
    // The item is put back after each click, so a case without an item does not affect a case
    // added after it.
    auto keep = button->item;
    if (c.noItem) button->item = {};
    button->OnClick();
    button->item = keep;
    EXPECT_EQ(ShopWorld::CountEvents(c.error), 1) << c.error;
    EXPECT_EQ(Coins(), 500) << c.error;
  }
}

// "12x" is not a whole number, so the button's own 5 is earned. "30" is valid and adds 30, which
// makes 5 + 30 = 35 over the starting balance. The "Gems" entry does not keep those 30 from being
// paid in coins.
TEST(EarnCurrencyButton, EarnsTheMenuAmountAndKeepsItsOwnForAMalformedOne) {
  ShopWorld world;
  world.Boot();
  auto o = world.t.Make("Earn", false);
  o->AddComponent<engine::Button>();
  auto& earn = o->AddComponent<EarnCurrencyButton>();
  earn.amount.staticValue = 5;
  o->SetActive(true);
  // Both expectations are relative to this reading, so the test does not depend on the number of
  // coins a new game starts with.
  const int before = CurrencyManager::GetBalance(Currency::Coins);
  earn.Init(MakeMenuParameters({{"amount", "12x"}}));
  o->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before + 5);
  earn.Init(MakeMenuParameters({{"amount", "30"}, {"currency", "Gems"}}));
  o->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before + 35);
}

// No time is run between activation and the check, so the button has to switch itself off during
// its activation and not on a later frame.
TEST(RestoreTransactionsButton, HidesItselfBecauseTheStoreRestoresOnItsOwn) {
  ShopWorld world;
  world.Boot(false);
  auto o = world.t.Make("Restore", false);
  o->AddComponent<RestoreTransactionsButton>();
  o->SetActive(true);
  EXPECT_FALSE(o->activeSelf());
}

/// The shop's world with the store ready.
class StorePurchase : public ::testing::Test {
 protected:
  // The store needs simulated time to connect. A failed ASSERT in SetUp makes the test framework
  // skip the test body, so no test here presses a button before the store is ready.
  void SetUp() override {
    world.Boot();
    world.Run(0.5);
    ASSERT_TRUE(IAP::IsConnectionInitialized());
  }
  // Each call builds a separate object. The product is set before activation, and a menu parameter
  // given later through Init can still replace it.
  engine::Ref<IAPButton> Button(const std::string& product) {
    auto o = world.t.Make("Store", false);
    o->AddComponent<engine::Button>();
    o->AddComponent<ButtonClickOrderHandler>();
    auto& button = o->AddComponent<IAPButton>();
    button.comZorvoGame = product;
    o->SetActive(true);
    return engine::Ref<IAPButton>(&button);
  }
  ShopWorld world;
};

// The parameters hold no product, so the button keeps "noads". No time passes between the two
// clicks, so the first purchase is still under way when the second arrives, and the store must see
// one request. Ownership follows once time runs.
TEST_F(StorePurchase, ASecondPressWhileBuyingStartsNoSecondPurchase) {
  auto button = Button("noads");
  button->Init(MakeMenuParameters({{"other", "x"}}));
  button->OnClick();
  button->OnClick();
  EXPECT_EQ(world.store().CountCalls("InitiatePurchase(noads)"), 1u);
  world.Run(1);
  EXPECT_TRUE(IAP::IsOwned("noads"));
}

// The button starts with "noads" but names "product" as its parameter, so Init has to replace the
// product. Both ownership checks are needed: one shows that the new product was bought, the other
// that the old one was not.
TEST_F(StorePurchase, TheProductComesFromTheMenuParameter) {
  auto button = Button("noads");
  button->comZorvoGameParameterName = "product";
  button->Init(MakeMenuParameters({{"product", "freecontinue"}}));
  button->OnClick();
  world.Run(1);
  EXPECT_TRUE(IAP::IsOwned("freecontinue"));
  EXPECT_FALSE(IAP::IsOwned("noads"));
}

TEST_F(StorePurchase, OwnershipShowsAndRedrawsAfterThePurchase) {
  auto menu = world.t.Make("Menu");
  auto shown = world.t.Make("Owned");
  // The draw pass is started on the menu, so the element has to be its child to be reached.
  shown->transform().SetParent(&menu->transform());
  auto& owned = shown->AddComponent<ShowIfIAPOwnedUI>();
  owned.comZorvoGames = {"noads"};
  ZorvoMenu::DrawUI(*menu, false, false);
  EXPECT_FALSE(shown->activeSelf());
  // DrawUI is not called again after this purchase. The element can appear only if the purchase
  // itself triggers the redraw.
  Button("noads")->OnClick();
  world.Run(1);
  EXPECT_TRUE(shown->activeSelf()) << "the purchase redrew it";

  // With an empty product list the answer equals the flag: "any owned" draws the element, "all
  // owned" mode does not.
  for (bool any : {true, false}) {
    owned.showIfAnyOwned = any;
    owned.comZorvoGames.clear();
    EXPECT_EQ(owned.ShouldDraw(), any);
  }
}

// The whole part comes from the scaled price and the cents from the real one. For 2.99 scaled to
// 5.98, the 5 is joined with .99 to give "5.99"; 1234.5 with a real price of 0.99 gives
// "1,234.99", with the thousands grouped; 8.0 with 4.0 keeps two zero decimals.
TEST(IAPPriceTexts, ScaledPricesKeepTheRealCents) {
  struct Case {
    float price, scaled;
    const char* text;
  };
  for (const Case& c : {Case{2.99f, 5.98f, "5.99"}, Case{1.99f, 1.99f, "1.99"}, Case{0.99f, 1234.5f, "1,234.99"},
                        Case{4.0f, 8.0f, "8.00"}})
    EXPECT_EQ(FormatScaledPrice(c.price, c.scaled), c.text) << c.price << " " << c.scaled;
}

TEST(IAPPriceTexts, BeforeTheStoreIsReadyTheDollarPriceThenTheStoresText) {
  ShopWorld world;
  // Set before Boot so that the store is still connecting when the first texts are read. The
  // Run(6) further down outlasts these five seconds.
  world.store().initializeSeconds = 5;
  world.store().prices["noads"] = {2.99, "2,99 EUR", "EUR"};
  world.Boot();
  auto& resources = world.t.world().resources();
  auto model = resources.LoadAsset<IAPModel>("Assets/IAP/NoAds");
  auto o = world.t.Make("Price", false);
  auto& text = o->AddComponent<IAPPriceStaticText>();
  // One text finds the product by its id, the other by the model asset. Both must show the same
  // price before and after the store connects.
  text.comZorvoGame = model->GetIapId();
  auto& price = o->AddComponent<IAPPriceTextModel>();
  price.iapModel = model;
  o->SetActive(true);
  ASSERT_FALSE(IAP::IsConnectionInitialized());
  const std::string dollars = "$" + engine::FormatGeneral(model->GetDefaultPriceInUSD(), 7);
  EXPECT_EQ(text.GetText(), dollars);
  EXPECT_EQ(price.GetText(0), dollars);
  text.priceFactor = 0.5f;
  // The reverse flag divides by the factor instead of multiplying. A default price of 2.99 with a
  // factor of 0.5 would become 2.99 / 0.5 = 5.98, shown as "5.99" once the real cents are kept.
  text.reverseFactor = true;
  EXPECT_EQ(text.GetText(), FormatScaledPrice(model->GetDefaultPriceInUSD(), model->GetDefaultPriceInUSD() / 0.5f));
  // A factor of 1 turns scaling off again, so the store's own text can be expected unchanged below
  // although the reverse flag stays set.
  text.priceFactor = 1;

  world.Run(6);
  ASSERT_TRUE(IAP::IsConnectionInitialized());
  EXPECT_EQ(text.GetText(), "2,99 EUR");
  EXPECT_EQ(price.GetText(0), "2,99 EUR");
}

}  // namespace
