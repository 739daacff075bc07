// The social buttons and conditions clicked through the pointer system and drawn by the
// menu draw pass, over the real adapters and the simulated social network and game services.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/SimulatedGameServicesSdk.h"
#include "platform/social/SimulatedSocialNetworkSdk.h"
#include "platform/social/SocialNetworkSdk.h"
#include "social/facebook/FacebookController.h"
#include "social/facebook/FacebookLeaderboard.h"
#include "social/gameservices/GooglePlayController.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/SocialButtons.h"
#include "ui/conditions/SocialConditions.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/popups/SaveProgressOnFacebookPopup.h"

namespace {

using testing::ElementsAre;
using ui_fixture::UiWorld;
using Zorvo::FacebookController;

platform::SimulatedSocialNetworkSdk& Network() { return platform::SocialNetwork::Simulated(); }

/// Wakes the social-network adapter and lets the SDK start.
void StartFacebook(UiWorld& w) {
  // The permissions are set before the adapter wakes. They are the ones the login button later
  // asks for, as the recorded call with public_profile shows.
  auto& controller = w.t->world().resources().CreateAsset<FacebookController>();
  controller.permissions = {"public_profile"};
  controller.OnGameAwake();
  w.StepSeconds(0.5);
}

/// A 100 × 100 element with an image and an engine button at the lower-left corner, carrying T.
template <class T>
std::pair<engine::Ref<engine::SceneObject>, T*> Element(UiWorld& w, const std::string& name,
                                                        const std::function<void(T&)>& setUp = {}) {
  // Every element covers the same square, so a tap at (50, 50) hits its centre. Tests that tap
  // therefore place a single element; two of them would overlap at that point.
  auto o = w.Rect(name, 0, 0, 100, 100);
  o->AddComponent<engine::Button>();
  auto& element = o->AddComponent<T>();
  // The callback runs before activation but after the image and button exist, so it can set the
  // starting sprite as well as the fields of T.
  if (setUp) setUp(element);
  o->SetActive(true);
  return {o, &element};
}

void Draw(const engine::Ref<engine::SceneObject>& o) { Zorvo::ZorvoMenu::DrawUI(*o, false, false); }

std::string Sprite(const engine::Ref<engine::SceneObject>& o) { return o->GetComponent<engine::Image>()->sprite; }

// The two directions differ in timing. The log-in is answered after some simulated time and then
// changes the sprite, while the log-out is noticed by the button on the next frame, which is why a
// single Step is enough after the second tap.
TEST(FacebookLoginButton, TheToggleSwitchesItsSpriteOnLogInAndOnTheFirstFrameAfterTheLogOut) {
  UiWorld w;
  StartFacebook(w);
  [[maybe_unused]] auto [o, button] =
      Element<Zorvo::FacebookLoginButton>(w, "Toggle", [](Zorvo::FacebookLoginButton& b) {
        // The sprite present at the start becomes the logged-out picture. The button has to
        // remember it, because the same name is expected again after the log-out.
        b.sceneObject().GetComponent<engine::Image>()->sprite = "login";
        b.logoutImage = "logout";
      });
  w.Step();
  Draw(o);
  EXPECT_EQ(Sprite(o), "login");
  w.Tap(50, 50);
  EXPECT_EQ(Network().calls().back(), "LogInWithReadPermissions(public_profile)");
  w.StepSeconds(0.5);
  EXPECT_EQ(Sprite(o), "logout");
  w.Tap(50, 50);
  EXPECT_EQ(Network().calls().back(), "LogOut()");
  w.Step();
  EXPECT_EQ(Sprite(o), "login");
  // The flag marks a log-out that is still being waited for, so it has to be cleared in the same
  // frame that restores the sprite.
  EXPECT_FALSE(button->waitForLogout);
}

TEST(FacebookLoginButton, HiddenOnLogInWhenAskedAndNeverShownWithoutForceFacebook) {
  UiWorld w;
  StartFacebook(w);
  [[maybe_unused]] auto [hiding, h] =
      Element<Zorvo::FacebookLoginButton>(w, "Hiding", [](auto& b) { b.hideWhenLoggedIn = true; });
  // Turning this flag off hides the button even while the player is logged out, when the other
  // button is visible.
  [[maybe_unused]] auto [never, n] =
      Element<Zorvo::FacebookLoginButton>(w, "Never", [](auto& b) { b.hideIfForceFacebook = false; });
  w.Step();
  Draw(hiding);
  Draw(never);
  EXPECT_TRUE(hiding->activeSelf());
  EXPECT_FALSE(never->activeSelf());
  // This changes the simulated session without going through a log-in. The button learns of it
  // only from the event posted on the next line, and must hide without another draw pass.
  Network().SetLoggedIn({"public_profile"});
  FacebookController::RepostLoggedInEvent();
  EXPECT_FALSE(hiding->activeSelf());
}

// The button is for players who are logged in but may not publish yet. It is hidden when logged
// out, shown after a log-in with public_profile alone, and hidden again once the tap has obtained
// publish_actions.
TEST(PostScoreButton, HiddenOncePublishingIsAllowedAndBackAfterALogInWithoutIt) {
  UiWorld w;
  StartFacebook(w);
  [[maybe_unused]] auto [o, button] = Element<Zorvo::PostScoreButton>(w, "PostScore");
  w.Step();
  Draw(o);
  EXPECT_FALSE(o->activeSelf()) << "logged out";
  Network().SetLoggedIn({"public_profile"});
  FacebookController::RepostLoggedInEvent();
  EXPECT_TRUE(o->activeSelf());
  w.Tap(50, 50);
  EXPECT_EQ(Network().calls().back(), "LogInWithPublishPermissions(publish_actions)");
  w.StepSeconds(0.5);
  EXPECT_FALSE(o->activeSelf());

  // Logging out drops the publish permission granted above. The new session has public_profile
  // only, so the button has a purpose again and must return.
  Network().LogOut();
  Network().SetLoggedIn({"public_profile"});
  FacebookController::RepostLoggedInEvent();
  EXPECT_TRUE(o->activeSelf());
}

// The two elements check opposite things: one appears with the publish permission, the other only
// while the player is logged out. Both are drawn once at the start and then change through events.
TEST(ShowIfHasFacebookPermissionUI, FollowsThePermissionAnswers) {
  UiWorld w;
  StartFacebook(w);
  [[maybe_unused]] auto [o, condition] = Element<Zorvo::ShowIfHasFacebookPermissionUI>(w, "Published");
  [[maybe_unused]] auto [login, l] = Element<Zorvo::FacebookLoginUI>(w, "LoggedOutOnly");
  w.Step();
  Draw(o);
  Draw(login);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(login->activeSelf());
  Network().SetLoggedIn({"public_profile"});
  FacebookController::RepostLoggedInEvent();
  EXPECT_FALSE(login->activeSelf());
  // The permission is granted here, but by a request that this view does not listen to. It
  // therefore stays hidden until the leaderboard makes its own request.
  FacebookController::RequestPermissions("publish_actions", [](bool) {});
  w.StepSeconds(0.5);
  EXPECT_FALSE(o->activeSelf()) << "redrawn only by the leaderboard's permission answer";
  // The permission is already held, so the answer comes within the call and the view changes
  // without a frame passing.
  Zorvo::FacebookLeaderboard::RequestPublishPermissions();
  EXPECT_TRUE(o->activeSelf()) << "already held: answered at once";
}

TEST(SaveProgressOnFacebookPopup, ClosingItAnyOtherWayThanItsButtonExplains) {
  // The Save button sits at the lower-left corner and measures 100 by 100, so the tap at (50, 50)
  // below lands on it. The popup finds it by object path and component type.
  const std::string popup = ui_fixture::MenuLayout(
      "SaveProgressOnFacebookPopup", "", "",
      R"({"type": "Zorvo.SaveProgressOnFacebookPopup", "saveProgressButton": {"object": "SaveProgressOnFacebookPopup/Save", "component": "Engine.Button"}, "dontSaveProgressText": "Your progress stays on this phone"})",
      R"({"name": "Save", "rectTransform": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0}, "pivot": {"x": 0, "y": 0}, "sizeDelta": {"x": 100, "y": 100}}, "components": [{"type": "Engine.Image"}, {"type": "Engine.Button"}]})");
  const std::string info = ui_fixture::MenuLayout("InformationPopup", "");
  // Each round builds its own world. The second expects no permission request at all, so the call
  // recorded in the first must not carry over.
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "by its button" : "hidden otherwise");
    UiWorld w({{"Menus/SaveProgressOnFacebookPopup.json", popup}, {"Menus/InformationPopup.json", info}});
    StartFacebook(w);
    // The player is logged in without the publish permission, which leaves the button something to
    // ask for.
    Network().SetLoggedIn({"public_profile"});
    w.manager->ShowPopup("SaveProgressOnFacebookPopup", nullptr, false, false);
    w.StepSeconds(1);
    ASSERT_TRUE(w.manager->IsPopupShown("SaveProgressOnFacebookPopup"));
    if (byButton)
      w.Tap(50, 50);
    else
      w.manager->HidePopup("SaveProgressOnFacebookPopup", false);
    w.StepSeconds(1);
    EXPECT_FALSE(w.manager->IsPopupShown("SaveProgressOnFacebookPopup"));
    EXPECT_EQ(Network().CountCalls("LogInWithPublishPermissions"), byButton ? 1u : 0u);
    const auto* parameters = w.manager->PopupParameters(Zorvo::UIManager::INFORMATION_POPUP);
    // The null test comes before the text is read. Comparing the text as well makes sure that the
    // popup on screen is this explanation and not some other message.
    const bool explained = w.manager->IsPopupShown(Zorvo::UIManager::INFORMATION_POPUP) && parameters &&
                           parameters->at("text") == "Your progress stays on this phone";
    EXPECT_EQ(explained, !byButton);
  }
}

