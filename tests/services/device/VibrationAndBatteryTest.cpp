// Vibration arbitration by priority within a physics step, and the low-battery guard's
// checks, warning and quit on a scripted battery.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/lifecycle/GameController.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "platform/device/Battery.h"
#include "platform/device/SimulatedBattery.h"
#include "services/device/LowBatteryController.h"
#include "services/device/VibrationManager.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

using platform::BatteryStatus;
using testing_support::TestWorld;
using namespace Zorvo;

namespace {

// Fixture that keeps the manager's object inactive until Create, so a test can still change its
// fields before it wakes. Pending effects and the priority table are static on VibrationManager,
// while the on/off switch lives in GameState.
class VibrationTest : public ::testing::Test {
 protected:
  VibrationTest() {
    // A new GameState for each test keeps a vibration switch flipped by one test from silencing
    // the next.
    GameState::SetInstance(std::make_unique<GameState>());
    auto object = t.Make("Vibration", false);
    manager = &object->AddComponent<VibrationManager>();
    // The position in this list is the priority: BUMP_100 gets 0 and TICK_100 gets 1, so the later
    // entry wins. Effects left out of the list rank below both.
    manager->_vibrationPriorities = {Vibration::BUMP_100, Vibration::TICK_100};
  }
  void Create() { manager->sceneObject().SetActive(true); }

  TestWorld t{50};  // one physics step per frame
  VibrationManager* manager = nullptr;
};

}  // namespace

TEST_F(VibrationTest, APendingEffectGivesWayOnlyToOneOfAtLeastItsPriority) {
  Create();
  // The static table is built from the list once the manager wakes, so it can be read only after
  // Create.
  EXPECT_EQ(VibrationManager::vibrationPriorities->at(Vibration::TICK_100), 1);
  struct Case {
    Vibration pending, asked, result;
  } cases[] = {
      {Vibration::TICK_100, Vibration::BUMP_100, Vibration::TICK_100},    // lower priority: ignored
      {Vibration::BUMP_100, Vibration::TICK_100, Vibration::TICK_100},    // higher: replaces
      {Vibration::BUMP_100, Vibration::BUMP_100, Vibration::BUMP_100},    // equal: the newer wins
      {Vibration::TICK_100, Vibration::ALERT3, Vibration::TICK_100},      // unlisted under a listed one
      {Vibration::ALERT3, Vibration::EXPLOSION1, Vibration::EXPLOSION1},  // unlisted replaces unlisted
      {Vibration::ALERT3, Vibration::BUMP_100, Vibration::BUMP_100},      // listed replaces unlisted
      {Vibration::NONE, Vibration::ALERT3, Vibration::ALERT3},
      {Vibration::ALERT3, Vibration::NONE, Vibration::ALERT3},  // NONE asks for nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.asked));
    // The pending effect is written directly, bypassing the arbitration, so each row starts from
    // its own state and not from the result of the row before.
    VibrationManager::nextEffect = c.pending;
    VibrationManager::PlayEffect(c.asked);
    EXPECT_EQ(VibrationManager::nextEffect, c.result);
  }
}

TEST_F(VibrationTest, ThePendingEffectLastsOnePhysicsStep) {
  Create();
  t.Step();
  VibrationManager::PlayEffect(Vibration::TICK_100);
  // BUMP_100 has priority 0 against the pending 1, so it is ignored here. The same request
  // succeeds after the next step, because nothing is pending by then.
  VibrationManager::PlayEffect(Vibration::BUMP_100);
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::TICK_100);
  t.Step();  // the step drops it
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::NONE);
  VibrationManager::PlayEffect(Vibration::BUMP_100);
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::BUMP_100);
}

TEST_F(VibrationTest, TheSwitchAndTheClickEffect) {
  manager->_buttonClick = Vibration::STRONG_CLICK_33;
  Create();
  VibrationManager::PlayClick();
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::STRONG_CLICK_33);
  // This step clears the click effect. Without it the NONE expected below would fail, since a
  // disabled PlayEffect leaves a pending effect as it is.
  t.Step();
  VibrationManager::ToggleVibration();
  EXPECT_TRUE(GameState::Instance().IsVibrationDisabled);
  VibrationManager::PlayEffect(Vibration::ALERT1);
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::NONE);
  VibrationManager::ToggleVibration();
  VibrationManager::PlayEffect(Vibration::ALERT1);
  EXPECT_EQ(VibrationManager::nextEffect, Vibration::ALERT1);
}

