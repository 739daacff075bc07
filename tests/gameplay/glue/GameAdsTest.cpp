/*
 * Checks when the game shows its ads, by counting the calls that reach the simulated ad service.
 * Each test starts from a booted shop world with a game-over chance of 1 and ads already loaded,
 * then changes one condition such as games played, a used continue, ownership or the remote
 * configuration. Game-over messages go through the global hub, as in play, while banners and
 * videos are asked for through the Ads interface. The call counts run on through a test, so every
 * expected number is a total.
 */
#include <gtest/gtest.h>

#include "base/collections/CollectionsExtensions.h"
#include "core/config/RemoteConfigManager.h"
#include "gameplay/glue/GameAds.h"
#include "gameplay/run/ContinueModel.h"
#include "gameplay/run/RunMessages.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/iap/IAP.h"
#include "tests/monetisation/ShopWorld.h"

using namespace Zorvo;
using shop_testing::ShopWorld;

namespace {

class GameAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    ads = GameAds::Instance();
    ASSERT_TRUE(ads);
    // A chance of 1 makes the roll certain, so a missing interstitial can only come from the
    // condition under test.
    ads->placementChance["GameOver"] = 1;
    world.Run(1);
    // An availability test asks for a load once the first half second of game time passed.
    Ads::CanShowStaticAd("GameOver", true);
    // Gives the load asked for above time to start and finish; without it the shows would fail for
    // want of an ad.
    world.Run(1.5);
  }
  // Returns all shows since the start of the test, not just those of this message, so a refused
  // show leaves the number as it was.
  int GameOverShows() {
    GlobalMessagesHub::Instance().Dispatch(GameOverMessage());
    return static_cast<int>(world.ads().CountCalls("ShowInterstitial(GameOver)"));
  }

  ShopWorld world;
  engine::Ref<GameAds> ads;
};

TEST_F(GameAdsTest, TheGameOverInterstitialWaitsForTwoGames) {
  for (int games : {0, 1}) {
    GameState::SetGames(games);
    EXPECT_EQ(GameOverShows(), 0) << games;
  }
  GameState::SetGames(2);
  EXPECT_EQ(GameOverShows(), 1);
}

TEST_F(GameAdsTest, NoInterstitialAfterAContinueOrWithAChanceOfZero) {
  GameState::SetGames(5);
  ads->continueModel->ContinueUsed = true;
  EXPECT_EQ(GameOverShows(), 0);
  ads->continueModel->ContinueUsed = false;
  ads->placementChance["GameOver"] = 0;
  EXPECT_EQ(GameOverShows(), 0);
  // A request message skips the roll.
  GlobalMessagesHub::Instance().Dispatch(RequestShowStaticAdMessage("GameOver"));
  // Every earlier message was refused, so the single show counted here is that of the request,
  // made with the chance still at 0.
  EXPECT_EQ(world.ads().CountCalls("ShowInterstitial(GameOver)"), 1u);
}

TEST_F(GameAdsTest, OwningNoAdsStopsInterstitialsAndTheBannerButNotVideos) {
  GameState::SetGames(5);
  GameState::Instance().IsNoAdsOwned = true;
  EXPECT_EQ(GameOverShows(), 0);
  EXPECT_FALSE(ads->ShouldShowBanner("GlobalBanner"));
  EXPECT_TRUE(ads->ShouldShowRewardedVideo("Continue"));
  // The store starting up later, not knowing of the product, does not bring ads back.
  world.Run(1);
  ASSERT_TRUE(IAP::IsConnectionInitialized());
  // A double negative: ownership must still be reported as true after the store has connected.
  EXPECT_FALSE(ads->IsNoAdsOwned() == false);
  EXPECT_EQ(GameOverShows(), 0);
}

TEST_F(GameAdsTest, TheRemoteAdsKeyReconfiguresTheService) {
  auto config = CollectionsExtensions::DictionaryFromJson(R"({"ads": {
      "rewarded_video": [{"name": "AdMob", "chance": 1}],
      "placements": [{"name": "GameOver", "chance": 0.25}, {"name": "Nowhere", "chance": 1}],
      "rvLimit": 4}})");
  ads->Reconfigure(config);
  EXPECT_FLOAT_EQ(ads->placementChance.at("GameOver"), 0.25f);
  // A placement the game does not have is dropped rather than added to the table.
  EXPECT_FALSE(ads->placementChance.contains("Nowhere"));
  EXPECT_EQ(ads->maxRewardedVideosPerSession, 4);
  // The new list names only AdMob, and with it no video is ready for this placement.
  EXPECT_FALSE(Ads::CanShowRewardedVideo("Continue"));
}

TEST_F(GameAdsTest, ABadRemoteProviderListLeavesTheOldOneInForce) {
  auto config = CollectionsExtensions::DictionaryFromJson(
      R"({"ads": {"rewarded_video": [{"name": "AdMob", "chance": 1}, {"name": "Nobody", "chance": 1}]}})");
  ads->Reconfigure(config);
  // One unknown name rejects the whole list. AdMob, valid by itself, is not taken over either.
  ASSERT_EQ(ads->rewardedVideoProviders.size(), 1u);
  EXPECT_EQ(ads->rewardedVideoProviders[0].provider, Ads::Provider::Supersonic);
  EXPECT_TRUE(Ads::CanShowRewardedVideo("Continue"));
}

TEST_F(GameAdsTest, TheBannerRestoresWithoutANewLoad) {
  ASSERT_TRUE(ads->ShouldShowBanner("GlobalBanner"));
  Ads::ShowBanner("GlobalBanner", true);
  world.Run(1);
  EXPECT_EQ(Ads::CurrentBannerState(), Ads::BannerState::Shown);
  Ads::HideBanner();
  EXPECT_EQ(Ads::CurrentBannerState(), Ads::BannerState::Hidden);
  Ads::ShowBanner("GlobalBanner", false);
  EXPECT_EQ(Ads::CurrentBannerState(), Ads::BannerState::Shown);
  // The second show passes false and the banner is still at the top: restoring a hidden banner
  // keeps its place.
  EXPECT_TRUE(Ads::BannerAtTop());
  EXPECT_EQ(world.ads().CountCalls("LoadBanner"), 1u);
  EXPECT_EQ(world.ads().CountCalls("DisplayBanner()"), 1u);
}

}  // namespace
