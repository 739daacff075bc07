// The game-services adapter over the simulated SDK: start-up sign-in, the sign-in
// choice, explicit sign-in and sign-out, scores, achievements and statistics.
#include <gtest/gtest.h>

#include <limits>

#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "social/gameservices/GooglePlayController.h"
#include "tests/social/gameservices/GameServicesWorld.h"

namespace {

using games_testing::GameServicesWorld;
using platform::PlayerStats;
using platform::PlayerStatsStatus;
using platform::SignInOutcome;
using Zorvo::GameState;
using Zorvo::GooglePlayController;
using LoginStatus = Zorvo::GameState::LoginStatus;

/// Counts the adapter's static events while it lives.
struct EventCounter {
  // Drives the adapter through a booted world: a test sets the simulated SDK's outcome, Boot
  // starts the sign-in, and Run advances the manual clock until the answer arrives. Results are
  // read from the SDK's recorded calls, the analytics queue, the stored game state and this
  // struct's counters. A successful sign-in leads to one request for player statistics, while
  // scores and achievements of a signed-out player do not reach the SDK. Outcomes have to be set
  // before Boot, since the sign-in begins there.
  int loggedIn = 0, loggedOut = 0, stats = 0;
  std::optional<PlayerStats> lastStats;
  // The handlers capture this, so a counter must stay where it was built. Create it after the
  // world, which starts with no handlers, and before the step whose events it should count.
  engine::Subscription a = GooglePlayController::OnLoggedIn().Subscribe([this] { ++loggedIn; });
  engine::Subscription b = GooglePlayController::OnLoggedOut().Subscribe([this] { ++loggedOut; });
  engine::Subscription c = GooglePlayController::OnGotPlayerStats().Subscribe([this](const PlayerStats& s) {
    ++stats;
    lastStats = s;
  });
};

int32_t IntField(const Zorvo::BI::Record& record, const std::string& key) { return record->At(key).AsInt32(); }

// ---- start-up sign-in ----

TEST(GooglePlaySignIn, AFirstStartSignsInInteractivelyAndStoresTheChoice) {
  GameServicesWorld w;
  EventCounter events;
  w.Boot();
  EXPECT_EQ(w.sdk().calls(), (std::vector<std::string>{"Activate()", "Authenticate(interactive)"}));
  EXPECT_TRUE(w.sdk().activated());
  EXPECT_EQ(events.loggedIn, 0);  // answered later, never inside the call
  w.Run(0.6);
  ASSERT_TRUE(w.controller()->IsLoggedIn());
  EXPECT_EQ(GameState::Instance().ShouldLoginToGooglePlay, LoginStatus::Login);
  EXPECT_EQ(events.loggedIn, 1);
  EXPECT_EQ(GameServicesWorld::Events("GPLogin").size(), 1u);
  EXPECT_EQ(w.sdk().CountCalls("LoadPlayerStats()"), 1u);
  EXPECT_EQ(w.controller()->UserId(), std::optional<std::string>("simulated-player-1"));
  EXPECT_EQ(w.controller()->UserName(), std::optional<std::string>("Player One"));
}

TEST(GooglePlaySignIn, ARefusalIsStoredSilentlyNotRetriedAndLaterStartsAreSilent) {
  // Declared outside the inner scope so that the saved state outlives the first world and the
  // second can load it.
  testing_support::TempFolder data;
  {
    GameServicesWorld w(data.path());
    EventCounter events;
    w.sdk().interactiveSignIn = SignInOutcome::Cancel;
    w.Boot();
    w.Run(30);
    EXPECT_FALSE(w.controller()->IsLoggedIn());
    EXPECT_EQ(GameState::Instance().ShouldLoginToGooglePlay, LoginStatus::DontLogin);
    EXPECT_EQ(events.loggedIn, 0);
    EXPECT_TRUE(GameServicesWorld::Events("GPLogin").empty());
    EXPECT_EQ(w.sdk().CountCalls("Authenticate"), 1u);
    EXPECT_EQ(w.sdk().CountCalls("LoadPlayerStats"), 0u);
    EXPECT_FALSE(w.controller()->UserId());
    // The choice is not saved by the sign-in itself; the game's next save writes it.
    Zorvo::GameStateManager::Save();
    // Save leaves the write pending, so it is flushed before this world ends; without the stored
    // choice the next world would ask interactively again.
    Zorvo::GameStateManager::FlushPendingSave();
  }
  GameServicesWorld next(data.path());
  next.Boot();
  EXPECT_EQ(next.sdk().calls(), (std::vector<std::string>{"Activate()", "Authenticate(silent)"}));
  next.Run(0.6);
  EXPECT_TRUE(next.controller()->IsLoggedIn());
  // A later success does not overturn the stored choice.
  EXPECT_EQ(GameState::Instance().ShouldLoginToGooglePlay, LoginStatus::DontLogin);
}

TEST(GooglePlaySignIn, AFailureAfterTheFirstAnswerChangesNothing) {
  GameServicesWorld w;
  // A stored Login selects the silent attempt, so the failure set next meets a choice already made
  // and must not replace it.
  GameState::Instance().ShouldLoginToGooglePlay = LoginStatus::Login;
  w.sdk().silentSignIn = SignInOutcome::Fail;
  EventCounter events;
  w.Boot();
  w.Run(5);
  EXPECT_EQ(GameState::Instance().ShouldLoginToGooglePlay, LoginStatus::Login);
  EXPECT_EQ(events.loggedIn, 0);
  EXPECT_EQ(w.sdk().CountCalls("Authenticate(silent)"), 1u);
  EXPECT_TRUE(GameServicesWorld::Events("GPLogin").empty());
  EXPECT_EQ(w.sdk().CountCalls("LoadPlayerStats"), 0u);
}

TEST(GooglePlaySignIn, APlayerAlreadySignedInIsAnnouncedAtOnceWithoutAPrompt) {
  GameServicesWorld w;
  w.AddUI();
  w.sdk().SetAuthenticated(true);
  EventCounter events;
  w.Boot();
  // No Run has passed since Boot: the event is raised during start-up itself, and the calls below
  // hold no Authenticate.
  EXPECT_EQ(events.loggedIn, 1);
  EXPECT_EQ(GameServicesWorld::Events("GPLogin").size(), 1u);
  EXPECT_EQ(w.sdk().calls(), (std::vector<std::string>{"Activate()", "LoadPlayerStats()"}));
  EXPECT_EQ(GameState::Instance().ShouldLoginToGooglePlay, LoginStatus::Login);
  w.InitializeGame();
  w.Run(3);
  EXPECT_EQ(w.InfoShownCount("Please wait..."), 0);
}

// ---- the please-wait prompt ----

TEST(GooglePlayPrompt, AnAnswerBeforeTheUIExistsLeavesThePromptUnshown) {
  GameServicesWorld w;
  w.Boot();
  w.Run(0.6);  // answered while loading: no UI manager yet
  ASSERT_TRUE(w.controller()->IsLoggedIn());
  w.AddUI();
  w.InitializeGame();
  w.Run(3);
  // The count is taken from the log, so it would also catch a prompt that was shown and hidden
  // again; InfoText sees the present moment only.
  EXPECT_EQ(w.InfoShownCount("Please wait..."), 0);
  EXPECT_FALSE(w.InfoText());
}

TEST(GooglePlayPrompt, ShownOnceTheGameIsInitialisedAndHiddenByTheAnswer) {
  GameServicesWorld w;
  // Long enough that the answer is still open when the game is initialised, yet below the prompt's
  // own 2-second limit, so after the 1.6-second run it is the answer that has hidden the prompt.
  w.sdk().signInSeconds = 1.5;
  w.Boot();
  w.AddUI();
  w.InitializeGame();
  EXPECT_EQ(w.InfoText(), std::optional<std::string>("Please wait..."));
  const auto* parameters = w.ui->PopupParameters(Zorvo::UIManager::INFORMATION_POPUP);
  ASSERT_TRUE(parameters);
  EXPECT_EQ(parameters->at("dismissible"), "False");
  EXPECT_EQ(parameters->at("yes_btn"), "OK");
  EXPECT_FALSE(parameters->contains("no_btn"));
  // This routine enforces the prompt's 2-second limit; the answer must clear it together with the
  // prompt.
  EXPECT_TRUE(w.controller()->hidePleaseWaitRoutine);
  w.Run(1.6);
  EXPECT_TRUE(w.controller()->IsLoggedIn());
  EXPECT_FALSE(w.InfoText());
  EXPECT_FALSE(w.controller()->hidePleaseWaitRoutine);
  EXPECT_FALSE(w.controller()->shouldShowPleaseWaitPrompt);
}

TEST(GooglePlayPrompt, HidesItselfAfterTwoRealSecondsWhenNoAnswerComes) {
  GameServicesWorld w;
  w.AddUI();
  w.sdk().interactiveSignIn = SignInOutcome::NeverAnswer;
  w.Boot();
  // A UI manager exists at start-up: the prompt comes at once.
  EXPECT_EQ(w.InfoText(), std::optional<std::string>("Please wait..."));
  // The two runs bracket the limit: at 1.9 seconds the prompt still stands, at 2.1 it is gone.
  w.Run(1.9);
  EXPECT_TRUE(w.InfoText());
  w.Run(0.2);
  EXPECT_FALSE(w.InfoText());
  EXPECT_FALSE(w.controller()->hidePleaseWaitRoutine);
  // The prompt timing out is not an answer, so no choice is stored.
  EXPECT_EQ(GameState::Instance().ShouldLoginToGooglePlay, LoginStatus::Unknown);
}

// ---- explicit sign-in and sign-out ----

TEST(GooglePlayLogin, LoginShowsSigningInAndAsksInteractively) {
  GameServicesWorld w;
  GameState::Instance().ShouldLoginToGooglePlay = LoginStatus::DontLogin;
  w.sdk().silentSignIn = SignInOutcome::Fail;
  w.Boot();
  w.AddUI();
  w.InitializeGame();
  // 2.5 seconds outlast the silent attempt and the prompt's 2-second limit, so the popup text
  // checked later comes from Login.
  w.Run(2.5);
  ASSERT_FALSE(w.controller()->IsLoggedIn());
  EventCounter events;
  w.sdk().ClearCalls();
  w.controller()->Login();
  EXPECT_EQ(w.InfoText(), std::optional<std::string>("Signing in..."));
  // The choice changes with the request, before the services have answered.
  EXPECT_EQ(GameState::Instance().ShouldLoginToGooglePlay, LoginStatus::Login);
  EXPECT_EQ(w.sdk().calls(), std::vector<std::string>{"Authenticate(interactive)"});
  w.Run(0.6);
  EXPECT_FALSE(w.InfoText());
  EXPECT_EQ(events.loggedIn, 1);
  // Signed in already: answered at once, without asking the services again.
  w.controller()->Login();
  EXPECT_EQ(events.loggedIn, 2);
  EXPECT_FALSE(w.InfoText());
  EXPECT_EQ(w.sdk().CountCalls("Authenticate"), 1u);
}

TEST(GooglePlayLogin, LogoutSignsOutSavesTheChoiceAndAnnouncesIt) {
  testing_support::TempFolder data;
  GameServicesWorld w(data.path());
  w.Boot();
  w.Run(0.6);
  ASSERT_TRUE(w.controller()->IsLoggedIn());
  EventCounter events;
  w.controller()->Logout();
  EXPECT_FALSE(w.controller()->IsLoggedIn());
  EXPECT_EQ(events.loggedOut, 1);
  EXPECT_EQ(w.sdk().CountCalls("SignOut()"), 1u);
  EXPECT_EQ(GameServicesWorld::Events("GPLogout").size(), 1u);
  // Logout has requested the save itself, unlike a refused sign-in, so flushing is enough here.
  Zorvo::GameStateManager::FlushPendingSave();
  const std::string bytes = engine::Files::ReadAll(Zorvo::GameStateManager::Path());
  // Decoding the file shows what reached the disk; the state in memory would pass even without a
  // save.
  EXPECT_EQ(GameState::Deserialize(bytes)->ShouldLoginToGooglePlay, LoginStatus::DontLogin);
  // A signed-out player posts nothing.
  w.sdk().ClearCalls();
  w.controller()->PostScore(7);
  w.controller()->UnlockAchievement("first_win");
  EXPECT_TRUE(w.sdk().calls().empty());
}

TEST(GooglePlayLogin, RepostReachesOnlyExistingSubscribers) {
  GameServicesWorld w;
  // No world was booted, so this works without a controller. The event is not kept for later
  // subscribers: the counter ends at 1, not 2.
  GooglePlayController::RepostLoggedInEvent();  // nobody listens: nothing to do
  EventCounter events;
  GooglePlayController::RepostLoggedInEvent();
  EXPECT_EQ(events.loggedIn, 1);
}

// ---- scores and achievements ----

struct SignedIn : ::testing::Test {
  // Start-up calls are cleared so that each test compares just its own. A failed ASSERT here makes
  // googletest skip the test body.
  void SetUp() override {
    w.Boot();
    w.Run(0.6);
    ASSERT_TRUE(w.controller()->IsLoggedIn());
    w.sdk().ClearCalls();
  }
  GameServicesWorld w;
};

TEST_F(SignedIn, ScoresGoToTheSettingsLeaderboardUnlessOneIsNamed) {
  engine::AppSettings::Override("game_services.leaderboard", "deployment.best_stage");
  w.controller()->PostScore(12);
  // The largest uint32_t, 4294967295, does not fit a signed 32-bit integer; it has to arrive
  // unchanged, not as -1.
  w.controller()->PostScore(std::numeric_limits<uint32_t>::max(), std::string("weekly"));
  EXPECT_EQ(w.sdk().calls(),
            (std::vector<std::string>{"ReportScore(12,deployment.best_stage)", "ReportScore(4294967295,weekly)"}));
  w.Run(0.3);
  EXPECT_EQ(w.sdk().scores().at("deployment.best_stage"), 12);
  EXPECT_EQ(w.sdk().scores().at("weekly"), 4294967295LL);
}

TEST_F(SignedIn, ARejectedReportIsNotRetried) {
  w.sdk().rejectReports = true;
  w.controller()->PostScore(5);
  w.Run(10);
  EXPECT_EQ(w.sdk().CountCalls("ReportScore"), 1u);
  EXPECT_TRUE(w.sdk().scores().empty());
}

TEST_F(SignedIn, AchievementsAreUnlockedRevealedAndAdvanced) {
  w.controller()->RevealAchievement("secret");
  w.controller()->UnlockAchievement("first_win");
  // Zero and negative steps are dropped by both methods before they reach the SDK: none of these
  // four calls appears in the list below.
  for (int steps : {0, -3}) {
    w.controller()->IncrementAchievement("hunter", steps);
    w.controller()->SetAchievementProgress("hunter", steps);
  }
  w.controller()->IncrementAchievement("hunter", 3);
  // Progress sets a minimum and does not add: after 3 steps, at least 2 changes nothing and at
  // least 5 raises the count to 5, where adding would have given 10.
  w.controller()->SetAchievementProgress("hunter", 2);
  w.controller()->SetAchievementProgress("hunter", 5);
  // Revealing is sent as progress 0 and unlocking as 100, which is why the revealed achievement
  // stays locked.
  EXPECT_EQ(w.sdk().calls(), (std::vector<std::string>{"ReportProgress(secret,0)", "ReportProgress(first_win,100)",
                                                       "IncrementAchievement(hunter,3)", "SetStepsAtLeast(hunter,2)",
                                                       "SetStepsAtLeast(hunter,5)"}));
  w.Run(0.3);
  const auto& held = w.sdk().achievements();
  EXPECT_TRUE(held.at("secret").revealed);
  EXPECT_FALSE(held.at("secret").unlocked);
  EXPECT_TRUE(held.at("first_win").unlocked);
  EXPECT_EQ(held.at("hunter").steps, 5);
}

// ---- player statistics ----

TEST(GooglePlayStats, TheRecordBecomesAStatsEventOnTheNextFrame) {
  GameServicesWorld w;
  PlayerStats s;
  s.averageSessionLength = 2.51f;  // minutes: 150.6 s
  s.churnProbability = 0.339f;
  s.sessionPercentile = 0.5f;
  s.spendPercentile = 1.0f;
  s.spendProbability = 0;  // known, though 0
  s.daysSinceLastPlayed = 0;
  s.numberOfPurchases = 2;
  s.numberOfSessions = 40;
  w.sdk().stats = s;
  EventCounter events;
  w.Boot();
  w.Run(0.6);  // signed in; statistics asked
  ASSERT_EQ(w.sdk().CountCalls("LoadPlayerStats()"), 1u);
  // Two stages pass in this run: the statistics arrive and raise the event, then a following frame
  // sends the analytics record.
  w.Run(0.35);
  ASSERT_EQ(events.stats, 1);
  const auto stats = GameServicesWorld::Events("Stats");
  ASSERT_EQ(stats.size(), 1u);
  const auto& r = stats[0];
  // Fractions are cut off, not rounded: 2.51 minutes x 60 = 150.6 gives 150, and 0.339 x 100 =
  // 33.9 gives 33. Shares become whole percents, so 0.5 is 50 and 1.0 is 100.
  EXPECT_EQ(IntField(r, "time"), 150);
  EXPECT_EQ(IntField(r, "mana"), 33);
  EXPECT_EQ(IntField(r, "index"), 50);
  EXPECT_EQ(IntField(r, "hp"), 100);
  // A known zero is sent as 0, whereas an unknown value leaves its key out of the record.
  EXPECT_EQ(IntField(r, "damage"), 0);
  EXPECT_EQ(IntField(r, "needed"), 0);
  EXPECT_EQ(IntField(r, "coins"), 2);
  EXPECT_EQ(IntField(r, "score"), 40);
}

TEST(GooglePlayStats, TheEventIsSentFromTheMainLoopAndTheRaiseIsImmediate) {
  GameServicesWorld w;
  w.Boot();
  EventCounter events;
  PlayerStats s;
  s.numberOfSessions = 3;
  // Called directly, so no time passes: listeners hear at once, while the analytics record waits
  // for the Step below. A record from the cache counts as a success.
  GooglePlayController::PlayerStatsCallback(PlayerStatsStatus::SuccessFromCache, s);
  EXPECT_EQ(events.stats, 1);
  EXPECT_TRUE(GameServicesWorld::Events("Stats").empty());
  w.t.Step();
  ASSERT_EQ(GameServicesWorld::Events("Stats").size(), 1u);
  EXPECT_EQ(IntField(GameServicesWorld::Events("Stats")[0], "score"), 3);
}

TEST(GooglePlayStats, AnEmptyRecordSendsNoEventButIsStillRaised) {
  GameServicesWorld w;
  w.Boot();
  EventCounter events;
  GooglePlayController::PlayerStatsCallback(PlayerStatsStatus::Success, PlayerStats{});
  w.t.Step(2);
  EXPECT_EQ(events.stats, 1);
  EXPECT_TRUE(GameServicesWorld::Events("Stats").empty());
}

TEST(GooglePlayStats, ValuesPastTheIntegerRangeAreCappedAndNaNIsUnknown) {
  GameServicesWorld w;
  w.Boot();
  PlayerStats s;
  s.averageSessionLength = std::numeric_limits<float>::infinity();
  s.churnProbability = std::numeric_limits<float>::quiet_NaN();
  // 3e9 x 100 = 3e11, far above the limit of 2147483647, so this finite value is capped just like
  // the infinite session length, while NaN leaves mana out.
  s.spendProbability = 3e9f;
  GooglePlayController::PlayerStatsCallback(PlayerStatsStatus::Success, s);
  w.t.Step();
  ASSERT_EQ(GameServicesWorld::Events("Stats").size(), 1u);
  const Zorvo::BI::Record r = GameServicesWorld::Events("Stats")[0];
  EXPECT_EQ(IntField(r, "time"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(IntField(r, "damage"), std::numeric_limits<int32_t>::max());
  EXPECT_FALSE(r->Contains("mana"));
}

TEST(GooglePlayStats, AFailedRequestIsReportedOnceAndNotRetried) {
  GameServicesWorld w;
  w.sdk().statsStatus = PlayerStatsStatus::NetworkError;
  EventCounter events;
  w.Boot();
  // The sign-in itself succeeds, which is what triggers the statistics request; ten seconds then
  // leave room for a retry that must not come.
  w.Run(10);
  EXPECT_EQ(w.sdk().CountCalls("LoadPlayerStats()"), 1u);
  EXPECT_EQ(events.stats, 0);
  EXPECT_TRUE(GameServicesWorld::Events("Stats").empty());
  const auto errors = GameServicesWorld::Events("ERRORGP");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->At("error").AsString(), "Stats NetworkError");
}

// ---- before any sign-in ----

TEST(GooglePlayBeforeSignIn, AnUnansweredSignInPostsNothing) {
  GameServicesWorld w;
  w.sdk().interactiveSignIn = SignInOutcome::NeverAnswer;
  w.Boot();
  auto controller = w.controller();
  ASSERT_TRUE(controller);
  // The controller exists from Boot on, so it can be called while signed out; the posts below then
  // reach no service.
  EXPECT_FALSE(controller->IsLoggedIn());
  EXPECT_FALSE(controller->UserName());
  w.sdk().ClearCalls();
  controller->PostScore(3);
  controller->IncrementAchievement("hunter", 1);
  controller->RevealAchievement("secret");
  EXPECT_TRUE(w.sdk().calls().empty());
}

TEST(GooglePlayBeforeSignIn, TheInstanceIsUnsetBeforeTheFirstPass) {
  // This world runs no start-up pass over the social assets, which is what sets the instance.
  testing_support::TestWorld t;
  EXPECT_FALSE(GooglePlayController::Instance());
  EXPECT_FALSE(GooglePlayController::IsInitialized());
}

}  // namespace
