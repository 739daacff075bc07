/*
 * Runs the battery guard as a chain of single delayed checks, where each check schedules the one
 * after it. The scene's load starts the chain, MonitorBattery reads the level, warns or quits, and
 * Schedule stores the next check in monitorRoutine. That handle also tells a resume whether a
 * chain exists to be restarted, while showedWarning carries the warning state from one check to
 * the next.
 */
#include "services/device/LowBatteryController.h"

#include <algorithm>

#include "base/routines/RoutineUtils.h"
#include "core/lifecycle/GameController.h"
#include "core/state/GameStateManager.h"
#include "core/ui/IUserInterface.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Application.h"
#include "platform/device/Battery.h"

namespace Zorvo {

namespace {
/// Game seconds after the scene's load, or a resume, before the first check.
constexpr float kFirstCheckDelay = 1;
}  // namespace

bool LowBatteryController::IsDischarging() {
  const platform::BatteryStatus status = platform::Battery::Current().status();
  return status == platform::BatteryStatus::Discharging || status == platform::BatteryStatus::NotCharging;
}

float LowBatteryController::KnownLevel() {
  const float level = platform::Battery::Current().level();
  // A NaN level fails both comparisons and so also becomes -1.
  return level >= 0 && level <= 1 ? level : -1;
}

bool LowBatteryController::IsDischargingBelowLevel(float thresholdLevel) {
  if (!IsDischarging()) return false;
  const float level = KnownLevel();
  // The lower bound is needed because an unknown level, -1, would otherwise pass as below every
  // threshold.
  return level >= 0 && level <= thresholdLevel;
}

void LowBatteryController::OnGameAwake() {
  // With the handle cleared, a resume that comes before the scene's load starts no check.
  monitorRoutine = {};
  showedWarning = false;
}

void LowBatteryController::OnGameSceneLoaded() { Schedule(kFirstCheckDelay); }

void LowBatteryController::OnGamePause(bool isPaused) {
  // The pending check is stopped before a new one is scheduled, or two chains would run side by
  // side.
  if (isPaused || !monitorRoutine.IsSet()) return;
  // A resumed game checks the battery at once.
  if (auto controller = GameController::Instance()) controller->StopRoutine(monitorRoutine);
  Schedule(kFirstCheckDelay);
}

void LowBatteryController::Schedule(float delaySeconds) {
  engine::Ref<GameController> controller = GameController::Instance();
  if (!controller) {
    engine::Log::Error("LowBatteryController: no life-cycle controller to run the battery checks on");
    // The cleared handle ends the chain: later resumes do nothing until a scene load schedules
    // again.
    monitorRoutine = {};
    return;
  }
  // The callback holds a Ref instead of a bare pointer, so a check that fires after this asset is
  // destroyed does nothing.
  engine::Ref<LowBatteryController> self(this);
  monitorRoutine = RoutineUtils::DelaySeconds(
      *controller,
      [self] {
        if (self) self->MonitorBattery();
      },
      delaySeconds);
}

float LowBatteryController::NextInterval(float level, bool discharging) const {
  float t = 1;
  if (discharging && level >= 0)
    t = std::clamp((level - minIntervalAtBatteryLevel) / (1 - minIntervalAtBatteryLevel), 0.f, 1.f);
  return monitorInterval.min + (monitorInterval.max - monitorInterval.min) * t;
}

void LowBatteryController::MonitorBattery() {
  monitorRoutine = {};
  const float level = KnownLevel();
  const bool discharging = IsDischarging() && level >= 0;
  if (discharging) {
    // Tested before the warning level, since a level this low normally meets both conditions.
    // Returning here leaves no further check scheduled.
    if (level <= batteryShutdownLevel) {
      Quit();
      return;
    }
    if (level <= batteryWarningLevel) {
      if (!showedWarning) ShowWarning();
      // Set even when ShowWarning could only log an error, so that error is not repeated at each
      // check of the same episode.
      showedWarning = true;
    } else {
      showedWarning = false;
    }
  } else {
    showedWarning = false;
  }
  Schedule(NextInterval(level, discharging));
}

void LowBatteryController::ShowWarning() {
  IUserInterface* ui = IUserInterface::Current();
  ITextModel* text = lowBatteryWarningMessage.Get();
  if (!ui || !text) {
    engine::Log::Error(std::string("LowBatteryController: the low-battery warning cannot be shown: ") +
                       (!ui ? "no UI manager" : "no warning text"));
    return;
  }
  ui->ShowInfo(text->GetText(textIndex), true, false, "", "OK");
}

void LowBatteryController::Quit() {
  engine::Log::Info("LowBatteryController: the battery is nearly empty; quitting");
  // The throttle may hold back the last requested save; it must reach the file first.
  if (GameStateManager::IsSavePending()) GameStateManager::FlushPendingSave();
  engine::Application::Quit();
}

void LowBatteryController::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("lowBatteryWarningMessage", lowBatteryWarningMessage);
  v("textIndex", textIndex);
  v("batteryWarningLevel", batteryWarningLevel);
  v("batteryShutdownLevel", batteryShutdownLevel);
  v("minIntervalAtBatteryLevel", minIntervalAtBatteryLevel);
  v("monitorInterval", monitorInterval);
}

ENGINE_REGISTER_TYPE(LowBatteryController, "Zorvo.LowBatteryController");

}  // namespace Zorvo
