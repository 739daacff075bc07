// The simulated game services: scripted sign-in, what reports change, statistics and
// the generic social screens.
#include <gtest/gtest.h>

#include "platform/gameservices/GameServicesSdk.h"
#include "platform/gameservices/SimulatedGameServicesSdk.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

// Collects what the SDK's completions deliver. Each method returns a callback that holds a pointer
// to this object, so the object must stay in place until the answers have arrived. Answers add up
// over a test; a test that wants just the latest batch clears the list first.
struct Answers {
  std::vector<std::string> signIns;
  std::vector<bool> reports;
  std::vector<PlayerStatsStatus> statuses;
  // Overwritten by each answer, including failed ones, which is how a test can see that a failure
  // brings empty statistics.
  PlayerStats lastStats;
  IGameServicesSdk::SignInCompletion SignIn() {
    return [this](bool ok, const std::string& error) { signIns.push_back(ok ? "ok" : "failed: " + error); };
  }
  IGameServicesSdk::ReportCompletion Report() {
    return [this](bool accepted) { reports.push_back(accepted); };
  }
  IGameServicesSdk::StatsCompletion Stats() {
    return [this](PlayerStatsStatus status, const PlayerStats& stats) {
      statuses.push_back(status);
      lastStats = stats;
    };
  }
};

TEST(GameServicesSdk, SignsInByDefaultLaterAndOnTheEngineClock) {
  testing_support::TestWorld t;
  SimulatedGameServicesSdk& sdk = GameServices::Simulated();
  Answers a;
  // The second argument asks for a silent sign-in, which the record shows as Authenticate(silent).
  sdk.Authenticate(a.SignIn(), true);
  EXPECT_TRUE(a.signIns.empty());
  // A sign-in under way does not count as signed in, and the player id stays empty until the
  // answer has come.
  EXPECT_FALSE(sdk.IsAuthenticated());
  EXPECT_EQ(sdk.PlayerId(), "");
  t.StepSeconds(0.4);
  EXPECT_TRUE(a.signIns.empty());
  // Brings the clock to 0.6 seconds; the answer was still missing at 0.4, so it falls between the
  // two.
  t.StepSeconds(0.2);
  EXPECT_EQ(a.signIns, std::vector<std::string>{"ok"});
  EXPECT_TRUE(sdk.IsAuthenticated());
  EXPECT_EQ(sdk.PlayerId(), "simulated-player-1");
  EXPECT_EQ(sdk.PlayerDisplayName(), "Player One");
  sdk.SignOut();
  EXPECT_FALSE(sdk.IsAuthenticated());
  EXPECT_EQ(sdk.PlayerDisplayName(), "");
  // Reading the sign-in state, the id or the display name leaves no record; just the two actions
  // do.
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"Authenticate(silent)", "SignOut()"}));
}

// Silent and interactive sign-ins have separate scripts, and each row sets the one its own call
// will use. Cancel and Fail both answer with ok as false and differ in the error text, while
// NeverAnswer leaves the completion uncalled.
TEST(GameServicesSdk, ScriptedSignInOutcomes) {
  struct Case {
    SignInOutcome outcome;
    bool silent;
    std::vector<std::string> answers;
    bool signedIn;
  };
  const std::string failed = "failed: sign-in failed: the services could not be reached";
  for (const Case& c :
       {Case{SignInOutcome::Fail, true, {failed}, false},
        Case{SignInOutcome::Cancel, false, {"failed: cancelled"}, false},
        Case{SignInOutcome::NeverAnswer, false, {}, false}, Case{SignInOutcome::Succeed, false, {"ok"}, true}}) {
    testing_support::TestWorld t;
    SimulatedGameServicesSdk& sdk = GameServices::Simulated();
    (c.silent ? sdk.silentSignIn : sdk.interactiveSignIn) = c.outcome;
    Answers a;
    sdk.Authenticate(a.SignIn(), c.silent);
    // Five seconds is far beyond the delay of about half a second, so an empty list means no
    // answer and not a late one.
    t.StepSeconds(5);
    EXPECT_EQ(a.signIns, c.answers) << static_cast<int>(c.outcome);
    EXPECT_EQ(sdk.IsAuthenticated(), c.signedIn) << static_cast<int>(c.outcome);
    // NeverAnswer must not leave a waiting callback behind either.
    EXPECT_EQ(sdk.pendingCallbacks(), 0u);
  }
}

