/*
 * Checks the rules for the coin balance and for the running totals of coins earned and spent,
 * through CurrencyManager's static calls on a booted world. The totals matter beyond statistics:
 * they decide whether a player counts as new and is due the initial balance. Refused or corrected
 * amounts are checked through the error events they leave in the analytics queue.
 */
#include <gtest/gtest.h>

#include "core/lifecycle/ServiceLocator.h"
#include "gameplay/shop/GameCurrencyManager.h"
#include "monetisation/currency/CurrencyManager.h"
#include "tests/monetisation/ShopWorld.h"

using namespace Zorvo;
using shop_testing::ShopWorld;

namespace {

TEST(WalletTest, CoinsCreditedBeforeStartUpAddToTheInitialBalance) {
  ShopWorld world;
  // No wallet has been started yet, so the 5 coins are held as a pre-start credit. Booting gives
  // the initial 50 and then adds them, which also uses the credit up; setting the initial balances
  // again changes nothing.
  CurrencyManager::EarnAmount(Currency::Coins, 5, false);
  ASSERT_TRUE(CurrencyManager::preInitCredits());
  world.Boot();
  EXPECT_FALSE(CurrencyManager::preInitCredits());
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 55);  // initial 50, then the 5
  CurrencyManager::SetInitialBalances();
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 55);
}

class BootedWalletTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  ShopWorld world;
};

TEST_F(BootedWalletTest, ANewPlayerGetsTheInitialBalanceOnce) {
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 50);
  ASSERT_TRUE(CurrencyManager::SpendAmount(Currency::Coins, 10));
  // The player has already spent coins, so the call leaves 50 - 10 = 40 alone instead of restoring
  // 50.
  CurrencyManager::SetInitialBalances();
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 40);
}

TEST_F(BootedWalletTest, SpendingNeverGoesBelowZero) {
  CurrencyManager::SetBalance(Currency::Coins, 5);
  EXPECT_FALSE(CurrencyManager::SpendAmount(Currency::Coins, 10));
  EXPECT_FALSE(CurrencyManager::SpendAmount(Currency::Coins, -1));
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 5);
  // Spending the exact balance is allowed and leaves 0; only amounts above it or below zero are
  // refused. The later balance of -3 is raised to 0, and the three bad calls leave one error event
  // each.
  EXPECT_TRUE(CurrencyManager::SpendAmount(Currency::Coins, 5));
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 0);
  CurrencyManager::SetBalance(Currency::Coins, -3);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 0);
  EXPECT_EQ(ShopWorld::CountEvents("ERRORInvalidSpend"), 1);
  EXPECT_EQ(ShopWorld::CountEvents("ERRORNegativeSpend"), 1);
  EXPECT_EQ(ShopWorld::CountEvents("ERRORNegativeBalance"), 1);
}

TEST_F(BootedWalletTest, EarningStopsAtTheMostCoinsButCountsTheWholeAmount) {
  CurrencyManager::SetBalance(Currency::Coins, 999800);
  const int earnedBefore = CurrencyManager::GetTotalEarned(Currency::Coins);
  // -1 cannot be a balance, so it shows whether the callback ran at all.
  int changed = -1;
  auto subscription = CurrencyManager::OnBalanceChanged().Subscribe([&](Currency, int b) { changed = b; });
  // 999800 + 500 would be 1000300, so the balance stops at 999900 and only 100 coins are added.
  // Listeners get the capped balance, while the total earned still grows by the full 500.
  CurrencyManager::EarnAmount(Currency::Coins, 500, false);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 999900);
  EXPECT_EQ(changed, 999900);
  EXPECT_EQ(CurrencyManager::GetTotalEarned(Currency::Coins), earnedBefore + 500);
}

TEST_F(BootedWalletTest, TheMultiplierIsHeldInItsBoundsAndNeverGivesLessThanOne) {
  auto wallet = GameCurrencyManager::Instance();
  // Each row is multiplier, amount and expected result. 10 at 1.5 gives 15; 5.0 is held to 2, so
  // 10 gives 20; 3 at 0.1 still gives 1; an amount of 0 stays 0.
  for (auto [fixed, amount, expected] : {std::tuple{1.5f, 10, 15}, {5.0f, 10, 20}, {0.1f, 3, 1}, {1.0f, 0, 0}}) {
    wallet->currencyMultipliers[Currency::Coins].staticValue = fixed;
    EXPECT_EQ(CurrencyManager::GetAmountWithMultiplier(Currency::Coins, amount), expected) << fixed;
  }
}

TEST_F(BootedWalletTest, AStoredTotalPastTheIntRangeIsNoNewPlayer) {
  // Totals are unsigned in the saved state; one past the int range must not read as a
  // negative total, which would make the initial balance due again.
  CurrencyManager::SetBalance(Currency::Coins, 7);
  GameState& state = GameState::Instance();
  state.TotalCoinsSpent = 3000000000u;
  state.TotalCoinsEarned = 0;
  // Read as a 32-bit int, 3000000000 would wrap to -1294967296; the getter holds it at the largest
  // int instead.
  EXPECT_EQ(CurrencyManager::GetTotalSpent(Currency::Coins), 2147483647);
  CurrencyManager::SetInitialBalances();
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 7);
  // The spent total is cleared so that the earned total alone must mark the player as not new. A
  // balance other than 7 would mean that the initial 50 had been given again.
  state.TotalCoinsSpent = 0;
  state.TotalCoinsEarned = 4000000000u;
  EXPECT_EQ(CurrencyManager::GetTotalEarned(Currency::Coins), 2147483647);
  CurrencyManager::SetInitialBalances();
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), 7);
}

}  // namespace
