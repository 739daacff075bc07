/*
 * Drives unlocking and equipping of guns by dispatching messages to a booted shop world, then
 * reads the outcome from the game state, the gun models, the balance and a log of sent messages.
 * Coin guns need a selection followed by an unlock request, while a boss defeat or a purchased
 * product unlocks a gun without one. The fixture boots first and listens afterwards, so equipping
 * the initial gun at start does not count in the log. Game state and the hub are global, so each
 * test reads its results through them and not through return values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/bosses/BossMonsterModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/shop/EquippedGunModel.h"
#include "gameplay/shop/GunModel.h"
#include "gameplay/shop/GunsMessages.h"
#include "gameplay/shop/ItemsCategoryModels.h"
#include "gameplay/shop/ShopModels.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/currency/CurrencyManager.h"
#include "monetisation/iap/IAPMessages.h"
#include "tests/monetisation/ShopWorld.h"

using namespace Zorvo;
using engine::Ref;
using shop_testing::MessageLog;
using shop_testing::ShopWorld;

namespace {

// A linear search by id through the unlocked items held in the game state.
bool Unlocked(const std::string& id) {
  const auto& items = GameState::Instance().UnlockedItems;
  return std::find(items.begin(), items.end(), id) != items.end();
}

class GunsShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    log.Listen<GunEquippedMessage, ItemUnlockedMessage, RequestPlayUnlockedItemEffectMessage,
               WatchedRvForItemMessage>();
  }
  Ref<GunModel> Gun(const std::string& name) { return world.Asset<GunModel>("Assets/Guns/" + name); }
  // The category is fetched as a general asset and then cast to the interface, because the
  // categories have different concrete classes, such as the coin and the boss one.
  void Select(const std::string& gun, const std::string& category) {
    GlobalMessagesHub::Instance().Dispatch(RequestSelectItemMessage(
        Ref<IItemModel>(Gun(gun).Get()), world.Asset<ZorvoAsset>("Assets/Guns/" + category).As<IItemsCategoryModel>()));
  }

  ShopWorld world;
  MessageLog log;
};

TEST_F(GunsShopTest, TheInitialGunIsUnlockedAndEquippedAtStart) {
  EXPECT_TRUE(Unlocked("Pistol"));
  // The stored id is optional; a missing one becomes an empty string and fails the comparison
  // instead of throwing.
  EXPECT_EQ(GameState::Instance().EquippedGun.value_or(""), "Pistol");
  EXPECT_EQ(ServiceLocator::Get<EquippedGunModel>()->Model(), Gun("Pistol"));
}

TEST_F(GunsShopTest, ACoinGunBoughtFromABalanceOf150At100Leaves50AndIsEquipped) {
  CurrencyManager::SetBalance(Currency::Coins, 150);
  Select("Blaster", "CoinsGuns");
  EXPECT_EQ(log.Count<GunEquippedMessage>(), 0);  // a locked gun is only selected
  // The request carries no gun: it acts on the earlier selection, so Select has to come first. The
  // price of 100 leaves 150 - 100 = 50.
  GlobalMessagesHub::Instance().Dispatch(RequestUnlockSelectedItemMessage::instance);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 50);
  EXPECT_TRUE(Unlocked("Blaster"));
  EXPECT_TRUE(Gun("Blaster")->IsEquipped());
  EXPECT_EQ(log.Count<GunEquippedMessage>(), 1);
  EXPECT_EQ(log.Count<RequestPlayUnlockedItemEffectMessage>(), 1);
  EXPECT_EQ(ShopWorld::CountEvents("BoughtItem"), 1);
}

TEST_F(GunsShopTest, ACoinGunTooDearIsNotBought) {
  // One coin short of the price of 100, the nearest balance that must be refused, and it must stay
  // untouched.
  CurrencyManager::SetBalance(Currency::Coins, 99);
  Select("Blaster", "CoinsGuns");
  GlobalMessagesHub::Instance().Dispatch(RequestUnlockSelectedItemMessage::instance);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 99);
  EXPECT_FALSE(Unlocked("Blaster"));
}

TEST_F(GunsShopTest, TheBossGunUnlocksOnDefeatAndIsEquippedAfterGameOver) {
  auto boss = world.Asset<BossMonsterModel>("Assets/Bosses/Boss1");
  GlobalMessagesHub::Instance().Dispatch(BossDefeatedMessage(boss));
  EXPECT_TRUE(Unlocked("Flamethrower"));
  // The unlock is immediate, but equipping waits for the game over and then for a further delay.
  EXPECT_FALSE(Gun("Flamethrower")->IsEquipped());
  GlobalMessagesHub::Instance().Dispatch(GameOverMessage());
  // The delay ends between 0.2 and 0.2 + 0.4 = 0.6 seconds after the game over.
  world.Run(0.2);
  EXPECT_FALSE(Gun("Flamethrower")->IsEquipped());
  world.Run(0.4);
  EXPECT_TRUE(Gun("Flamethrower")->IsEquipped());
  EXPECT_EQ(log.Count<RequestPlayUnlockedItemEffectMessage>(), 1);
  // A boss gun already owned is neither shown nor equipped again.
  Gun("Pistol")->Equip();
  GlobalMessagesHub::Instance().Dispatch(BossDefeatedMessage(boss));
  GlobalMessagesHub::Instance().Dispatch(GameOverMessage());
  // Longer than the delay seen above, so a second equipping would have happened by now.
  world.Run(1);
  EXPECT_TRUE(Gun("Pistol")->IsEquipped());
}

TEST_F(GunsShopTest, AVideoGunUnlocksAfterItsCountOfVideos) {
  Select("Zapper", "RVGuns");
  for (int video = 1; video <= 3; ++video) {
    // Checked before each video, so the first two are shown to leave the gun locked and only the
    // third opens it.
    EXPECT_FALSE(Unlocked("Zapper")) << video;
    GlobalMessagesHub::Instance().Dispatch(GunRewardedVideoSuccessMessage(Ref<IItemModel>(Gun("Zapper").Get())));
  }
  EXPECT_TRUE(Unlocked("Zapper"));
  EXPECT_TRUE(Gun("Zapper")->IsEquipped());
  EXPECT_EQ(log.Count<WatchedRvForItemMessage>(), 3);
  EXPECT_EQ(*GameState::RvsWatchedPerItem->Find("Zapper"), 3);
}

TEST_F(GunsShopTest, APurchasedProductUnlocksItsGuns) {
  GlobalMessagesHub::Instance().Dispatch(IAPPurchasedMessage("goldengun"));
  EXPECT_TRUE(Unlocked("GoldenGun"));
  EXPECT_TRUE(Gun("GoldenGun")->IsEquipped());  // selected, and so equipped
  // An unknown product has no expectation of its own; the dispatch just has to return without
  // throwing.
  GlobalMessagesHub::Instance().Dispatch(IAPPurchasedMessage("nosuchproduct"));
}

TEST_F(GunsShopTest, TheEquippedGunIsRestoredFromTheState) {
  GameState::Instance().EquippedGun = "Laser";
  auto equipped = ServiceLocator::Get<EquippedGunModel>();
  equipped->EquipGunFromState();
  EXPECT_EQ(equipped->Model(), Gun("Laser"));
  GameState::Instance().EquippedGun = "NoSuchGun";
  // Cleared so that the Laser equipped above cannot linger; the Pistol found next is the fallback
  // for an id that matches no gun.
  equipped->equippedGun.Reset();
  equipped->EquipGunFromState();
  EXPECT_EQ(equipped->Model(), Gun("Pistol"));
}

TEST_F(GunsShopTest, CategoryTextsAndPrices) {
  auto coins = world.Asset<CoinsItemsCategoryModel>("Assets/Guns/CoinsGuns");
  EXPECT_EQ(coins->GetPrice("Laser"), 250);
  // -1 stands for no price: this gun is selected through the video category, not this one.
  EXPECT_EQ(coins->GetPrice("Zapper"), -1);
  EXPECT_EQ(coins->GetItemsCount(), 4);
  // An index far beyond the four items yields the Pistol instead of an error.
  EXPECT_EQ(coins->GetItemAt(99), Ref<IItemModel>(Gun("Pistol").Get()));
  // The texts below follow the current selection, so it must be made before they are read.
  Select("Shotgun", "CoinsGuns");
  EXPECT_EQ(coins->GetText(0), "1");
  EXPECT_EQ(coins->GetText(2), "100");
  EXPECT_EQ(coins->GetText(3), "150");
  auto bosses = world.Asset<BossItemsCategoryModel>("Assets/Guns/BossGuns");
  Select("FreezeRay", "BossGuns");
  // Text 2 depends on the kind of category: a number for coin guns, a name here.
  EXPECT_EQ(bosses->GetText(2), "Frost Maw");
}

}  // namespace
