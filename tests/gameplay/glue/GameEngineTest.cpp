// The game's start-up glue on the real game: sign-in handlers and leaderboard posts, and
// the loading screen's progress text.
#include <gtest/gtest.h>

#include "gameplay/glue/GameEngine.h"
#include "gameplay/glue/GameLoading.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/SimulatedGameServicesSdk.h"
#include "social/gameservices/GameCenterController.h"
#include "social/gameservices/GooglePlayController.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::PlayWorld;
using Zorvo::GameEngine;
using Zorvo::GameState;

TEST(GameEngine, TheSignedInGameServicesGetTheBestStageAndAHugeOneOnlyOnSignIn) {
  PlayWorld w;
  w.Boot();
  ASSERT_TRUE(GameEngine::instance);
  platform::SimulatedGameServicesSdk& services = platform::GameServices::Simulated();
  // The services sign in by default; the start-up's handler stored it and posted the best stage.
  EXPECT_TRUE(GameState::Instance().LoggedInToGooglePlay);
  EXPECT_EQ(services.CountCalls("ReportScore(0,brimlow.best_stage)"), 1u);
  EXPECT_FALSE(Zorvo::GameCenterController::Instance()->showBanners);
  // Drops the post made at start-up, so the counts below cover only the explicit calls.
  services.ClearCalls();
  GameState::Instance().MaxStage = 12;
  GameEngine::instance->PostScore();
  EXPECT_EQ(services.CountCalls("ReportScore(12,brimlow.best_stage)"), 1u);
  // A stage of 10000 is held back by an ordinary post, yet goes out when the sign-in event is
  // raised again.
  GameState::Instance().MaxStage = 10000;
  GameEngine::instance->PostScore();
  // The open-ended text counts a post of this score to whichever leaderboard.
  EXPECT_EQ(services.CountCalls("ReportScore(10000"), 0u);
  Zorvo::GooglePlayController::RepostLoggedInEvent();
  EXPECT_EQ(services.CountCalls("ReportScore(10000,brimlow.best_stage)"), 1u);
  // Signing out undoes both effects of the sign-in: the stored flag is cleared and the Game Center
  // banners, off until now, are allowed again.
  Zorvo::GooglePlayController::OnLoggedOut().Invoke();
  EXPECT_FALSE(GameState::Instance().LoggedInToGooglePlay);
  EXPECT_TRUE(Zorvo::GameCenterController::Instance()->showBanners);
}

TEST(GameEngine, WithoutASocialNetworkSignInItsRewardWaits) {
  PlayWorld w;
  w.Boot();
  EXPECT_FALSE(GameState::Instance().LoggedInToFacebook);
  // The reward is still marked as to be given, since no sign-in has used it up.
  EXPECT_TRUE(GameState::Instance().GiveRewardToFacebookLogin);
}

TEST(GameEngine, ItsSpecialEventAnswersTheSpecialEventParameterThatIsNeitherFixedNorRemote) {
  PlayWorld w;
  w.Boot();
  ASSERT_TRUE(Zorvo::GameEngine::instance);
  Zorvo::GameEngine::instance->specialEvent.staticValue = "winter";
  Zorvo::ConfigurableString event;
  event.param = Zorvo::StringParam::SpecialEvent;
  event.staticValue = "halloween";
  // The parameter wins over the string's own static value: the answer comes from the engine's
  // special event, not "halloween".
  EXPECT_EQ(event.Value(), "winter");
  Zorvo::ConfigurableString plain;
  plain.staticValue = "plain";
  // With no parameter set, the static value is returned as it is.
  EXPECT_EQ(plain.Value(), "plain");
}

TEST(GameLoading, TheComicsProgressTextRunsFromTheSceneShareToAHundred) {
  testing_support::TestWorld t;
  auto& loading = t.Make("Loading")->AddComponent<Zorvo::GameLoading>();
  EXPECT_EQ(loading.ProgressText(0), "Almost Done...45%");
  EXPECT_EQ(loading.ProgressText(1), "Almost Done...100%");
  // The scene load accounts for the first 45 percent and the comics for the other 55. Half way
  // gives 45 + 27.5 = 72.5, shown rounded up as 73.
  EXPECT_EQ(loading.ProgressText(0.5f), "Almost Done...73%");
}

}  // namespace
