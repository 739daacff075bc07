/*
 * Checks the clock that combines server time with the device's clock. A reported time is compared
 * with the current estimate; if it is close enough it becomes the new anchor in the current
 * GameState, otherwise a tampering event is raised and the anchor stays. The estimate is the
 * anchor plus the device time passed since. The fixture fixes the device's clock, makes a state
 * anchored to it, and records accepted times and rejections, so each test can move the clock and
 * see what happened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/time/RealUtcTime.h"
#include "tests/support/FixedWallClock.h"
#include "tests/support/TestWorld.h"

using namespace std::chrono;
using testing_support::ScopedWallClock;
using testing_support::Utc;
using Zorvo::GameState;
using Zorvo::RealUtcTime;

namespace {

constexpr int64_t kNow = 1709294400;  // 2024-03-01 12:00:00 UTC, the device's clock

class CountingHandler : public Zorvo::IMessageHandler {
 public:
  // Is<> gives a bool, which adds 1 for the expected message and 0 for others.
  void OnMessage(const Zorvo::Message& message) override { count += message.Is<Zorvo::GotUTCTimeMessage>(); }
  int count = 0;
};

// A fresh state (its anchor is the device's time at construction) on a fixed clock.
class ServerClock : public testing::Test {
 protected:
  ServerClock() : clock(Utc(2024, 3, 1, 12)) {
    GameState::SetInstance(std::make_unique<GameState>());
    Zorvo::GlobalMessagesHub::Instance().Subscribe<Zorvo::GotUTCTimeMessage>(&handler);
    accepted = RealUtcTime::OnGotTimeEvent().Subscribe([this](int64_t t) { acceptedTimes.push_back(t); });
    tampering = RealUtcTime::OnTimeTampering().Subscribe([this] { ++rejections; });
  }

  testing_support::TestWorld world;
  // Declared after the world and before the constructor body runs, so the clock is already fixed
  // when the state takes its anchor from it.
  ScopedWallClock clock;
  CountingHandler handler;
  engine::Subscription accepted, tampering;
  std::vector<int64_t> acceptedTimes;
  int rejections = 0;
};

}  // namespace

// The anchor is the device's own time here, so the estimate simply follows the device: 100 seconds
// later it reads kNow + 100.
TEST_F(ServerClock, BeforeAnyServerTimeTheDeviceClockCounts) {
  EXPECT_FALSE(RealUtcTime::GotRealTime());
  EXPECT_EQ(RealUtcTime::RealTime(), kNow);
  clock->Advance(seconds(100));
  EXPECT_EQ(RealUtcTime::RealTime(), kNow + 100);
  EXPECT_EQ(RealUtcTime::GetRealTime(), kNow + 100);
  EXPECT_EQ(RealUtcTime::TimeSinceLastRealTime(), 100);
}

// Before the first accepted time the tolerance is wide: 50000 seconds off is refused, 40000 is
// accepted. An accepted time is stored, announced to subscribers and sent through the message hub;
// a refused one changes neither the flag nor the estimate.
TEST_F(ServerClock, AFirstServerTimeMayDifferByHalfADay) {
  RealUtcTime::OnGotTimeNumber(kNow + 50000);
  EXPECT_EQ(rejections, 1);
  EXPECT_FALSE(RealUtcTime::GotRealTime());
  EXPECT_EQ(RealUtcTime::RealTime(), kNow);

  RealUtcTime::OnGotTimeNumber(kNow + 40000);
  EXPECT_TRUE(RealUtcTime::GotRealTime());
  EXPECT_EQ(RealUtcTime::LastRealTime(), kNow + 40000);
  // The anchor is a pair: the server's time and the device's time at that moment. The difference
  // between the two carries on into later estimates.
  EXPECT_EQ(RealUtcTime::LastLocalTime(), kNow);
  EXPECT_EQ(RealUtcTime::RealTime(), kNow + 40000);
  EXPECT_EQ(acceptedTimes, std::vector<int64_t>{kNow + 40000});
  EXPECT_EQ(handler.count, 1);
  EXPECT_EQ(GameState::Instance().LastUtcTime, kNow + 40000);  // reaches the file with the next save

  // Either side of the tolerance, clear of single-precision rounding.
  GameState::SetInstance(std::make_unique<GameState>());
  // A new state is needed for each try, since an accepted time switches to the narrow tolerance.
  // 43300 seconds passes and 43700 does not, so the limit lies between them, a little above twelve
  // hours.
  RealUtcTime::OnGotTimeNumber(kNow - 43300);
  EXPECT_TRUE(RealUtcTime::GotRealTime());
  GameState::SetInstance(std::make_unique<GameState>());
  RealUtcTime::OnGotTimeNumber(kNow - 43700);
  EXPECT_FALSE(RealUtcTime::GotRealTime());
}

// The reported time is compared with the running estimate, not with the device's clock. After 600
// seconds the estimate is kNow + 1600; 301 seconds more is refused, 299 is accepted and moves both
// halves of the anchor.
TEST_F(ServerClock, OnceAnchoredTheServerMayDriftFiveMinutes) {
  RealUtcTime::OnGotTimeNumber(kNow + 1000);
  clock->Advance(seconds(600));
  RealUtcTime::OnGotTimeNumber(kNow + 1000 + 600 + 301);
  EXPECT_EQ(rejections, 1);
  EXPECT_EQ(RealUtcTime::RealTime(), kNow + 1000 + 600);  // goes on from the old anchor
  RealUtcTime::OnGotTimeNumber(kNow + 1000 + 600 + 299);
  EXPECT_EQ(rejections, 1);
  EXPECT_EQ(RealUtcTime::LastRealTime(), kNow + 1899);
  EXPECT_EQ(RealUtcTime::LastLocalTime(), kNow + 600);
}

TEST_F(ServerClock, ADeviceClockMovedForwardMovesTheClockUntilItIsMovedBack) {
  RealUtcTime::OnGotTimeNumber(kNow);
  clock->Advance(hours(24));
  EXPECT_EQ(RealUtcTime::RealTime(), kNow + 86400);
  // The estimate has jumped a day with the device, so the correct time is 86390 seconds away and
  // fails the five-minute check. The anchor stays, and the estimate keeps the jump.
  RealUtcTime::OnGotTimeNumber(kNow + 10);  // the true time: too far from the device's
  EXPECT_EQ(rejections, 1);
  EXPECT_EQ(RealUtcTime::RealTime(), kNow + 86400);
}

TEST_F(ServerClock, DateTextsFeedTheClock) {
  RealUtcTime::OnGotTimeString("Fri, 01 Mar 2024 12:01:00 GMT");
  EXPECT_EQ(RealUtcTime::LastRealTime(), kNow + 60);
  RealUtcTime::OnGotTimeString("not a date");
  // Neither this five-digit year nor the text before it parses as a date. Both are dropped before
  // the comparison, so they count neither as accepted nor as tampering.
  RealUtcTime::OnGotTimeString("Fri, 01 Mar 99999 12:01:00 GMT");
  EXPECT_EQ(acceptedTimes.size(), 1u);
  EXPECT_EQ(rejections, 0);
}

// The values exceed 2147483647, where a signed 32-bit count of seconds ends, so a narrower type
// anywhere on the path would break the equalities.
TEST_F(ServerClock, TimesAfter2038AreNoTrouble) {
  clock->Set(Utc(2040, 1, 1));
  GameState::SetInstance(std::make_unique<GameState>());
  RealUtcTime::OnGotTimeString("Sun, 01 Jan 2040 00:00:10 GMT");
  ASSERT_TRUE(RealUtcTime::GotRealTime());
  EXPECT_EQ(RealUtcTime::LastRealTime(), 2208988810);
  clock->Advance(seconds(5));
  EXPECT_EQ(RealUtcTime::GetRealTime(), 2208988815);
  EXPECT_EQ(acceptedTimes, std::vector<int64_t>{2208988810});
}

// LastUtcTime is a double from the save file and can hold values that no int64_t can. The
// conversion truncates, turns NaN into 0 and clamps at the largest value, since a plain cast of
// such values is undefined.
TEST_F(ServerClock, StoredTimesAreReadSafely) {
  GameState& s = GameState::Instance();
  s.LastUtcTime = -1.5;
  EXPECT_EQ(RealUtcTime::LastRealTime(), -1);  // toward zero
  s.LastUtcTime = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(RealUtcTime::LastRealTime(), 0);
  s.LastUtcTime = 1e300;
  EXPECT_EQ(RealUtcTime::LastRealTime(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(RealUtcTime::GetRealTime(), std::numeric_limits<int64_t>::max());
  s.GotUtcTime = true;
  RealUtcTime::OnGotTimeNumber(kNow);  // anchored: compared in doubles, no overflow
  // With GotUtcTime set the narrow tolerance applies, and 1e300 is far outside it, so the time is
  // refused.
  EXPECT_EQ(rejections, 1);
}
