// The timed coins gift over the real assets of the first scene, on a manual game clock and
// an injected wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "gameplay/shop/CoinsGiftMessages.h"
#include "gameplay/shop/CoinsGiftModel.h"
#include "gameplay/shop/GameCurrencyManager.h"
#include "monetisation/currency/CurrencyManager.h"
#include "social/notifications/NotificationsConfig.h"
#include "social/notifications/NotificationsManager.h"
#include "tests/monetisation/ShopWorld.h"
#include "tests/support/FixedWallClock.h"

using namespace Zorvo;
using shop_testing::MessageLog;
using shop_testing::ShopWorld;

namespace {

// The key under which the notification tests look up the gift's entry among the pending
// notifications.
constexpr int kGiftId = NotificationsConfig::DAILY_GIFT_AVAILABLE_ID;
// Asset paths handed to the world as extra assets, on top of what it boots by itself.
const std::vector<std::string> kGiftAssets = {"Assets/Social/NotificationsManager",
                                              "Assets/Currency/CoinsGiftController"};

/// Records the coins of every gift effect asked for.
struct EffectLog : IMessageHandler {
  // Subscribes on construction and so sees only effects requested afterwards; the tests create the
  // log before their first collect.
  EffectLog() { GlobalMessagesHub::Instance().Subscribe<RequestPlayCoinsGiftEffectMessage>(this); }
  void OnMessage(const Message& message) override {
    coins.push_back(message.As<RequestPlayCoinsGiftEffectMessage>()->coins);
  }
  std::vector<int> coins;
};

/// A booted first scene with the gift's controller and the notifications scheduler.
struct GiftWorld {
  // The asset list is filled in before Boot, so the boot can take it into account. The data folder
  // is passed through so that a second world built on the same folder can read what the first one
  // saved.
  explicit GiftWorld(const std::filesystem::path& dataFolder) : world(dataFolder) {
    world.extraAssets = kGiftAssets;
    world.Boot();
  }
  engine::Ref<CoinsGiftModel> model() { return world.Asset<CoinsGiftModel>("Assets/Currency/CoinsGiftModel"); }
  // Goes through the global hub and names no model, so the request reaches whichever world is
  // booted at that moment.
  static void Collect() { GlobalMessagesHub::Instance().Dispatch(RequestCollectCoinsGiftMessage::instance); }
  static const NotificationsManager& notifications() { return *NotificationsManager::Instance(); }

  ShopWorld world;
};

class CoinsGiftTest : public ::testing::Test {
 protected:
  // Declared before the game because members are built in this order and destroyed in reverse: the
  // folder exists before the boot and outlives the world that saves into it.
  testing_support::TempFolder data;
  std::unique_ptr<GiftWorld> game = std::make_unique<GiftWorld>(data.path());
  // Installed once the game has booted. From here wall time stands still at noon UTC until a test
  // advances it.
  testing_support::ScopedWallClock wall{testing_support::Utc(2026, 3, 2, 12, 0)};
};

TEST_F(CoinsGiftTest, AFirstVisitFindsTheGiftReadyWithNoNotification) {
  EXPECT_TRUE(game->model()->IsGiftAvailable());
  EXPECT_EQ(game->model()->GetTimeInSeconds(0), 0);
  EXPECT_FALSE(GiftWorld::notifications().PendingNotifications().contains(kGiftId));
}

TEST_F(CoinsGiftTest, ACollectionPaysItsCoinsTimesTheMultiplierOneGameSecondLaterAndSavesThem) {
  // A multiplier of 2 makes the credited amount differ from the drawn one, so the test can tell
  // that the effect shows the plain coins while the balance gets the multiplied ones.
  GameCurrencyManager::Instance()->currencyMultipliers[Currency::Coins].staticValue = 2;
  const int before = CurrencyManager::GetBalance(Currency::Coins);
  EffectLog effects;
  MessageLog log;
  log.Listen<CoinsGiftStateChangedMessage>();
  GiftWorld::Collect();
  ASSERT_EQ(effects.coins.size(), 1u);
  const int coins = effects.coins[0];
  EXPECT_GE(coins, 10);
  EXPECT_LT(coins, 20) << "the range's max is exclusive";
  EXPECT_EQ(log.Count<CoinsGiftStateChangedMessage>(), 1);
  EXPECT_FALSE(game->model()->IsGiftAvailable());
  // 28800 seconds are eight hours. The full interval is still left because the wall clock has not
  // moved since the collect.
  EXPECT_EQ(game->model()->GetTimeInSeconds(0), 28800);

  // 0.9 and then 0.2 seconds give 1.1, which straddles the one-second delay. With 14 coins drawn,
  // the balance is unchanged at 0.9 and up by 28 at 1.1.
  game->world.Run(0.9);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before) << "credited only after the delay";
  game->world.Run(0.2);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before + 2 * coins);

  const double end = game->model()->Timeout()->EndTime();
  game->world.Run(2);  // the save that follows the crediting may wait for the save throttle
  // The first world is destroyed before the next is built, so the two never live side by side and
  // the second has to load its balance and end time from the folder.
  game.reset();
  GiftWorld next(data.path());
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before + 2 * coins) << "the crediting was saved";
  EXPECT_EQ(next.model()->Timeout()->EndTime(), end) << "so was the gift's end";
}

