#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "engine/data/Resources.h"
#include "platform/notifications/NotificationsPlugin.h"
#include "platform/notifications/SimulatedNotificationsPlugin.h"
#include "social/notifications/NotificationsManager.h"
#include "tests/support/FixedWallClock.h"
#include "tests/support/TestWorld.h"

namespace notifications_testing {

/// The shipped notifications asset booted by a life-cycle controller on a manual clock,
/// with the wall clock fixed at a local time (UTC+1) and the simulated plugin.
class NotificationsWorld {
 public:
  /// The wall clock starts at `localNow` (a local date-time of a UTC+1 zone).
  explicit NotificationsWorld(Zorvo::LocalDateTime localNow = testing_support::Local(2026, 3, 2, 12, 0))
      : wall(Zorvo::UtcDateTime{localNow.time_since_epoch()} - std::chrono::hours(1), std::chrono::hours(1)) {}

  void Boot() {
    auto controllerObject = t.Make("GameController", false);
    auto& lifeCycle = controllerObject->AddComponent<Zorvo::GameController>();
    lifeCycle.assets = {t.world().resources().LoadAsset<Zorvo::ZorvoAsset>("Assets/Social/NotificationsManager")};
    controllerObject->SetActive(true);
    t.Step();
    ASSERT_TRUE(Zorvo::GameController::IsGameLoaded());
    plugin().ClearCalls();
  }

  Zorvo::NotificationsManager& manager() { return *Zorvo::NotificationsManager::Instance(); }
  platform::SimulatedNotificationsPlugin& plugin() { return platform::NotificationsPlugin::Simulated(); }
  /// The app goes to the background (and back when `paused` is false).
  void Pause(bool paused) { t.world().NotifyPause(paused); }

  /// The analytics records of that event name, oldest first.
  static std::vector<Zorvo::BI::Record> Events(const std::string& name) {
    std::vector<Zorvo::BI::Record> found;
    for (const auto& record : Zorvo::BI::EventsQueue())
      if (const auto* event = record->Find("event"); event && event->AsString() == name) found.push_back(record);
    return found;
  }

  testing_support::TestWorld t;
  testing_support::ScopedWallClock wall;
};

}  // namespace notifications_testing
