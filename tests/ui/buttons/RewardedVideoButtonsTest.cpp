// The rewarded-video, offer-wall and cross-promotion controls over the real advertising
// service and wallet of the first scene, with the simulated mediation SDK.
#include <gtest/gtest.h>

#include "core/state/GameState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "monetisation/ads/Ads.h"
#include "monetisation/currency/CurrencyManager.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/SimulatedLinkOpener.h"
#include "social/facebook/FacebookController.h"
#include "tests/monetisation/ShopWorld.h"
#include "ui/buttons/AdControls.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/buttons/RewardedVideoButtons.h"
#include "ui/conditions/DrawPassConditions.h"
#include "ui/menus/ZorvoMenu.h"

using namespace Zorvo;
using platform::RewardTiming;
using shop_testing::ShopWorld;

namespace {

/// The shop's world with a canvas (so the input lock can be read) and videos available.
class VideoControls : public ::testing::Test {
 protected:
  // The canvas is handed to the UI manager after Boot has created it. The 1.5 seconds let the
  // simulated SDK get a video ready; if none is available, the ASSERT keeps the test body from
  // running.
  void SetUp() override {
    world.Boot();
    auto canvasObject = world.t.Make("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    world.ui->canvas = engine::Ref<engine::Canvas>(canvasObject->GetComponent<engine::Canvas>());
    world.Run(1.5);
    ASSERT_TRUE(Ads::CanShowRewardedVideo("Coins"));
  }

  /// An inactive button object with an engine button and an order handler.
  engine::Ref<engine::SceneObject> ButtonObject(const std::string& name) {
    auto o = world.t.Make(name, false);
    o->AddComponent<engine::Button>();
    o->AddComponent<ButtonClickOrderHandler>();
    return o;
  }
  /// A video button at the placement with a coins sibling paying `amount`, activated.
  engine::Ref<CurrencyRVButton> CoinsButton(int amount, bool oneTimeUse = false) {
    // Two components share the object: one plays the video for the placement, the other pays the
    // coins. Both are configured before activation, and the short run gives them time to settle
    // before a test clicks.
    auto o = ButtonObject("CoinsVideo");
    o->AddComponent<RewardedVideoButton>().placement = "Coins";
    auto& pay = o->AddComponent<CurrencyRVButton>();
    pay.amountToEarn.staticValue = amount;
    pay.oneTimeUse = oneTimeUse;
    o->SetActive(true);
    world.Run(0.1);
    return engine::Ref<CurrencyRVButton>(&pay);
  }
  // The click enters through the order handler, which passes it on to the components beside it.
  // The object must therefore have a handler, as those from ButtonObject do.
  static void Click(engine::SceneObject& o) { o.GetComponent<ButtonClickOrderHandler>()->OnClick(); }
  bool InputLocked() { return world.ui->InputDisabled(); }

  ShopWorld world;
};

// The video plays for 0.5 s and the forced lock lasts 2 s. At 1.5 s the reward has been paid while
// the input is still locked; at 1.5 + 0.6 = 2.1 s the lock is gone.
TEST_F(VideoControls, APaidVideoPaysOnceShowsTheRewardAndKeepsTheInputLockedForTwoSeconds) {
  auto pay = CoinsButton(1500);
  auto& button = *pay->GetComponent<RewardedVideoButton>();
  int finished = 0;
  auto counting = button.RewardedVideoFinishedSuccessfully.Subscribe([&] { ++finished; });
  std::vector<std::string> placements;
  // This event belongs to the class and passes on the placement, while the one counted above
  // belongs to a single button. One video has to raise each of them once.
  auto announced =
      RVCallbackButtonBase::OnRewardedVideoFinished().Subscribe([&](const std::string& p) { placements.push_back(p); });
  world.ads().rewardedVideo.playSeconds = 0.5;
  const int before = CurrencyManager::GetBalance(Currency::Coins);

  Click(pay->sceneObject());
  EXPECT_EQ(world.ads().CountCalls("ShowRewardedVideo(Coins)"), 1u);
  EXPECT_TRUE(InputLocked());
  world.Run(1.5);  // the video has paid out; the forced lock holds
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(InputLocked()) << "the click's forced lock lasts 2 s whatever the outcome";
  world.Run(0.6);
  EXPECT_FALSE(InputLocked());

  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before + 1500);
  const auto* reward = world.ui->PopupParameters("RewardedVideoRewardPopup");
  ASSERT_NE(reward, nullptr);
  // The popup gets the amount as text with grouped thousands, while the wallet check above
  // compares the plain number 1500.
  EXPECT_EQ(reward->at("reward"), "1,500");
  EXPECT_EQ(reward->at("currency"), "Coins");
  EXPECT_EQ(reward->at("title"), "Your prize:");
  EXPECT_EQ(placements, std::vector<std::string>{"Coins"});
  EXPECT_EQ(ShopWorld::CountEvents("RewardedVideo"), 1);
  // The count above shows that there is one such event. The loop finds it among the other queued
  // events to check that its item is the placement.
  for (const auto& record : BI::EventsQueue()) {
    if (record->At("event").AsString() == "RewardedVideo") {
      EXPECT_EQ(record->At("item").AsString(), "Coins");
    }
  }
  bool loggedRv = false;
  // The && binds before the |=, so one pending event with both the right name and a value of 1 is
  // enough, and other events in the list cannot undo the match.
  for (const auto& e : FacebookController::PendingEvents()) loggedRv |= e.eventName == "rv" && e.valueToSum == 1.0f;
  EXPECT_TRUE(loggedRv);