// Pins the numeric values, so inserting or reordering an effect fails here. The run from -1 to 123
// has 125 values, which matches the member count with NONE included.
TEST(VibrationEnum, NumbersFollowTheListOfEffects) {
  EXPECT_EQ(static_cast<int>(Vibration::NONE), -1);
  EXPECT_EQ(static_cast<int>(Vibration::SHARP_CLICK_100), 0);
  EXPECT_EQ(static_cast<int>(Vibration::TRANSITION_BOUNCE_33), 62);
  EXPECT_EQ(static_cast<int>(Vibration::ALERT1), 63);
  EXPECT_EQ(static_cast<int>(Vibration::EXPLOSION1), 73);
  EXPECT_EQ(static_cast<int>(Vibration::WEAPON1), 83);
  EXPECT_EQ(static_cast<int>(Vibration::IMPACT_WOOD_100), 93);
  EXPECT_EQ(static_cast<int>(Vibration::TEXTURE1), 102);
  EXPECT_EQ(static_cast<int>(Vibration::ENGINE4_33), 123);
  EXPECT_EQ(EnumMembers(Vibration{}).size(), 125u);
  EXPECT_EQ(static_cast<int>(IOSVibration::HeavyImpact), 6);
}

namespace {

/// The warning's text.
class WarningText : public engine::Asset, public ITextModel {
 public:
  // The index is put into the text so the popup shows which one the guard asked for: textIndex 2
  // gives "Battery low 2".
  std::string GetText(int index) override { return "Battery low " + std::to_string(index); }
};

// Fixture that starts at 4 % and discharging, a level that warns but does not quit. The guard is
// an asset listed in the GameController, so its timed checks run on the world's clock and the
// tests move them by running game seconds.
class BatteryGuardTest : public ::testing::Test {
 protected:
  BatteryGuardTest() {
    // The simulated battery is reached through a static call, so both values are set anew before
    // each test and do not carry over from the previous one.
    platform::Battery::Simulated().SetStatus(BatteryStatus::Discharging);
    platform::Battery::Simulated().SetLevel(0.04f);
    t.Make("UI")->AddComponent<UIManager>();
    auto& resources = t.world().resources();
    guard = &resources.CreateAsset<LowBatteryController>();
    guard->lowBatteryWarningMessage = engine::Ref<ITextModel>(&resources.CreateAsset<WarningText>());
    guard->textIndex = 2;
    // The object stays inactive until the guard is in the asset list, so the controller already
    // finds it there when it wakes.
    auto object = t.Make("GameController", false);
    auto& controller = object->AddComponent<GameController>();
    controller.assets.emplace();
    controller.assets->emplace_back(guard);
    object->SetActive(true);
    t.Step();  // the start-up passes and the scene-loaded pass
  }
  // Counts matching lines in the whole log, so the number is a running total for the test: a
  // second warning turns 1 into 2.
  int Warnings() const {
    int n = 0;
    for (const auto& e : t.logs()) n += e.condition.starts_with("information popup: ");
    return n;
  }
  /// Game seconds (the time scale is 1).
  void Run(double seconds) { t.StepSeconds(seconds); }

  TestWorld t{50};
  LowBatteryController* guard = nullptr;
};

}  // namespace

