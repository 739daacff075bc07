// The device's battery and haptics: desktop defaults, scripting, recorded calls and a
// fresh simulation for every world.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Battery.h"
#include "platform/device/Haptics.h"
#include "platform/device/SimulatedBattery.h"
#include "platform/device/SimulatedHaptics.h"
#include "tests/support/TestWorld.h"

using platform::Battery;
using platform::BatteryStatus;
using platform::Haptics;
using testing_support::TestWorld;

namespace {

// A battery that is not the simulation. Its Full status differs from the desktop's Unknown, so a
// test can tell which one Current() returns.
class PluggedIn final : public platform::IBattery {
 public:
  float level() override { return 1; }
  BatteryStatus status() override { return BatteryStatus::Full; }
};

}  // namespace

TEST(Battery, TheDesktopReportsAnUnknownLevelNeverALowOne) {
  TestWorld t;
  EXPECT_EQ(Battery::Current().status(), BatteryStatus::Unknown);
  // -1 marks an unknown level and lies outside the 0 to 1 range. As a plain number it is below any
  // low-battery threshold, so code that compares levels has to check for it first.
  EXPECT_EQ(Battery::Current().level(), -1);
  EXPECT_EQ(Battery::Simulated().calls(), (std::vector<std::string>{"status()", "level()"}));
}

TEST(Battery, TheSimulationAnswersWhatItIsTold) {
  TestWorld t;
  platform::SimulatedBattery& battery = Battery::Simulated();
  battery.SetLevel(0.04f);
  battery.SetStatus(BatteryStatus::NotCharging);
  EXPECT_FLOAT_EQ(Battery::Current().level(), 0.04f);
  EXPECT_EQ(Battery::Current().status(), BatteryStatus::NotCharging);
  // The unknown marker can be scripted again, although -0.5, which is nearer to the valid range,
  // is refused below.
  battery.SetLevel(-1);
  EXPECT_EQ(Battery::Current().level(), -1);
  // NaN has its own entry because its comparisons with 0 and 1 are all false; a range check that
  // looks only for too small or too large would let it through.
  for (float bad : {-0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(battery.SetLevel(bad), std::invalid_argument);
  }
  EXPECT_EQ(engine::EnumName(BatteryStatus::NotCharging), "NotCharging");
}

TEST(Battery, EveryWorldStartsWithAFreshSimulation) {
  {
    TestWorld t;
    Battery::Simulated().SetLevel(0.5f);
    Battery::Install(std::make_unique<PluggedIn>());
    EXPECT_EQ(Battery::Current().status(), BatteryStatus::Full);
    // With another battery installed there is no simulation to return, so the accessor throws.
    EXPECT_THROW(Battery::Simulated(), std::logic_error);
    EXPECT_THROW(Battery::Install(nullptr), std::invalid_argument);
  }
  // The inner block has ended the first world by now, so neither the 0.5 level nor PluggedIn may
  // be left.
  TestWorld t;
  EXPECT_EQ(Battery::Simulated().level(), -1);
  EXPECT_EQ(Battery::Simulated().calls(), std::vector<std::string>{"level()"});
}

TEST(Haptics, TheBridgeRecordsCallsAndDoesNothingElse) {
  TestWorld t;
  Haptics::Current().Vibrate(0.05);
  Haptics::Current().Cancel();
  Haptics::Current().Vibrate(0);
  // A duration of zero is valid and recorded, unlike the negative and NaN ones below.
  EXPECT_EQ(Haptics::Simulated().calls(), (std::vector<std::string>{"Vibrate(0.05)", "Cancel()", "Vibrate(0)"}));
  EXPECT_THROW(Haptics::Current().Vibrate(-1), std::invalid_argument);
  EXPECT_THROW(Haptics::Current().Vibrate(std::nan("")), std::invalid_argument);
  // Refused calls leave no record, so the count stays at the three valid ones.
  EXPECT_EQ(Haptics::Simulated().calls().size(), 3u);
  Haptics::Simulated().ClearCalls();
  EXPECT_TRUE(Haptics::Simulated().calls().empty());
}

TEST(Haptics, EveryWorldStartsWithAFreshSimulation) {
  {
    TestWorld t;
    Haptics::Current().Vibrate(1);
  }
  TestWorld t;
  EXPECT_TRUE(Haptics::Simulated().calls().empty());
}