TEST(GameServicesSdk, QueuedOutcomesGoFirstThenTheDefaults) {
  testing_support::TestWorld t;
  SimulatedGameServicesSdk& sdk = GameServices::Simulated();
  // Two outcomes for three attempts: the third finds the queue empty and falls back to the
  // default, which succeeds.
  sdk.nextSignIns = {SignInOutcome::Cancel, SignInOutcome::Fail};
  Answers a;
  // All three are asked for before time moves, and the answers still come back in the order of the
  // calls.
  for (int i = 0; i < 3; ++i) sdk.Authenticate(a.SignIn(), false);
  t.StepSeconds(1);
  ASSERT_EQ(a.signIns.size(), 3u);
  EXPECT_EQ(a.signIns[0], "failed: cancelled");
  EXPECT_NE(a.signIns[1].find("could not be reached"), std::string::npos);
  EXPECT_EQ(a.signIns[2], "ok");
}

TEST(GameServicesSdk, ReportsCountOnlyWhileSignedIn) {
  testing_support::TestWorld t;
  SimulatedGameServicesSdk& sdk = GameServices::Simulated();
  Answers a;
  sdk.ReportScore(7, "best", a.Report());
  sdk.ReportProgress("first", 100, a.Report());
  t.StepSeconds(0.3);
  // Signed out, a report is still answered, with false, and leaves no score or achievement behind.
  EXPECT_EQ(a.reports, (std::vector<bool>{false, false}));
  EXPECT_TRUE(sdk.scores().empty());
  EXPECT_TRUE(sdk.achievements().empty());

  // Signs the player in at once, with no delay and no Authenticate call.
  sdk.SetAuthenticated(true);
  a.reports.clear();
  sdk.ReportScore(7, "best", a.Report());
  sdk.ReportScore(3, "best", a.Report());  // the board keeps the best
  sdk.ReportProgress("first", 100, a.Report());
  sdk.ReportProgress("hidden", 0, a.Report());
  sdk.IncrementAchievement("hunter", 2, a.Report());
  sdk.IncrementAchievement("hunter", 2, a.Report());
  sdk.SetStepsAtLeast("hunter", 3, a.Report());  // never lowers
  // An achievement not seen before is created with the steps given, here 6.
  sdk.SetStepsAtLeast("collector", 6, a.Report());
  t.StepSeconds(0.3);
  // Eight reports, eight acceptances: the lower score of 3 and the step count that changes nothing
  // are accepted too.
  EXPECT_EQ(a.reports, std::vector<bool>(8, true));
  EXPECT_EQ(sdk.scores().at("best"), 7);
  EXPECT_TRUE(sdk.achievements().at("first").unlocked);
  // Progress of 0 reveals an achievement without unlocking it; the 100 reported for "first"
  // unlocks that one.
  EXPECT_TRUE(sdk.achievements().at("hidden").revealed);
  EXPECT_FALSE(sdk.achievements().at("hidden").unlocked);
  // Two increments of 2 make 4, and the later request for at least 3 leaves it there.
  EXPECT_EQ(sdk.achievements().at("hunter").steps, 4);
  EXPECT_EQ(sdk.achievements().at("collector").steps, 6);

  sdk.rejectReports = true;
  a.reports.clear();
  sdk.ReportScore(99, "best", a.Report());
  t.StepSeconds(0.3);
  EXPECT_EQ(a.reports, std::vector<bool>{false});
  // A score of 99 would beat the 7, so the unchanged board shows that a rejected report is not
  // stored.
  EXPECT_EQ(sdk.scores().at("best"), 7);
  // Recording does not depend on acceptance: one score sent signed out, two signed in and one
  // rejected make four.
  EXPECT_EQ(sdk.CountCalls("ReportScore("), 4u);
  EXPECT_EQ(sdk.calls().front(), "ReportScore(7,best)");
}

