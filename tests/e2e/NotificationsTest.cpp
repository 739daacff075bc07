// The real first scene with the simulated phone services: the cross-promotion
// notification reaches the phone when the game goes to the background, and a push
// message opens its popup in the game scene.
#include <gtest/gtest.h>

#include "core/lifecycle/GameController.h"
#include "engine/data/SceneManager.h"
#include "engine/io/AppSettings.h"
#include "platform/notifications/NotificationsPlugin.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/notifications/SimulatedNotificationsPlugin.h"
#include "platform/notifications/SimulatedPushMessaging.h"
#include "social/notifications/NotificationsManager.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

namespace {

TEST(Notifications, TheRealGameHandsItsNotificationsOverOnPauseAndOpensPushPopups) {
  testing_support::TestWorld t(60);
  t.world().scenes().LoadScene(engine::AppSettings::Get("engine.firstScene"));
  for (int frames = 0; !Zorvo::GameController::IsGameLoaded() && frames < 300; ++frames) t.Step();
  ASSERT_TRUE(Zorvo::GameController::IsGameLoaded());
  t.Step(60);
  auto manager = Zorvo::NotificationsManager::Instance();
  ASSERT_TRUE(manager);
  ASSERT_TRUE(manager->PendingNotifications().contains(1)) << "the cross-promotion notification";
  t.world().NotifyPause(true);
  const auto* handed = platform::NotificationsPlugin::Simulated().Find(1);
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->request.title, "More from Zorvo");
  t.world().NotifyPause(false);
  platform::PushMessaging::Simulated().Deliver("data", {{"action", "popup"}, {"popup", "ExitPopup"}});
  t.StepSeconds(1);
  ASSERT_TRUE(Zorvo::UIManager::instance);
  EXPECT_TRUE(Zorvo::UIManager::instance->IsPopupShown("ExitPopup"));
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Exception).empty());
}

}  // namespace
