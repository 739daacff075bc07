/*
 * Takes purchases through the booted shop and the simulated store, from the purchase call to the
 * ownership record, the saved flags and the store's confirmation. A purchase script queued for a
 * product decides how its next purchase ends; with none queued, it succeeds. Results arrive as the
 * world's clock runs, so each step is followed by a short run before anything is checked. Some
 * tests start a second world on the same data folder to see what outlives a restart.
 */
#include <gtest/gtest.h>

#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "gameplay/glue/GameAds.h"
#include "gameplay/shop/GameIAP.h"
#include "monetisation/iap/IAP.h"
#include "monetisation/iap/IAPMessages.h"
#include "tests/monetisation/ShopWorld.h"

using namespace Zorvo;
using platform::PurchaseOutcome;
using shop_testing::MessageLog;
using shop_testing::ShopWorld;
using testing_support::TempFolder;

namespace {

// Records start with the product id and a space. The space is part of the match, so looking for
// "noads" does not find a longer id that merely begins with it.
bool HasRecordOf(const std::string& id) {
  for (const auto& record : GameState::IAPIds->Items())
    if (record.starts_with(id + " ")) return true;
  return false;
}

// The world is held by pointer so that a test can end it midway and start another on the same
// folder.
class PurchaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<ShopWorld>(folder.path());
    world->Boot();
    // The store connects only as time passes, and the tests need the connection before they buy.
    world->Run(0.5);
    ASSERT_TRUE(IAP::IsConnectionInitialized());
    log.Listen<IAPPurchasedMessage>();
  }
  // Starts a purchase and runs a second so that its scripted outcome is delivered. It checks
  // nothing itself, since some callers expect the purchase to fail.
  void Buy(const std::string& id) {
    IAP::Purchase(id);
    world->Run(1);
  }

  // Declared first so that the folder is destroyed last, after the world that saves into it.
  TempFolder folder;
  std::unique_ptr<ShopWorld> world;
  MessageLog log;
};

TEST_F(PurchaseTest, TheCatalogueReachesTheStoreWithTheGamesNamespace) {
  EXPECT_EQ(world->store().CountCalls("Initialize(GooglePlay,[goldengun,freecontinue,noads])"), 1u);
  ASSERT_NE(world->store().Find("noads"), nullptr);
  // The game uses the short id throughout; only the id given to Google Play carries the package
  // prefix.
  EXPECT_EQ(world->store().Find("noads")->definition.storeSpecificIds.at("GooglePlay"), "com.zorvo.brimlow.noads");
}

TEST_F(PurchaseTest, BuyingNoAdsRecordsItAndSurvivesARestart) {
  Buy("noads");
  EXPECT_TRUE(HasRecordOf("noads"));
  EXPECT_TRUE(IAP::IsOwned("noads"));
  EXPECT_TRUE(GameState::Instance().IsNoAdsOwned);
  EXPECT_EQ(log.Count<IAPPurchasedMessage>(), 1);
  // Confirming is what takes the purchase off the store's pending list, and it must happen exactly
  // once.
  EXPECT_EQ(world->store().CountCalls("ConfirmPendingPurchase(noads)"), 1u);
  EXPECT_TRUE(world->store().PendingPurchases().empty());
  EXPECT_FALSE(IAP::currentlyPurchasingItem());
  GameStateManager::FlushPendingSave();

  // The first world has to be gone before the next one boots, because both work through the same
  // global game state.
  world.reset();
  ShopWorld again(folder.path());
  // The gate stays closed, so the store is not started and the ownership found below can only come
  // from the saved state.
  again.Boot(false);
  EXPECT_TRUE(HasRecordOf("noads"));
  EXPECT_TRUE(GameAds::Instance()->IsNoAdsOwned());
  EXPECT_FALSE(GameAds::Instance()->ShouldShowBanner("GlobalBanner"));
}

TEST_F(PurchaseTest, FreeContinueRemovesAdsAndTheNoAdsAnswerDoesNotUndoIt) {
  // "noads" itself is never bought here, yet both the ad configuration and the saved flag must
  // count it as owned.
  Buy("freecontinue");
  EXPECT_TRUE(GameState::Instance().IsFreeContinueOwned);
  EXPECT_TRUE(GameAds::Instance()->IsNoAdsOwned());
  EXPECT_TRUE(GameState::Instance().IsNoAdsOwned);
}

TEST_F(PurchaseTest, ABadSignatureIsRefusedReportedAndLeftWithTheStore) {
  // The script gives the outcome, the failure reason and two receipt flags. The first flag is off
  // here, which makes the signature bad; the next test turns off the second, which drops the
  // transaction id.
  world->store().purchaseScripts["noads"].push_back({PurchaseOutcome::Succeed, {}, false, true});
  Buy("noads");
  EXPECT_FALSE(HasRecordOf("noads"));
  EXPECT_FALSE(GameState::Instance().IsNoAdsOwned);
  EXPECT_EQ(log.Count<IAPPurchasedMessage>(), 0);
  EXPECT_EQ(ShopWorld::CountEvents("ERRORIAPReceipt"), 1);
  // The refused purchase is not confirmed, so it stays pending with the store. The purchase in
  // progress is ended all the same, so that it does not hold up later ones.
  EXPECT_EQ(world->store().PendingPurchases(), std::vector<std::string>{"noads"});
  EXPECT_FALSE(IAP::currentlyPurchasingItem());
}

