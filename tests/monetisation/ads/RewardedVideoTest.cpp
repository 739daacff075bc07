/*
 * Drives rewarded videos from the request message to the answer, using the booted first-scene
 * assets and the simulated ad SDK. A test dispatches a request on the global hub, runs the clock
 * while the simulated video plays out, and then counts the success and failure messages in the
 * log. Where coins are at stake it also compares the balance with the one before the request. The
 * SDK's rewardedVideo script chooses the outcome and is set before the request is sent.
 */
#include <gtest/gtest.h>

#include "core/state/GameState.h"
#include "engine/io/Files.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/ads/Ads.h"
#include "monetisation/ads/RewardedVideoController.h"
#include "monetisation/currency/CurrencyManager.h"
#include "tests/monetisation/ShopWorld.h"

using namespace Zorvo;
using platform::RewardTiming;
using shop_testing::MessageLog;
using shop_testing::ShopWorld;

namespace {

// The log starts listening only after the boot, so messages sent during start-up are not in its
// counts.
class RewardedVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    log.Listen<CoinsRewardedVideoSuccessMessage, ContinueRewardedVideoSuccessMessage, RewardedVideoFailedMessage,
               RewardedVideoSuccessfulMessage>();
    world.Run(1.5);  // the simulated SDK reports videos available after a second
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
    // available video.
    ASSERT_TRUE(Ads::CanShowRewardedVideo("Coins"));
  }
  // The hub calls its handlers before Dispatch returns. Tests that check a count straight after a
  // request, with no Run between, depend on this.
  void Request(const Message& message) { GlobalMessagesHub::Instance().Dispatch(message); }

  ShopWorld world;
  MessageLog log;
};

TEST_F(RewardedVideoTest, ACoinsVideoPaysItsCoinsOnceAndSaves) {
  const int before = CurrencyManager::GetBalance(Currency::Coins);
  Request(RequestCoinsRewardedVideoMessage("Coins", 50));
  EXPECT_EQ(world.ads().CountCalls("ShowRewardedVideo(Coins)"), 1u);
  world.Run(6);
  EXPECT_EQ(log.Count<CoinsRewardedVideoSuccessMessage>(), 1);
  EXPECT_EQ(log.Count<RewardedVideoFailedMessage>(), 0);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before + 50);
  // A save can still be waiting at this point, so it is forced out before the file is read back.
  // The check then covers the coins on disk as well as those in memory.
  Zorvo::GameStateManager::FlushPendingSave();
  auto saved = GameState::Deserialize(engine::Files::ReadAll(GameStateManager::Path()));
  EXPECT_EQ(saved->Coins, static_cast<uint32_t>(before + 50));
}

TEST_F(RewardedVideoTest, AContinueVideoLeadsToTheContinueSuccess) {
  Request(RequestContinueRewardedVideoMessage("Continue"));
  world.Run(5);
  EXPECT_EQ(log.Count<ContinueRewardedVideoSuccessMessage>(), 1);
  EXPECT_EQ(log.Count<RewardedVideoFailedMessage>(), 0);
}

