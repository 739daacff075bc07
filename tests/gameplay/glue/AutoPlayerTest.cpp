// The scripted player and the information popup: it closes the remote configuration's
// message, so runs against a configuration server go on, and leaves every other notice up.
#include <gtest/gtest.h>

#include <string>

#include "core/config/RemoteConfigManager.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/ui/IUserInterface.h"
#include "engine/web/Web.h"
#include "gameplay/glue/AutoPlayer.h"
#include "tests/gameplay/support/PlayWorld.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using gameplay_support::PlayWorld;
using Zorvo::AutoPlayer;

/// The real game with a configuration server whose document carries a one-time message.
struct MessageWorld {
  MessageWorld() {
    http.server.Get("/com.zorvo.brimlow." + Zorvo::CurrentBundleVersion::version + ".json",
                    [](const httplib::Request&, httplib::Response& r) {
                      r.set_content(R"({"message_id":3,"message":"Spring is here"})", "application/json");
                    });
    engine::AppSettings::Override("remote_config.base_url", http.Start());
    w.t.world().scenes().LoadScene(engine::AppSettings::Get("engine.firstScene"));
  }
  /// Steps frames with the player acting after each, letting every download finish.
  bool PlayUntil(AutoPlayer& player, const std::function<bool()>& done, double seconds) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
      if (done()) return true;
      w.t.Step();
      w.t.world().web().WaitForAll(10);
      player.Step();
    }
    return done();
  }
  static bool InfoShown() { return Zorvo::UIManager::instance->IsPopupShown("InformationPopup"); }
  static std::string InfoText() { return Zorvo::UIManager::instance->PopupParameters("InformationPopup")->at("text"); }

  PlayWorld w;
  testing_support::LocalHttpServer http;
};

TEST(AutoPlayer, ClosesTheRemoteMessagePopupAndStartsTheRun) {
  MessageWorld world;
  AutoPlayer player({});
  ASSERT_TRUE(world.PlayUntil(
      player, [] { return Zorvo::RemoteConfigManager::ShownMessage().has_value(); }, 10));
  EXPECT_EQ(Zorvo::RemoteConfigManager::ShownMessage(), "Spring is here");
  EXPECT_TRUE(world.PlayUntil(
      player, [] { return PlayWorld::Run().IsGameRunning; }, 10));
  EXPECT_FALSE(MessageWorld::InfoShown());
}

TEST(AutoPlayer, NeverClosesAnErrorOrFailedSavePopup) {
  for (const char* notice : {"Save Failed: cannot replace dat.a", "Backup Failed: disk full", "Spring is here!"}) {
    SCOPED_TRACE(notice);
    MessageWorld world;
    AutoPlayer player({});
    ASSERT_TRUE(world.PlayUntil(
        player, [] { return Zorvo::RemoteConfigManager::ShownMessage().has_value(); }, 10));
    Zorvo::IUserInterface::Current()->ShowInfo(notice, true, false, std::string(), "OK");
    world.PlayUntil(
        player, [] { return false; }, 5);
    ASSERT_TRUE(MessageWorld::InfoShown());
    EXPECT_EQ(MessageWorld::InfoText(), Zorvo::UIManager::instance->InfoText(notice));
  }
}

}  // namespace