// With game services, the tap first signs in and then opens the leaderboard named in the settings.
// Without the controller it opens the general screen at once, with no id, although the same
// settings are loaded.
TEST(LeaderboardButton, SignsInFirstWhenNeededAndOpensTheGenericScreenWithoutGameServices) {
  for (bool services : {true, false}) {
    SCOPED_TRACE(services ? "with game services" : "without");
    UiWorld w(std::vector<std::pair<std::string, std::string>>{
        {"settings.json", R"({"settings": {"game_services.leaderboard": "brimlow.best_stage"}})"}});
    auto& sdk = platform::GameServices::Simulated();
    // Sign-in attempts made during start-up never get an answer, so the player is still signed out
    // at the tap. The interactive outcome is switched to success only just before it.
    sdk.silentSignIn = sdk.interactiveSignIn = platform::SignInOutcome::NeverAnswer;
    sdk.Activate();
    if (services) w.t->world().resources().CreateAsset<Zorvo::GooglePlayController>().OnGameAwake();
    [[maybe_unused]] auto [o, button] = Element<Zorvo::LeaderboardButton>(w, "Leaderboard");
    w.Step();
    // ElementsAre compares the whole list in order, so calls made during start-up have to be
    // cleared first.
    sdk.ClearCalls();
    sdk.interactiveSignIn = platform::SignInOutcome::Succeed;
    w.Tap(50, 50);
    if (services) {
      EXPECT_THAT(sdk.calls(), ElementsAre("Authenticate(interactive)"));
      w.StepSeconds(1);
      EXPECT_THAT(sdk.calls(), ElementsAre("Authenticate(interactive)", "ShowLeaderboardUI(brimlow.best_stage)",
                                           "LoadPlayerStats()"));
    } else {
      EXPECT_THAT(sdk.calls(), ElementsAre("ShowLeaderboardUI()"));
    }
  }
}