  // The extra seconds give late callbacks and timers a chance to fire, so a second payment would
  // show up here.
  world.Run(6);
  EXPECT_EQ(finished, 1) << "nothing pays twice";
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before + 1500);
}

// The video closes after 0.5 s with no reward. Six seconds is well past both the video and the 2 s
// forced lock, so by then the wait must have ended and the input must be free, with the balance
// unchanged.
TEST_F(VideoControls, AVideoClosedWithoutRewardPaysNothingAndFreesTheInput) {
  auto pay = CoinsButton(50);
  world.ads().rewardedVideo.reward = RewardTiming::Never;
  world.ads().rewardedVideo.playSeconds = 0.5;
  const int before = CurrencyManager::GetBalance(Currency::Coins);
  Click(pay->sceneObject());
  world.Run(6);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before);
  EXPECT_FALSE(InputLocked());
  EXPECT_FALSE(pay->GetComponent<RewardedVideoButton>()->IsWaiting());
}

TEST_F(VideoControls, WithoutAVideoTheClickHidesTheButtonAndSaysSo) {
  auto pay = CoinsButton(50);
  // Videos are switched off only after the button has been set up with one available. The click
  // therefore meets an active button whose video has gone, and must hide it without calling the
  // SDK.
  world.ads().SetRewardedVideoAvailable(false);
  world.Run(0.1);
  Click(pay->sceneObject());
  EXPECT_FALSE(pay->sceneObject().activeSelf());
  EXPECT_EQ(world.ads().CountCalls("ShowRewardedVideo"), 0u);
  const auto* info = world.ui->PopupParameters("InformationPopup");
  ASSERT_NE(info, nullptr);
  // The source text holds a backslash followed by the letter n, as typed in a text field. InfoText
  // turns that pair into a real line break, which the next expectation spells out.
  EXPECT_EQ(info->at("text"), world.ui->InfoText("Sorry,\\nno video available at this time"));
  EXPECT_EQ(info->at("text"), "Sorry,\nno video available at this time");
}

// Two popups are open, so the test can tell closing the named one from closing whichever is on
// top: PausePopup was opened first and must go, while the later one stays.
TEST_F(VideoControls, AOneTimeButtonHidesAfterItsVideoAndDismissesExactlyItsPopup) {
  world.ui->ShowPopup("PausePopup", nullptr, false, true);
  world.ui->ShowPopup("InsufficientFundsPopup", nullptr, false, true);
  world.Run(0.1);
  auto pay = CoinsButton(10, true);
  // These fields are set on an active button. That works because they are needed only when the
  // video finishes, after the click below.
  pay->dismissPopupOnFinish = true;
  pay->popup = "PausePopup";
  world.ads().rewardedVideo.playSeconds = 0.5;
  Click(pay->sceneObject());
  world.Run(3);
  EXPECT_FALSE(pay->sceneObject().activeSelf());
  EXPECT_FALSE(world.ui->IsPopupShown("PausePopup"));
  EXPECT_TRUE(world.ui->IsPopupShown("InsufficientFundsPopup"));
}