TEST_F(BatteryGuardTest, WarnsOnceThenQuitsWhenNearlyEmptyWritingAHeldBackSave) {
  ASSERT_TRUE(GameController::IsGameLoaded());
  Run(0.9);
  EXPECT_EQ(Warnings(), 0);  // the first check comes 1 s after the scene's load
  Run(0.2);
  ASSERT_EQ(Warnings(), 1);
  ASSERT_TRUE(UIManager::instance->IsPopupShown("InformationPopup"));
  const auto& parameters = *UIManager::instance->PopupParameters("InformationPopup");
  EXPECT_EQ(parameters.at("text"), "Battery low 2");
  EXPECT_EQ(parameters.at("dismissible"), "True");
  EXPECT_EQ(parameters.at("yes_btn"), "OK");
  EXPECT_EQ(parameters.count("no_btn"), 0u);
  EXPECT_TRUE(guard->showedWarning);
  UIManager::instance->HidePopup("InformationPopup", true);

  // The first check ran at 1 s and the next is due at 31 s. This run ends at 31.1 s, just past it,
  // and showedWarning keeps the count at 1.
  Run(30);  // 30 s at 4 %: the next check, still low, no second warning
  EXPECT_EQ(Warnings(), 1);
  EXPECT_FALSE(t.world().quitRequested());

  // The level falls just after the check at 31 s, so the guard notices only at 61 s. The run below
  // stops at 60.6 s, shortly before that.
  platform::Battery::Simulated().SetLevel(0.01f);
  Run(29.5);
  GameStateManager::Save();
  GameStateManager::Save();  // held back by the once-a-second throttle
  ASSERT_TRUE(GameStateManager::IsSavePending());
  // This ends at 61.2 s, past the check at 61 s but only 0.6 s after the first save. The
  // one-second throttle has not run out yet, so the pending save can only have been written by the
  // quit.
  Run(0.6);
  EXPECT_TRUE(t.world().quitRequested());
  EXPECT_FALSE(GameStateManager::IsSavePending());  // written before the quit
  EXPECT_FALSE(guard->monitorRoutine.IsSet());      // nothing more is scheduled
}

TEST_F(BatteryGuardTest, ChargingOrAnUnknownLevelNeverWarnsOrQuits) {
  platform::Battery::Simulated().SetStatus(BatteryStatus::Charging);
  // Runs past the first check at 1 s. At 4 % only the charging status holds the warning back.
  Run(1.1);
  EXPECT_EQ(Warnings(), 0);
  platform::Battery::Simulated().SetStatus(BatteryStatus::Discharging);
  platform::Battery::Simulated().SetLevel(-1);  // the device does not know
  // A check made while charging sets the next one 300 s later, at 301 s, and this run ends at
  // 301.1 s. The unknown level therefore really gets checked, and so does the Unknown status in
  // the run further down.
  Run(300);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_FALSE(t.world().quitRequested());
  // As a plain number -1 is below 0.5, so a negative level has to be ruled out before the
  // comparison.
  EXPECT_FALSE(LowBatteryController::IsDischargingBelowLevel(0.5f));
  platform::Battery::Simulated().SetStatus(BatteryStatus::Unknown);  // the desktop
  platform::Battery::Simulated().SetLevel(0.001f);
  Run(300);
  EXPECT_FALSE(t.world().quitRequested());
}

TEST_F(BatteryGuardTest, TheIntervalGrowsWithTheLevelAndAResumeChecksAtOnce) {
  struct Case {
    float level;
    bool discharging;
    float seconds;
  } cases[] = {{1.0f, true, 300}, {0.6f, true, 165},   {0.2f, true, 30},
               {0.04f, true, 30}, {0.04f, false, 300}, {-1, true, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // While discharging, the interval rises in a straight line from 30 s at 20 % to 300 s at full:
    // 60 % is halfway, giving 30 + 270 / 2 = 165. Below 20 % it stays at 30 s. When not
    // discharging, or with an unknown level, it is 300 s.
    EXPECT_FLOAT_EQ(guard->NextInterval(c.level, c.discharging), c.seconds);
  }

  platform::Battery::Simulated().SetLevel(1.0f);
  Run(1.1);  // full: next check in 300 s
  platform::Battery::Simulated().SetLevel(0.03f);
  // The drop to 3 % goes unnoticed, because the interval was fixed at the last check and is not
  // shortened when the level changes.
  Run(100);
  EXPECT_EQ(Warnings(), 0);
  t.world().NotifyPause(true);
  t.world().NotifyPause(false);  // resumed: checked a second later
  Run(1.1);
  EXPECT_EQ(Warnings(), 1);

  // Back above the warning level ends the episode; the next low level warns again.
  platform::Battery::Simulated().SetLevel(0.5f);
  // The check after the resume saw 3 % and set the next one 30 s later. That one now sees 50 %,
  // clears showedWarning and picks the interval 30 + 270 * 0.3 / 0.8 = 131.25 s.
  Run(30.1);
  EXPECT_FALSE(guard->showedWarning);
  platform::Battery::Simulated().SetLevel(0.03f);
  // This stops about 0.05 s short of the next check, so the half second after it is what brings
  // the second warning.
  Run(131);  // the check at 50 % came 131.25 s before the next
  EXPECT_EQ(Warnings(), 1);
  Run(0.5);
  EXPECT_EQ(Warnings(), 2);
}