TEST_F(CoinsGiftTest, AGameLeftWithinTheDelayDoesNotGetTheCoins) {
  const int before = CurrencyManager::GetBalance(Currency::Coins);
  GiftWorld::Collect();
  // Half a second is short of the delay, so the crediting is still waiting when the world goes.
  game->world.Run(0.5);
  game.reset();
  GiftWorld next(data.path());
  // Running well past one second shows that the next session does not take up the lost crediting
  // either.
  next.world.Run(2);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before);
}

TEST_F(CoinsGiftTest, ASecondCollectChangesNothingAndTheGiftIsReadyAgainAfterItsInterval) {
  EffectLog effects;
  MessageLog log;
  log.Listen<CoinsGiftStateChangedMessage>();
  GiftWorld::Collect();
  // Past the delay, so the balance noted next already includes the first gift.
  game->world.Run(1.5);
  const int balance = CurrencyManager::GetBalance(Currency::Coins);
  const double end = game->model()->Timeout()->EndTime();

  // Refused while the interval runs: no effect, no state message, no coins, and the end time is
  // not pushed back.
  GiftWorld::Collect();
  game->world.Run(1.5);
  EXPECT_EQ(effects.coins.size(), 1u);
  EXPECT_EQ(log.Count<CoinsGiftStateChangedMessage>(), 1);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), balance);
  EXPECT_EQ(game->model()->Timeout()->EndTime(), end);

  // The game seconds run above did not shorten the wait: 28800 - 28799 leaves exactly 1 second,
  // and one more makes the gift ready.
  wall->Advance(std::chrono::seconds(28799));
  EXPECT_FALSE(game->model()->IsGiftAvailable());
  EXPECT_EQ(game->model()->GetTimeInSeconds(0), 1);
  wall->Advance(std::chrono::seconds(1));
  EXPECT_TRUE(game->model()->IsGiftAvailable());
  EXPECT_EQ(game->model()->GetTimeInSeconds(0), 0);
  GiftWorld::Collect();
  EXPECT_EQ(effects.coins.size(), 2u);
}

TEST_F(CoinsGiftTest, NotificationThreeHundredFollowsTheGiftAndIsRescheduledForTheSameEndOnResume) {
  GiftWorld::Collect();
  // A reference to the manager's own container, so the later lookups see entries come and go.
  const auto& pending = GiftWorld::notifications().PendingNotifications();
  ASSERT_TRUE(pending.contains(kGiftId));
  // Copied, since the entry itself is gone after the pause and its time is still needed for the
  // comparison.
  const Notification scheduled = pending.at(kGiftId);
  EXPECT_EQ(scheduled.title, "Brimlow");
  EXPECT_EQ(scheduled.text, "Your coins gift is ready!");
  EXPECT_EQ(scheduled.url, "");

  game->world.t.world().NotifyPause(true);
  EXPECT_FALSE(pending.contains(kGiftId)) << "handed over to the plugin on pause";
  // Ten minutes pass while paused. A time counted anew from the resume would come out 600 seconds
  // late; one taken from the gift's fixed end stays the same.
  wall->Advance(std::chrono::seconds(600));
  game->world.t.world().NotifyPause(false);
  // The world is stepped before the lookup, so the test does not require the entry to be back at
  // the very moment of the resume.
  game->world.t.Step(2);
  ASSERT_TRUE(pending.contains(kGiftId));
  EXPECT_EQ(pending.at(kGiftId).notificationTimeLocal, scheduled.notificationTimeLocal);
}

}  // namespace