TEST_F(PurchaseTest, AReceiptWithoutATransactionIdStillOwns) {
  world->store().purchaseScripts["noads"].push_back({PurchaseOutcome::Succeed, {}, true, false});
  Buy("noads");
  EXPECT_TRUE(HasRecordOf("noads"));
  EXPECT_TRUE(IAP::IsOwned("noads"));
}

TEST_F(PurchaseTest, ADeferredPurchaseDoesNotBlockLaterOnes) {
  world->store().purchaseScripts["freecontinue"].push_back({PurchaseOutcome::Defer, {}, false, false});
  Buy("freecontinue");
  EXPECT_TRUE(world->ui->IsPopupShown("InformationPopup"));
  EXPECT_FALSE(IAP::currentlyPurchasingItem());
  Buy("noads");
  EXPECT_TRUE(HasRecordOf("noads"));
  // The approval comes long after the purchase call has ended and another product has been bought,
  // so the grant must not depend on a purchase being in progress.
  world->store().ApproveDeferred("freecontinue");
  world->Run(0.2);
  EXPECT_TRUE(HasRecordOf("freecontinue"));
  EXPECT_TRUE(GameState::Instance().IsFreeContinueOwned);
}

TEST_F(PurchaseTest, CancelAndFailureEndThePurchaseInProgress) {
  // Scripts for one product are used up in order, one per purchase: the first Buy is cancelled and
  // the second is declined. Only the declined one is reported as an error.
  world->store().purchaseScripts["noads"].push_back({PurchaseOutcome::Cancel, {}, false, false});
  world->store().purchaseScripts["noads"].push_back(
      {PurchaseOutcome::Fail, platform::PurchaseFailureReason::PaymentDeclined, false, false});
  Buy("noads");
  EXPECT_FALSE(IAP::currentlyPurchasingItem());
  EXPECT_EQ(ShopWorld::CountEvents("ERRORIAPFailed"), 0);
  Buy("noads");
  EXPECT_EQ(ShopWorld::CountEvents("ERRORIAPFailed"), 1);
  const auto* parameters = world->ui->PopupParameters("InformationPopup");
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->at("text"), "Purchase failed:\nPaymentDeclined");
  EXPECT_FALSE(HasRecordOf("noads"));
}

TEST_F(PurchaseTest, LegacyProductsAreCompletedWithoutGrant) {
  auto iap = GameIAP::Instance();
  platform::StoreProduct legacy;
  legacy.definition.id = "com.zorvo.brimlow.starterpack";
  EXPECT_EQ(iap->ProcessPurchase(legacy), platform::PurchaseProcessingResult::Complete);
  // This id shares only its middle part with the game's own ids, so legacy products cannot be
  // recognised by the full package prefix alone.
  legacy.definition.id = "x.brimlow.reward.y";
  EXPECT_EQ(iap->ProcessPurchase(legacy), platform::PurchaseProcessingResult::Complete);
  EXPECT_EQ(log.Count<IAPPurchasedMessage>(), 0);
}

TEST(PurchaseRestoreTest, OwnedProductsAreRestoredAtStartAndRemoteIapsShapeTheCatalogue) {
  TempFolder folder;
  {
    // This world is never booted; it only provides the data folder into which the remote
    // configuration is saved. The inner scope ends it before the second world reads that folder.
    ShopWorld first(folder.path());
    // The rows differ in kind: a flag given as text, a product the game does not know, a price of
    // 0.5, a missing flag and an entry that is not an object. Of the products named, only "noads"
    // is in the catalogue afterwards.
    GameState::Instance().SavedJsonConfig = R"({"iaps": [
        {"product": "noads", "price": 3.49, "consumable": "false"},
        {"product": "megapack", "price": 9.99, "consumable": false},
        {"product": "cheap", "price": 0.5, "consumable": false},
        {"product": "noflag", "price": 2}, 7]})";
    GameStateManager::Save();
    GameStateManager::FlushPendingSave();
  }
  ShopWorld world(folder.path());
  // Ownership is set before the boot, so the store already has it when it connects. The record
  // must then appear without any purchase call.
  world.store().AddOwnedProduct("noads", "GPA.earlier");
  world.Boot();
  world.Run(0.5);
  ASSERT_TRUE(IAP::IsConnectionInitialized());
  EXPECT_TRUE(HasRecordOf("noads"));
  EXPECT_TRUE(GameState::Instance().IsNoAdsOwned);
  auto iap = IAP::Instance();
  EXPECT_TRUE(iap->genericIAPs.contains("noads"));
  EXPECT_FALSE(iap->genericIAPs.contains("megapack"));
  EXPECT_FALSE(iap->genericIAPs.contains("cheap"));
  EXPECT_FALSE(iap->genericIAPs.contains("noflag"));
  EXPECT_EQ(world.store().Find("megapack"), nullptr);
  EXPECT_EQ(ShopWorld::CountEvents("ERRORIAPConfig"), 1);
}

}  // namespace