// The wait ends as soon as the object is deactivated, with no frame in between. The one-second
// video is already running and finishes during the four seconds that follow, yet its reward must
// not reach the wallet.
TEST_F(VideoControls, DisablingAWaitingButtonEndsItsWait) {
  auto pay = CoinsButton(10);
  auto button = pay->GetComponent<RewardedVideoButton>();
  world.ads().rewardedVideo.playSeconds = 1;
  Click(pay->sceneObject());
  EXPECT_TRUE(button->IsWaiting());
  pay->sceneObject().SetActive(false);
  EXPECT_FALSE(button->IsWaiting());
  const int before = CurrencyManager::GetBalance(Currency::Coins);
  world.Run(4);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before) << "a disabled button pays nothing";
}

TEST_F(VideoControls, AVideoAvailabilityViewFollowsTheServiceAndRedrawsWhenOneComes) {
  // The fixture starts with a video available, so it is taken away first and the first draw sees
  // the empty state.
  world.ads().SetRewardedVideoAvailable(false);
  world.Run(0.1);
  auto parent = world.t.Make("Menu");
  auto shown = world.t.Make("WhenAvailable");
  shown->transform().SetParent(&parent->transform());
  shown->AddComponent<RewardedVideoUI>().placement = "Coins";
  auto hidden = world.t.Make("WhenNone");
  hidden->transform().SetParent(&parent->transform());
  auto& none = hidden->AddComponent<RewardedVideoUI>();
  none.placement = "Coins";
  // The flag reverses the condition: this view is drawn when there is no video, so the two views
  // are never meant to be visible together.
  none.showIfHasRewardedVideo = false;
  ZorvoMenu::DrawUI(*parent, false, false);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
  // No draw pass is started after this. The change of availability has to reach the views and
  // redraw them.
  world.ads().SetRewardedVideoAvailable(true);
  world.Run(0.1);
  EXPECT_FALSE(hidden->activeSelf()) << "the availability change redrew it";
}

// A placement of "None" means no placement at all: the SDK must be called with empty parentheses
// and not with the word itself. Two clicks three seconds apart must give two calls, so the button
// stays usable after its first opening.
TEST_F(VideoControls, AnOfferWallPlacedAtNoneOpensWithoutAPlacementEveryTime) {
  world.ads().SetOfferWallAvailable(true);
  world.Run(0.1);
  ASSERT_TRUE(Ads::CanShowOfferWall());
  auto o = world.t.Make("OfferWall", false);
  o->AddComponent<engine::Button>();
  auto& wall = o->AddComponent<OfferWallButton>();
  wall.placement = "None";
  o->SetActive(true);
  wall.OnClick();
  world.Run(3);
  wall.OnClick();
  EXPECT_EQ(world.ads().CountCalls("ShowOfferWall()"), 2u);
  EXPECT_EQ(world.ads().CountCalls("ShowOfferWall(None)"), 0u);

  // With the wall gone, the next click takes the other path: the button hides itself and an
  // information popup explains why.
  world.ads().SetOfferWallAvailable(false);
  world.Run(0.1);
  wall.OnClick();
  EXPECT_FALSE(o->activeSelf());
  const auto* info = world.ui->PopupParameters("InformationPopup");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->at("text"), "Sorry,\nno offer wall available at this time");
}

TEST(CrossPromoButton, OpensOnlyWebAddresses) {
  ShopWorld world;
  world.Boot(false);
  auto& opener = platform::LinkOpener::Simulated();
  EXPECT_TRUE(platform::LinkOpener::Open("https://example.org/cp"));
  // The last entry has a web scheme but ends in a line break, so a correct scheme alone is not
  // enough. The refused addresses must not show up in the opener's list either.
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "http://x\n"})
    EXPECT_FALSE(platform::LinkOpener::Open(bad)) << bad;
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.org/cp"});

  auto o = world.t.Make("CrossPromo", false);
  o->AddComponent<engine::Button>();
  auto& promo = o->AddComponent<CrossPromoButton>();
  o->SetActive(true);
  world.Run(0.1);
  // The configuration may have no entry for the button type, and the expectations cover both
  // cases: without one, the button's address is an empty string.
  const auto urls = CrossPromoConfig::CROSS_PROMO_TARGET_URLS();
  auto it = urls.find(CrossPromoConfig::Type::Button);
  EXPECT_EQ(promo.Url(), it == urls.end() ? std::string() : it->second);
  o->GetComponent<engine::Button>()->Press();
  // The direct call above already left one opened address. The press makes it two if the button
  // has an address; otherwise the count stays at 1.
  EXPECT_EQ(opener.opened().size(), promo.Url().empty() ? 1u : 2u);
}

}  // namespace