// One scripted way for a video to go wrong. The middle fields are copied into the SDK script;
// rewardAfterClose is in seconds and goes with RewardTiming::AfterClose.
struct FailureCase {
  const char* name;
  bool failToShow;
  bool neverCallBack;
  RewardTiming reward;
  double rewardAfterClose;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RewardedVideoFailureTest : public RewardedVideoTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RewardedVideoFailureTest, IsAnsweredOnceWithTheFailureAndPaysNothing) {
  const FailureCase& c = GetParam();
  world.ads().rewardedVideo.failToShow = c.failToShow;
  world.ads().rewardedVideo.neverCallBack = c.neverCallBack;
  world.ads().rewardedVideo.reward = c.reward;
  world.ads().rewardedVideo.rewardAfterCloseSeconds = c.rewardAfterClose;
  const int before = CurrencyManager::GetBalance(Currency::Coins);
  Request(RequestCoinsRewardedVideoMessage("Coins", 50));
  // The run is long enough to include the reward that comes 2.5 seconds after the close, so a late
  // payment or a second failure message would show up in the counts.
  world.Run(8);
  EXPECT_EQ(log.Count<RewardedVideoFailedMessage>(), 1) << c.name;
  EXPECT_EQ(log.Count<CoinsRewardedVideoSuccessMessage>(), 0) << c.name;
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins), before) << c.name;

  // The next video pays its own request, and only that one.
  // A failed show makes the adapter wait for the SDK's next availability report.
  world.ads().rewardedVideo = {};
  world.ads().SetRewardedVideoAvailable(true);
  world.Run(0.1);
  Request(RequestContinueRewardedVideoMessage("Continue"));
  world.Run(6);
  // The log is not cleared between the two videos, so these are totals for both. Zero coins
  // successes therefore also shows that the second reward did not pay the first request.
  EXPECT_EQ(log.Count<ContinueRewardedVideoSuccessMessage>(), 1) << c.name;
  EXPECT_EQ(log.Count<CoinsRewardedVideoSuccessMessage>(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedVideoFailureTest,
                         ::testing::Values(FailureCase{"show fails", true, false, RewardTiming::BeforeClose, 0},
                                           FailureCase{"never calls back", false, true, RewardTiming::BeforeClose, 0},
                                           FailureCase{"closed without reward", false, false, RewardTiming::Never, 0},
                                           FailureCase{"reward after the wait", false, false, RewardTiming::AfterClose,
                                                       2.5}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameterised test's name, and the names must be unique: "show fails"
                           // becomes "show_fails".
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(RewardedVideoTest, ARewardSoonAfterTheClosePays) {
  world.ads().rewardedVideo.reward = RewardTiming::AfterClose;
  // A reward 1.5 seconds after the close pays, while the failure table has one at 2.5 seconds that
  // does not. The controller's wait after a close must stay between the two for both tests to
  // hold.
  world.ads().rewardedVideo.rewardAfterCloseSeconds = 1.5;
  Request(RequestCoinsRewardedVideoMessage("Coins", 50));
  world.Run(8);
  EXPECT_EQ(log.Count<CoinsRewardedVideoSuccessMessage>(), 1);
  EXPECT_EQ(log.Count<RewardedVideoFailedMessage>(), 0);
}

TEST_F(RewardedVideoTest, ARefusedRequestIsAnsweredWithTheFailureAtOnce) {
  // With a limit of zero the request is turned down before the SDK is asked to show anything. The
  // failure is counted without running the clock, so it must be sent during the dispatch itself.
  Ads::Instance()->maxRewardedVideosPerSession = 0;
  Request(RequestCoinsRewardedVideoMessage("Coins", 50));
  EXPECT_EQ(log.Count<RewardedVideoFailedMessage>(), 1);
  EXPECT_EQ(world.ads().CountCalls("ShowRewardedVideo"), 0u);
}

TEST_F(RewardedVideoTest, ANewerRequestAnswersTheOlderWithTheFailure) {
  Request(RequestContinueRewardedVideoMessage("Continue"));
  Request(RequestCoinsRewardedVideoMessage("Coins", 20));
  // This one failure belongs to the Continue request, replaced before its video could finish. The
  // counts after the run show that the reward goes to the newer request for 20 coins.
  EXPECT_EQ(log.Count<RewardedVideoFailedMessage>(), 1);
  world.Run(6);
  EXPECT_EQ(log.Count<CoinsRewardedVideoSuccessMessage>(), 1);
  EXPECT_EQ(log.Count<ContinueRewardedVideoSuccessMessage>(), 0);
}

TEST_F(RewardedVideoTest, ARewardWithNoRequestPendingSendsNoResponse) {
  Ads::CanShowRewardedVideo("Coins");
  // Showing the video directly, without a request message, leaves nothing for the reward to
  // answer: the general success message is sent, but neither of the specific ones.
  Ads::ShowRewardedVideo("Coins");
  world.Run(6);
  EXPECT_EQ(log.Count<RewardedVideoSuccessfulMessage>(), 1);
  EXPECT_EQ(log.Count<CoinsRewardedVideoSuccessMessage>(), 0);
  EXPECT_EQ(log.Count<ContinueRewardedVideoSuccessMessage>(), 0);
}

TEST_F(RewardedVideoTest, AnUnlistedRequestTypeGetsNoVideo) {
  // "Coins" is the placement SetUp found available, so it is the type of the message and not its
  // placement that keeps a video from being shown.
  Request(RequestShowRVMessage("Coins"));
  EXPECT_EQ(world.ads().CountCalls("ShowRewardedVideo"), 0u);
}

}  // namespace
