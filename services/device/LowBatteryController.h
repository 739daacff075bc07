#pragma once

#include "base/maths/MathsUtils.h"
#include "core/lifecycle/ZorvoAsset.h"
#include "core/models/ITextModel.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

/// The low-battery guard, a configuration asset listed among the life-cycle controller's
/// assets. From the game scene's load on it checks the battery on game time (so not
/// while the game is paused): it warns the player once per low-battery episode with an
/// information popup while discharging at or below `batteryWarningLevel`, quits at or
/// below `batteryShutdownLevel` after writing a save the throttle held back, and checks
/// less often the fuller the battery is. A level the device does not know is never low.
/// Checks run on the life-cycle controller's routines. Main thread only.
class LowBatteryController : public ZorvoAsset {
 public:
  /// The warning's text source.
  engine::Ref<ITextModel> lowBatteryWarningMessage;
  int textIndex = 0;
  /// Warn at or below this level (0 to 1).
  float batteryWarningLevel = 0.05f;
  /// Quit at or below this level.
  float batteryShutdownLevel = 0.01f;
  /// At or below this level the shortest interval is used.
  float minIntervalAtBatteryLevel = 0.2f;
  /// Seconds of game time between checks, shortest to longest.
  MathsUtils::FloatRange monitorInterval{30, 300};
  /// The warning was shown and the level has not risen above the warning level since.
  bool showedWarning = false;
  /// The pending check.
  engine::RoutineHandle monitorRoutine;

  /// The device discharges: "discharging", or plugged in but not charging.
  static bool IsDischarging();
  /// Discharging at a known level at or below `thresholdLevel`.
  static bool IsDischargingBelowLevel(float thresholdLevel);
  /// The device's level when it knows it (0 to 1), else -1.
  static float KnownLevel();

  /// One check; schedules the next unless it quit.
  void MonitorBattery();
  /// Seconds of game time to the next check at this level while discharging (or not).
  float NextInterval(float level, bool discharging) const;

  void OnGameAwake() override;
  void OnGameSceneLoaded() override;
  void OnGamePause(bool isPaused) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Schedule(float delaySeconds);
  void ShowWarning();
  void Quit();
};

}  // namespace Zorvo
