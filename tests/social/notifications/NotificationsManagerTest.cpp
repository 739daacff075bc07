#include <gtest/gtest.h>

#include <string>

#include "core/state/GameState.h"
#include "engine/data/Fields.h"
#include "social/notifications/NotificationsConfig.h"
#include "social/notifications/NotificationsManager.h"
#include "social/notifications/NotificationsPluginAdapter.h"
#include "tests/social/notifications/NotificationsWorld.h"

namespace {

using notifications_testing::NotificationsWorld;
using testing_support::Local;
using Zorvo::NotificationsManager;

TEST(NotificationsManagerEmojis, EscapesBecomeTheirCharactersAndOthersStay) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"smile \\U0001F600", "smile \xF0\x9F\x98\x80"},
      {"\\U0001f600\\U0001F600!", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80!"},
      {"e \\U000000E9", "e \xC3\xA9"},
      // Not hexadecimal, past Unicode, a surrogate, too short: left as written.
      {"\\U0001G600", "\\U0001G600"},
      {"\\U00110000", "\\U00110000"},
      {"\\U0000D83D", "\\U0000D83D"},
      {"\\U1F600", "\\U1F600"},
      {"no escapes", "no escapes"},
  };
  for (const auto& c : cases) EXPECT_EQ(NotificationsManager::ParseEmojis(c.in), c.out) << c.in;
}

