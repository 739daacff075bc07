// The social and link buttons of the real main menu, tapped through the pointer system on the real
// first scene from a fresh data folder, over the simulated social network, game services
// and share sheet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "engine/io/AppSettings.h"
#include "engine/ui/RectTransform.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/SimulatedLinkOpener.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/SimulatedGameServicesSdk.h"
#include "platform/share/ShareSheet.h"
#include "platform/share/SimulatedShareSheet.h"
#include "platform/social/SimulatedSocialNetworkSdk.h"
#include "platform/social/SocialNetworkSdk.h"
#include "social/facebook/FacebookController.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::PlayWorld;
using testing::ElementsAre;

// Fixture that starts each test on the booted main menu and finds, inspects and taps its buttons
// by name. Taps go through pointer input at the button's position, so layout and hit testing are
// exercised along with the handlers.
class SocialMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Boot();
    ASSERT_EQ(PlayWorld::Menu(), "MainMenu");
  }
  platform::SimulatedSocialNetworkSdk& network() { return platform::SocialNetwork::Simulated(); }

  /// The main menu's social or link element of that name.
  engine::Ref<engine::SceneObject> Element(const std::string& name) {
    // Passing true includes inactive objects. Without it a hidden button could not be found, and
    // Shown could not report it as hidden.
    for (const auto& rect : w.t.world().FindObjectsOfType<engine::RectTransform>(true))
      if (const std::string path = rect->sceneObject().Path();
          path.ends_with("MainMenu/Panel/Social/" + name) || path.ends_with("MainMenu/Panel/" + name))
        return engine::Ref<engine::SceneObject>(&rect->sceneObject());
    // Records the failure but does not stop the test. The callers use the empty handle at once,
    // and that throws.
    ADD_FAILURE() << "no " << name;
    return {};
  }
  bool Shown(const std::string& name) { return Element(name)->activeInHierarchy(); }
  /// Taps the middle of the element and runs the frame that delivers it.
  void Tap(const std::string& name) {
    engine::Vector3 corners[4];
    // Corners 0 and 2 are diagonal opposites, so their average is the centre: x of 100 and 300
    // gives 200.
    static_cast<engine::RectTransform&>(Element(name)->transform()).GetWorldCorners(corners);
    engine::PointerInput::Tap(0, (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    w.t.Step();
  }
  // Brings the menu to the logged-in state, first checking that it starts logged out. The extra
  // second after the login lets the follow-up requests and the button changes finish before a test
  // looks at them.
  void LogIn() {
    ASSERT_TRUE(Shown("FacebookLoginButton"));
    ASSERT_FALSE(Shown("PostScoreButton"));
    Tap("FacebookLoginButton");
    ASSERT_TRUE(w.StepUntil([] { return Zorvo::FacebookController::IsLoggedIn(); }, 2));
    w.t.StepSeconds(1);
  }

  PlayWorld w;
};

TEST_F(SocialMenu, LogInThenAskToPostTheScore) {
  LogIn();
  const auto logins = PlayWorld::Events("FBLogin");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].At("FBID"), engine::Json("100001"));
  // The game's handlers ran: the player's details were asked for and reported.
  const auto users = PlayWorld::Events("FBuser");
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].At("gender"), engine::Json("f"));
  EXPECT_TRUE(Zorvo::GameState::Instance().LoggedInToFacebook);
  EXPECT_FALSE(Shown("FacebookLoginButton"));
  ASSERT_TRUE(Shown("PostScoreButton"));

  // Forgets the calls made by the login, so the list below holds what the tap caused.
  network().ClearCalls();
  Tap("PostScoreButton");
  // No time has passed beyond the frame of the tap, so the permission is asked for right away.
  EXPECT_THAT(network().calls(), ElementsAre("LogInWithPublishPermissions(publish_actions)"));
  w.t.StepSeconds(1);
  EXPECT_FALSE(Shown("PostScoreButton"));
  // The known score (0) is not below the last one offered (none): nothing is posted.
  for (const auto& call : network().calls()) EXPECT_FALSE(call.starts_with("GraphRequest(POST")) << call;
}

TEST_F(SocialMenu, ShareInviteAndTheDeviceShareSheet) {
  LogIn();
  network().ClearCalls();
  Tap("ShareButton");
  w.t.StepSeconds(1);
  Tap("InviteButton");
  w.t.StepSeconds(1);
  // ElementsAre demands exactly these calls in this order, so an extra or repeated request fails
  // as well.
  EXPECT_THAT(network().calls(),
              ElementsAre("ShareLink(https://play.google.com/store/apps/details?id=com.zorvo.brimlow,Brimlow,"
                          "Can you beat my best stage?,)",
                          "AppRequest(Invite Friends,app_non_users,)"));
  EXPECT_EQ(PlayWorld::Events("FBShare").size(), 1u);
  EXPECT_EQ(PlayWorld::Events("FBInvite").size(), 1u);

  auto& sheet = platform::ShareSheet::Simulated();
  // Lets the simulated device offer a way to share before the button is tapped.
  sheet.hasSharePath = true;
  Tap("NativeShareButton");
  ASSERT_EQ(sheet.choosers().size(), 1u);
  EXPECT_EQ(sheet.choosers()[0].intent.Extra(platform::ShareIntent::EXTRA_TEXT),
            "Come and play Brimlow with me! \xF0\x9F\x91\xBE "
            "https://play.google.com/store/apps/details?id=com.zorvo.brimlow");
  const auto shares = PlayWorld::Events("NativeShare");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].At("item"), engine::Json(""));
}

TEST_F(SocialMenu, TheGameServicesButtons) {
  auto& services = platform::GameServices::Simulated();
  // The boot has already signed the player in, which is why the login button is expected to be
  // hidden.
  ASSERT_TRUE(services.IsAuthenticated());
  EXPECT_FALSE(Shown("AchievementsButton")) << "never drawn";
  EXPECT_FALSE(Shown("GooglePlayLoginButton")) << "hidden while signed in";
  services.ClearCalls();
  Tap("LeaderboardButton");
  EXPECT_THAT(services.calls(), ElementsAre("ShowLeaderboardUI(brimlow.best_stage)"));
}

TEST_F(SocialMenu, TheRateLikeAndMoreGamesButtonsOpenTheirPages) {
  // Replaces the configured address before the tap, so the expected link does not depend on the
  // shipped settings.
  engine::AppSettings::Override("more_games.url", "https://store.example/dev/zorvo", "--set");
  // The order of this list is the order in which the links are expected below.
  for (const char* name : {"RateUsButton", "LikeUsButton", "MoreGamesButton"}) {
    ASSERT_TRUE(Shown(name)) << name;
    Tap(name);
  }
  EXPECT_THAT(platform::LinkOpener::Simulated().opened(),
              ElementsAre("https://play.google.com/store/apps/details?id=com.zorvo.brimlow",
                          "https://www.facebook.com/zorvogames", "https://store.example/dev/zorvo"));
  // Tapping the rate and like buttons also marks the state, not just opens a page.
  EXPECT_TRUE(Zorvo::GameState::Instance().RatedGame);
  EXPECT_TRUE(Zorvo::GameState::Instance().OpenedFacebook);
}

}  // namespace
