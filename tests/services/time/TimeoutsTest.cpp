/*
 * Checks two kinds of timeout, one that counts in seconds since start-up and one that lives in the
 * game state under a key and runs on server-corrected time. In both, a timeout ticks while its end
 * time is later than now, and it stays set after that until it is cleared. The state tests share a
 * fixture whose StartRun stands for a restart: it ends the old world, builds a new one over the
 * same folder and loads. Save has to come before StartRun for a test to rely on what the next run
 * reads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "base/time/TimeoutInSession.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "core/time/RealUtcTime.h"
#include "core/time/TimeoutInState.h"
#include "tests/support/FixedWallClock.h"
#include "tests/support/TestWorld.h"

using namespace std::chrono;
using testing_support::ScopedWallClock;
using testing_support::Utc;
using Zorvo::GameState;
using Zorvo::TimeoutInSession;
using Zorvo::TimeoutInState;

namespace {
// Must be the same instant as the fixture's `now`: expected end times are worked out from this
// number while the clock runs on the other.
constexpr double kNow = 1709294400;  // 2024-03-01 12:00:00 UTC
}

TEST(TimeoutInSession, RunsOnRealTimeSinceStartUp) {
  testing_support::TestWorld world;
  TimeoutInSession timeout;
  EXPECT_FALSE(timeout.IsSet());
  EXPECT_FALSE(timeout.IsTicking());
  timeout.SetSecondsToTimeout(2);
  EXPECT_TRUE(timeout.IsTicking());
  // No time has passed in the fresh world, so the end time is 0 + 2.
  EXPECT_EQ(timeout.EndTime(), 2);
  world.StepSeconds(2);
  EXPECT_FALSE(timeout.IsTicking());  // an end time equal to now is over
  EXPECT_TRUE(timeout.IsSet());       // and still set until cleared
  timeout.ClearTimeout();
  EXPECT_FALSE(timeout.IsSet());
  EXPECT_FALSE(timeout.IsTicking());

  TimeoutInSession given(5);
  EXPECT_TRUE(given.IsTicking());
  // A negative end time counts as not set, so this takes back the 5 seconds given above.
  given.SetTimeout(-1);
  EXPECT_FALSE(given.IsSet());
}

class StateTimeouts : public testing::Test {
 protected:
  void StartRun() {
    world.reset();  // its quit writes a pending save
    clock.reset();
    world = std::make_unique<testing_support::TestWorld>(60, std::filesystem::path(), folder.path());
    // Reads `now` at this moment, so a test that wants a moved device clock changes `now` before
    // calling StartRun. The clock is in place before Load, which therefore runs under the fixed
    // time.
    clock = std::make_unique<ScopedWallClock>(now);
    Zorvo::GameStateManager::Load();
  }
  ~StateTimeouts() override {
    // Left to themselves, the members would go in reverse order of declaration, the clock before
    // the world. Resetting by hand lets the world quit and save while the fixed clock still holds.
    world.reset();
    clock.reset();
  }
  // Declared first and so destroyed last, after the world that saves into it. It outlives each
  // StartRun, which is how one run's save reaches the next.
  testing_support::TempFolder folder;
  Zorvo::UtcDateTime now = Utc(2024, 3, 1, 12);
  std::unique_ptr<testing_support::TestWorld> world;
  std::unique_ptr<ScopedWallClock> clock;
};

TEST_F(StateTimeouts, AFreshTimeoutAddsItsEntry) {
  StartRun();
  TimeoutInState timeout("x");
  ASSERT_NE(GameState::Timeouts->Find("x"), nullptr);
  // Constructing the timeout is enough to write an entry, and its time of 0 counts as not set.
  EXPECT_EQ((*GameState::Timeouts->Find("x"))->Time, 0);
  EXPECT_FALSE(timeout.IsSet());
  EXPECT_FALSE(timeout.IsTicking());
  TimeoutInState again("x");  // the same entry
  EXPECT_EQ(GameState::Timeouts->size(), 1u);
}

TEST_F(StateTimeouts, TimeoutsRunOnTheServerCorrectedClockAndSurviveARestart) {
  StartRun();
  // The server's time is 30000 s behind the device's.
  Zorvo::RealUtcTime::OnGotTimeNumber(static_cast<int64_t>(kNow) - 30000);
  TimeoutInState gift("coins_gift");
  gift.SetSecondsToTimeout(28800);
  // The end is kNow - 1200, already 20 minutes past by the device clock but 28800 s ahead by the
  // corrected one.
  EXPECT_EQ(gift.EndTime(), kNow - 30000 + 28800);
  EXPECT_TRUE(gift.IsTicking());  // though the device's own clock is past the end time
  Zorvo::GameStateManager::Save();

  // A restart with the device clock moved an hour forward.
  now += hours(1);
  StartRun();
  TimeoutInState same("coins_gift");
  EXPECT_EQ(same.EndTime(), kNow - 30000 + 28800);
  // The correction has to survive the restart too. Corrected now is kNow + 3600 - 30000 = kNow -
  // 26400, which is 25200 s, or seven hours, before the end; on the bare device clock the timeout
  // would be over.
  EXPECT_TRUE(same.IsTicking());
  // Seven hours are left: an hour of the eight went by on the moved device clock.
  (*clock)->Advance(hours(7) - seconds(1));
  EXPECT_TRUE(same.IsTicking());
  (*clock)->Advance(seconds(1));
  EXPECT_FALSE(same.IsTicking());
  EXPECT_TRUE(same.IsSet());
  same.ClearTimeout();
  EXPECT_FALSE(same.IsSet());
  EXPECT_FALSE(same.IsTicking());
}

TEST_F(StateTimeouts, AnEndTimeEqualToNowIsNotTicking) {
  StartRun();
  TimeoutInState timeout("t");
  timeout.SetTimeout(Zorvo::RealUtcTime::RealTime());
  EXPECT_FALSE(timeout.IsTicking());
  EXPECT_TRUE(timeout.IsSet());
}

TEST_F(StateTimeouts, ATimeoutWhoseEntryWentWithAnOldStateWritesANewOne) {
  StartRun();
  TimeoutInState timeout("t");
  timeout.SetSecondsToTimeout(60);
  // The timeout object outlives the state that held its entry. From here it must read as 0, and
  // the next SetTimeout must create an entry in the new state.
  Zorvo::GameStateManager::Delete(false, false);
  EXPECT_EQ(timeout.EndTime(), 0);
  timeout.SetTimeout(kNow + 5);
  ASSERT_NE(GameState::Timeouts->Find("t"), nullptr);
  EXPECT_EQ(timeout.EndTime(), kNow + 5);
  EXPECT_TRUE(timeout.IsTicking());
}