TEST(NotificationsManagerHours, TimesMoveIntoTheShippedRanges) {
  NotificationsWorld w;
  w.Boot();
  struct Case {
    Zorvo::LocalDateTime in, out;
  };
  const Case cases[] = {
      {Local(2026, 3, 2, 12, 40, 15), Local(2026, 3, 2, 12, 40, 15)},
      {Local(2026, 3, 2, 13, 30, 15), Local(2026, 3, 2, 18, 0, 15)},
      {Local(2026, 3, 2, 22, 15, 0), Local(2026, 3, 3, 10, 0, 0)},
      {Local(2026, 3, 2, 9, 59, 30), Local(2026, 3, 2, 10, 0, 30)},
      // Both ends belong to a range.
      {Local(2026, 3, 2, 21, 0, 59), Local(2026, 3, 2, 21, 0, 59)},
      {Local(2026, 3, 2, 10, 0, 0), Local(2026, 3, 2, 10, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(w.manager().FindValidTime(c.in), c.out);
  w.manager().hourRanges.clear();
  EXPECT_EQ(w.manager().FindValidTime(Local(2026, 3, 2, 3, 0)), Local(2026, 3, 2, 3, 0));
}

TEST(NotificationsManagerHours, ARangeThatIsNotTwoIntegersFailsTheSchedulingCall) {
  for (const std::string bad : {"10", "10-00", "ten:00", "10:00:00", ":30"}) {
    NotificationsWorld w;
    w.Boot();
    w.manager().hourRanges = {{"08:00", "09:00"}, {bad, "21:00"}};
    try {
      w.manager().ScheduleNotificationInSeconds(7, 3600, "t", "x", "", false, false);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + bad + "\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(w.manager().PendingNotifications().contains(7));
  }
}

TEST(NotificationsManagerQueue, SchedulingCancelsFirstDropsShortDelaysAndKeepsOneEntryPerId) {
  NotificationsWorld w;
  w.Boot();
  NotificationsManager& m = w.manager();
  m.ScheduleNotificationInSeconds(5, 3600, "first", "a", "", false, false);
  m.ScheduleNotificationInSeconds(5, 7200, "second", "b \\U0001F600", "", false, false);
  // 10 s or less: dropped, but still cancelled at the plugin; the earlier entry stays.
  m.ScheduleNotificationInSeconds(5, 10, "short", "c", "", false, false);
  EXPECT_EQ(w.plugin().calls(), (std::vector<std::string>{"Cancel(5)", "Cancel(5)", "Cancel(5)"}));
  ASSERT_EQ(m.PendingNotifications().size(), 1u);
  const Zorvo::Notification& entry = m.PendingNotifications().at(5);
  // 12:00 + 2 h = 14:00, outside the ranges: moved to 18:00.
  EXPECT_EQ(entry.notificationTimeLocal, Local(2026, 3, 2, 18, 0));
  EXPECT_EQ(entry.title, "second");
  EXPECT_EQ(entry.text, "b \xF0\x9F\x98\x80");
  // Ignoring the ranges keeps the time.
  m.ScheduleNotificationInSeconds(6, 7200, "night", "n", "", true, false);
  EXPECT_EQ(m.PendingNotifications().at(6).notificationTimeLocal, Local(2026, 3, 2, 14, 0));
}

TEST(NotificationsManagerQueue, PauseHandsTheQueueOverReportsEachAndClearsIt) {
  NotificationsWorld w;
  w.Boot();
  NotificationsManager& m = w.manager();
  m.ScheduleNotificationInSeconds(300, 1800, Zorvo::NotificationsConfig::DEFAULT_TITLE(), "Your gift is ready", "",
                                  false, false);
  m.ScheduleNotificationInSeconds(8, 60, "soon", "s", "zorvo://brimlow/shop", false, false);
  // Due in 20 s at queueing; 15 s later only 5 s are left, too little to hand over.
  m.ScheduleNotificationInSeconds(9, 20, "late", "l", "", true, false);
  w.wall->Advance(std::chrono::seconds(15));
  w.plugin().ClearCalls();
  w.Pause(true);
  EXPECT_TRUE(m.PendingNotifications().empty());
  ASSERT_EQ(w.plugin().scheduled().size(), 2u);
  const auto* gift = w.plugin().Find(300);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->request.delayMilliseconds, (30 * 60 - 15) * 1000);
  EXPECT_EQ(gift->request.link, "zorvo://brimlow/notif300");
  EXPECT_EQ(gift->request.smallIcon, "ic_stat_notif");
  EXPECT_EQ(gift->request.title, "Brimlow");
  EXPECT_EQ(w.plugin().Find(8)->request.link, "zorvo://brimlow/shop");
  EXPECT_EQ(w.plugin().Find(9), nullptr);
  const auto reports = NotificationsWorld::Events("Notification");
  ASSERT_EQ(reports.size(), 2u);
  bool sawGift = false;
  for (const auto& r : reports) {
    if (r->At("index").IntegerValue() != 300) continue;
    sawGift = true;
    EXPECT_EQ(r->At("time").IntegerValue(), 30 * 60 - 15);
    EXPECT_EQ(r->At("id").AsString(), "Brimlow");
    EXPECT_EQ(r->At("item").AsString(), "Your gift is ready");
  }
  EXPECT_TRUE(sawGift);
  // Resume: what was queued since is cancelled at the plugin; handed-over ones stay there.
  m.ScheduleNotificationInSeconds(11, 3600, "t", "x", "", true, false);
  w.plugin().ClearCalls();
  w.Pause(false);
  EXPECT_EQ(w.plugin().calls(), std::vector<std::string>{"Cancel(11)"});
  EXPECT_NE(w.plugin().Find(300), nullptr);
  EXPECT_TRUE(m.PendingNotifications().contains(11));
}

TEST(NotificationsManagerQueue, ADisabledPlayerGetsNoneButQueueingStillCancels) {
  NotificationsWorld w;
  w.Boot();
  Zorvo::GameState::Instance().IsNotificationsDisabled = true;
  w.manager().ScheduleNotificationInSeconds(300, 3600, "t", "x", "", true, false);
  w.Pause(true);
  EXPECT_EQ(w.plugin().calls(), std::vector<std::string>{"Cancel(300)"});
  EXPECT_TRUE(w.plugin().scheduled().empty());
  EXPECT_TRUE(NotificationsWorld::Events("Notification").empty());
  EXPECT_TRUE(w.manager().PendingNotifications().empty());
}

TEST(NotificationsManagerQueue, ScheduleAtMeasuresFromTheServerCorrectedClock) {
  NotificationsWorld w;
  w.Boot();
  const double now = w.wall.UnixNow();
  w.manager().ScheduleNotificationAt(3, now + 3600, "t", "x", "", true, false);
  EXPECT_EQ(w.manager().PendingNotifications().at(3).notificationTimeLocal, Local(2026, 3, 2, 13, 0));
  // The server says the device is 30 minutes slow: the same moment is 30 minutes nearer.
  Zorvo::GameState& state = Zorvo::GameState::Instance();
  state.GotUtcTime = true;
  state.LastUtcTime = now + 1800;
  state.MatchingDeviceTime = now;
  w.manager().ScheduleNotificationAt(3, now + 3600, "t", "x", "", true, false);
  EXPECT_EQ(w.manager().PendingNotifications().at(3).notificationTimeLocal, Local(2026, 3, 2, 12, 30));
}

TEST(NotificationsManagerQueue, ADueNotificationOfTheRunningGameIsLogged) {
  NotificationsWorld w;
  w.Boot();
  w.manager().ScheduleNotificationInSeconds(4, 20, "Brimlow", "Come back", "", true, false);
  w.Pause(true);
  w.Pause(false);
  w.t.StepSeconds(21);
  bool logged = false;
  for (const auto& e : w.t.logs()) logged |= e.condition == "local notification 4 shows: Brimlow: Come back";
  EXPECT_TRUE(logged);
  EXPECT_TRUE(w.plugin().scheduled().empty());
}

TEST(NotificationsManagerRemote, TheNotifsListQueuesItsValidEntries) {
  NotificationsWorld w;
  w.Boot();
  Zorvo::GameState::Instance().InstallTime = w.wall.UnixNow() - 4 * 86400;
  auto config = std::make_shared<engine::JsonObject>(engine::Json::Parse(R"({"notifs": [
    {"id": 5, "delay": 3600, "title": "T", "text": "X"},
    {"id": 6, "delay": 3600, "titles": [], "text": "X"},
    {"id": 7, "title": "T", "text": "X"},
    {"id": 8, "delay": 7200, "title": "T", "text": "X", "at_night": true},
    {"id": 9, "delay": 86400, "since_install": true, "title": "T", "text": "X"},
    {"id": 10, "delay": 3600, "titles": ["only"], "texts": ["one"], "url": "zorvo://brimlow/x"},
    "not an object"
  ]})")
                                                         .AsObject());
  w.manager().Init(config);
  const auto& pending = w.manager().PendingNotifications();
  EXPECT_EQ(pending.size(), 3u);
  // 13:00 is inside 10:00-13:00; at_night keeps 14:00.
  EXPECT_EQ(pending.at(5).notificationTimeLocal, Local(2026, 3, 2, 13, 0));
  EXPECT_EQ(pending.at(8).notificationTimeLocal, Local(2026, 3, 2, 14, 0));
  EXPECT_EQ(pending.at(10).title, "only");
  EXPECT_EQ(pending.at(10).text, "one");
  EXPECT_EQ(pending.at(10).url, "zorvo://brimlow/x");
  EXPECT_EQ(w.manager().RemoteNotifications().size(), 4u);
  // Handed over without a url, id 5 opens the default link.
  w.Pause(true);
  EXPECT_EQ(w.plugin().Find(5)->request.link, "zorvo://brimlow/notif5");
  w.Pause(false);
  // A new document without id 8 cancels it at the plugin and in the table.
  w.manager().ScheduleNotificationInSeconds(8, 7200, "T", "X", "", true, false);
  w.plugin().ClearCalls();
  w.manager().Reconfigure(std::make_shared<engine::JsonObject>(
      engine::Json::Parse(R"({"notifs": [{"id": 5, "delay": 3600, "title": "T", "text": "X"}]})").AsObject()));
  EXPECT_EQ(w.plugin().CountCalls("Cancel(8)"), 1u);
  EXPECT_FALSE(w.manager().PendingNotifications().contains(8));
  EXPECT_TRUE(w.manager().PendingNotifications().contains(5));
}

TEST(NotificationsManagerOpening, ADefaultLinkIsReportedAndRaised) {
  NotificationsWorld w;
  w.Boot();
  std::vector<int> opened;
  auto subscription = NotificationsManager::OnLocalNotificationReceivedEvent().Subscribe(
      [&](const Zorvo::IncomingNotification& n) { opened.push_back(n.id); });
  w.plugin().OpenWithLink("zorvo://brimlow/notif12");
  w.plugin().OpenWithLink("zorvo://brimlow/notifX");
  w.plugin().OpenWithLink("zorvo://brimlow/shop");
  EXPECT_EQ(opened, std::vector<int>{12});
  const auto reports = NotificationsWorld::Events("NotificationOpen");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]->At("data").AsString(), "zorvo://brimlow/notif12");
  EXPECT_EQ(reports[0]->At("index").IntegerValue(), 12);
  EXPECT_EQ(reports[0]->Find("action"), nullptr);
  // A handed-over notification tapped by the player opens the app the same way.
  w.manager().ScheduleNotificationInSeconds(300, 3600, "t", "x", "", true, false);
  w.Pause(true);
  w.plugin().OpenNotification(300);
  EXPECT_EQ(opened, (std::vector<int>{12, 300}));
}

}  // namespace
