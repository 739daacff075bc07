// The shop's store purchases, restores and prices on the real first scene with the
// simulated store and a fresh data folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "monetisation/iap/IAP.h"
#include "platform/store/SimulatedStore.h"
#include "platform/store/Store.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::PlayWorld;
using Zorvo::GameState;
using Zorvo::IAP;

// Compares item names exactly, including case: the item is "GoldenGun" while the store product is
// "goldengun".
bool Unlocked(const GameState& state, const std::string& gun) {
  return std::find(state.UnlockedItems.begin(), state.UnlockedItems.end(), gun) != state.UnlockedItems.end();
}

// The folder is declared outside the inner block, so it outlives the first world and hands its
// saved data to the second.
TEST(Shop, AStoreGunIsBoughtThroughTheStoreAndSurvivesARestart) {
  testing_support::TempFolder folder;
  {
    PlayWorld w(folder.path());
    w.Boot();
    ASSERT_TRUE(IAP::IsConnectionInitialized());
    EXPECT_FALSE(Unlocked(GameState::Instance(), "GoldenGun"));
    IAP::Purchase("goldengun");
    w.t.StepSeconds(1);
    EXPECT_TRUE(Unlocked(GameState::Instance(), "GoldenGun"));
    EXPECT_TRUE(IAP::IsOwned("goldengun"));
    // Writes out a save that is still waiting before the world goes away, so the second world does
    // not depend on save timing.
    Zorvo::GameStateManager::FlushPendingSave();
  }
  PlayWorld again(folder.path());
  again.Boot();
  EXPECT_TRUE(Unlocked(GameState::Instance(), "GoldenGun"));
}

// Both cases have the store report the same purchase at start. What differs is whether the saved
// state already knows its record, and that decides between a restore event and a first purchase
// event.
TEST(Shop, AProductTheStoreReportsAtStartIsARestoreWithItsRecordAndANewPurchaseWithout) {
  struct Case {
    const char* product;
    bool recorded;
    const char* gun;
  };
  for (const Case& c : {Case{"goldengun", true, "GoldenGun"}, Case{"goldengun", false, "GoldenGun"}}) {
    SCOPED_TRACE(c.recorded ? "recorded" : "not recorded");
    testing_support::TempFolder folder;
    // The record is the product, a space and the order, here "goldengun GPA.earlier". It must
    // match the saved form exactly.
    const std::string record = std::string(c.product) + " GPA.earlier";
    if (c.recorded) {
      // This world closes at the end of the block, before the next one opens the same folder.
      PlayWorld first(folder.path());
      first.Boot();
      GameState::IAPIds->Add(record);
      Zorvo::GameStateManager::Save();
      Zorvo::GameStateManager::FlushPendingSave();
    }
    PlayWorld w(folder.path());
    // Added before the boot, so the store already owns the product when it starts up.
    platform::Store::Simulated().AddOwnedProduct(c.product, "GPA.earlier");
    w.Boot();
    w.t.StepSeconds(1);
    EXPECT_TRUE(Unlocked(GameState::Instance(), c.gun));
    // A purchase without a record gets one now, so this holds in both cases.
    EXPECT_TRUE(GameState::IAPIds->Contains(record));
    EXPECT_FALSE(Zorvo::UIManager::instance->IsPopupShown("InformationPopup")) << "no popup either way";
    const auto restores = PlayWorld::Events("Restore");
    const auto firstBuys = PlayWorld::Events("FirstRealBuy");
    if (c.recorded) {
      ASSERT_EQ(restores.size(), 1u);
      EXPECT_EQ(restores[0].At("item").AsString(), c.product);
      EXPECT_TRUE(firstBuys.empty());
    } else {
      EXPECT_TRUE(restores.empty());
      ASSERT_EQ(firstBuys.size(), 1u);
      EXPECT_EQ(firstBuys[0].At("item").AsString(), c.product);
    }
  }
}

TEST(Shop, BeforeTheStoreIsReadyAPriceIsTheDollarPriceThenTheStoresText) {
  PlayWorld w;
  // The store settings must be in place before the boot, because that is when the connection
  // starts. Thirty seconds keeps it unready long enough to read the first price.
  platform::Store::Simulated().initializeSeconds = 30;
  platform::Store::Simulated().prices["goldengun"] = {1.99, "1,99 EUR", "EUR"};
  w.Boot();
  ASSERT_FALSE(IAP::IsConnectionInitialized());
  EXPECT_EQ(IAP::GetLocalizedPriceString("goldengun"), "$1.99");
  w.t.StepSeconds(30);
  ASSERT_TRUE(IAP::IsConnectionInitialized());
  EXPECT_EQ(IAP::GetLocalizedPriceString("goldengun"), "1,99 EUR");
}

}  // namespace