TEST(GameServicesSdk, StatisticsNeedASignedInPlayerAndFailuresCarryNoData) {
  testing_support::TestWorld t;
  SimulatedGameServicesSdk& sdk = GameServices::Simulated();
  Answers a;
  sdk.LoadPlayerStats(a.Stats());
  t.StepSeconds(0.4);
  ASSERT_EQ(a.statuses, std::vector<PlayerStatsStatus>{PlayerStatsStatus::NotSignedIn});
  // The statistics passed along with a failure have no session count, so callers must check the
  // status before using them.
  EXPECT_FALSE(a.lastStats.HasNumberOfSessions());

  sdk.SetAuthenticated(true);
  sdk.LoadPlayerStats(a.Stats());
  t.StepSeconds(0.4);
  EXPECT_EQ(a.statuses.back(), PlayerStatsStatus::Success);
  EXPECT_EQ(a.lastStats.numberOfSessions, SimulatedGameServicesSdk::DefaultStats().numberOfSessions);
  EXPECT_TRUE(a.lastStats.HasAverageSessionLength());

  // The player stays signed in, so the scripted Timeout is the sole reason for this failure.
  sdk.statsStatus = PlayerStatsStatus::Timeout;
  sdk.LoadPlayerStats(a.Stats());
  t.StepSeconds(0.4);
  EXPECT_EQ(a.statuses.back(), PlayerStatsStatus::Timeout);
  // The success before had filled lastStats, so the timeout really delivered an empty set over it.
  EXPECT_FALSE(a.lastStats.HasNumberOfSessions());
  EXPECT_EQ(engine::EnumName(PlayerStatsStatus::Timeout), "Timeout");
}

TEST(GameServicesSdk, TheGenericScreensOpenTheActivatedServices) {
  testing_support::TestWorld t;
  SimulatedGameServicesSdk& sdk = GameServices::Simulated();
  // Before Activate() the generic screen call does nothing: it does not throw, and no record
  // reaches the SDK.
  SocialPlatform::ShowLeaderboardUI();
  EXPECT_FALSE(SocialPlatform::HasActivePlatform());
  EXPECT_TRUE(sdk.calls().empty());
  sdk.Activate();
  SocialPlatform::ShowLeaderboardUI();
  SocialPlatform::ShowAchievementsUI();
  // Calling the SDK directly names a board, and the record shows it; the generic call has empty
  // parentheses.
  sdk.ShowLeaderboardUI("best");
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"Activate()", "ShowLeaderboardUI()", "ShowAchievementsUI()",
                                                   "ShowLeaderboardUI(best)"}));
  // Another SDK installed starts inactive.
  GameServices::Install(std::make_unique<SimulatedGameServicesSdk>());
  EXPECT_FALSE(SocialPlatform::HasActivePlatform());
  // The simulation is fetched again because sdk still refers to the one that was replaced.
  EXPECT_TRUE(GameServices::Simulated().calls().empty());
}

TEST(GameServicesSdk, EachWorldStartsWithAFreshSimulation) {
  {
    testing_support::TestWorld t;
    GameServices::Simulated().SetAuthenticated(true);
    GameServices::Simulated().Activate();
  }
  testing_support::TestWorld t;
  EXPECT_FALSE(GameServices::Current().IsAuthenticated());
  // The active platform is asked for through SocialPlatform and not through the SDK object, so it
  // is checked separately from the sign-in state.
  EXPECT_FALSE(SocialPlatform::HasActivePlatform());
  EXPECT_TRUE(GameServices::Current().HasPlatformInstance());
}

}  // namespace