// Element leaves the object active, so it is the draw pass that must hide it.
TEST(AchievementsButton, TheDrawPassNeverShowsIt) {
  UiWorld w;
  [[maybe_unused]] auto [o, button] = Element<Zorvo::AchievementsButton>(w, "Achievements");
  w.Step();
  Draw(o);
  EXPECT_FALSE(o->activeSelf());
}

TEST(GooglePlayLoginButton, ATapSignsInAndTheNextSignsOut) {
  UiWorld w;
  auto& sdk = platform::GameServices::Simulated();
  // Cancelling the sign-in at start-up leaves the player signed out, so the first tap has to sign
  // in. The outcome changes to success before that tap.
  sdk.silentSignIn = sdk.interactiveSignIn = platform::SignInOutcome::Cancel;
  w.t->world().resources().CreateAsset<Zorvo::GooglePlayController>().OnGameAwake();
  w.StepSeconds(1);
  [[maybe_unused]] auto [o, button] = Element<Zorvo::GooglePlayLoginButton>(w, "GameServices", [](auto& b) {
    // The parameter type is deduced, so the compiler needs the word template to read the angle
    // bracket as a template argument.
    b.sceneObject().template GetComponent<engine::Image>()->sprite = "in";
    b.logoutImage = "out";
  });
  w.Step();
  sdk.interactiveSignIn = platform::SignInOutcome::Succeed;
  sdk.ClearCalls();
  w.Tap(50, 50);
  w.StepSeconds(1);
  EXPECT_TRUE(sdk.IsAuthenticated());
  EXPECT_EQ(Sprite(o), "out");
  w.Tap(50, 50);
  // Nothing is stepped after the second tap: here the sign-out and the sprite change take effect
  // with the tap itself, whereas the Facebook toggle is given one more frame.
  EXPECT_FALSE(sdk.IsAuthenticated());
  EXPECT_EQ(Sprite(o), "in");
  EXPECT_EQ(sdk.CountCalls("SignOut()"), 1u);
}

}  // namespace
