/*
 * Plays the simulated ad-mediation SDK through its public events, with the test world's clock in
 * place of real waiting. Each test subscribes before Init so that no early event is missed, then
 * steps time and checks what arrived. Results come through the subscriptions, while calls() and
 * appKey() show what the simulation was asked.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/SimulatedAdMediationSdk.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

TEST(AdMediationSdkTest, ARewardedVideoOpensPlaysThreeSecondsPaysAndCloses) {
  testing_support::TestWorld t;
  SimulatedAdMediationSdk& sdk = AdMediationSdk::Simulated();
  std::vector<std::string> events;
  auto a = sdk.rewardedVideoAvailabilityChanged.Subscribe([&](bool v) { events.push_back(v ? "available" : "gone"); });
  auto o = sdk.rewardedVideoOpened.Subscribe([&] { events.push_back("opened"); });
  // The expected lists hold no "started" entry, so this handler makes the test fail if that event
  // fires.
  auto s = sdk.rewardedVideoStarted.Subscribe([&] { events.push_back("started"); });
  auto r = sdk.rewardedVideoRewarded.Subscribe(
      [&](const AdPlacementInfo& i) { events.push_back("rewarded " + i.placementName); });
  auto c = sdk.rewardedVideoClosed.Subscribe([&] { events.push_back("closed"); });
  sdk.Init("0123abcd", {AdUnit::RewardedVideo, AdUnit::OfferWall});
  t.StepSeconds(1.1);
  ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
  sdk.ShowRewardedVideo("Coins");
  // Stops just short of the three seconds; the next step reaches 3.1 s, by which the reward and
  // then the close have come.
  t.StepSeconds(2.9);
  EXPECT_EQ(events, (std::vector<std::string>{"available", "opened"}));
  t.StepSeconds(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"available", "opened", "rewarded Coins", "closed"}));
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"Init([RewardedVideo,OfferWall])", "ShowRewardedVideo(Coins)"}));
  EXPECT_EQ(sdk.appKey(), "0123abcd");
}

TEST(AdMediationSdkTest, AnInterstitialIsReadyAfterALoadOnlyWhenItsUnitWasStarted) {
  testing_support::TestWorld t;
  SimulatedAdMediationSdk& sdk = AdMediationSdk::Simulated();
  int ready = 0, failed = 0;
  auto r = sdk.interstitialReady.Subscribe([&] { ++ready; });
  auto f = sdk.interstitialLoadFailed.Subscribe([&](const AdError&) { ++failed; });
  // Interstitial is left out of the started units, so the load below has to end in
  // interstitialLoadFailed.
  sdk.Init("k", {AdUnit::RewardedVideo});
  sdk.LoadInterstitial();
  t.StepSeconds(1.1);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(failed, 1);
}

}  // namespace
