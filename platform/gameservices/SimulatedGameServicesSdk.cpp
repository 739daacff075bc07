/*
 * Plays the game services from scripted fields. Each request is recorded first, its result is
 * settled at once, and the scheduler delivers it after the scripted delay. Sign-in switches the
 * authenticated state that reports and statistics depend on. The four report methods share Answer,
 * which changes the stored achievements or scores only for a report that was taken.
 */
#include "platform/gameservices/SimulatedGameServicesSdk.h"

#include <algorithm>
#include <sstream>

#include "platform/gameservices/GameServicesSdk.h"

namespace platform {
namespace {
// The shortest text that reads back as the same number ("100", "12.5").
std::string NumberText(double value) {
  std::ostringstream text;
  // 17 significant digits are enough to tell any two doubles apart: 100 is written as "100", but
  // 0.1 as "0.10000000000000001", which matters to a test that compares recorded calls.
  text.precision(17);
  text << value;
  return text.str();
}
}  // namespace

void SimulatedGameServicesSdk::Activate() {
  Record("Activate()");
  activated_ = true;
  SocialPlatform::SetGameServicesActive(true);
}

void SimulatedGameServicesSdk::Authenticate(SignInCompletion completion, bool silent) {
  Record(silent ? "Authenticate(silent)" : "Authenticate(interactive)");
  SignInOutcome outcome = silent ? silentSignIn : interactiveSignIn;
  // A queued outcome goes before the default of either kind, and each request uses up one, even
  // NeverAnswer.
  if (!nextSignIns.empty()) {
    outcome = nextSignIns.front();
    nextSignIns.pop_front();
  }
  if (outcome == SignInOutcome::NeverAnswer) return;
  // The outcome is captured now, so later script changes do not alter it; signInError is read only
  // on delivery.
  scheduler_.After(signInSeconds, [this, outcome, completion = std::move(completion)] {
    switch (outcome) {
      case SignInOutcome::Succeed:
        // Set before the completion runs, so that a completion asking for the player's id already
        // gets it. The other outcomes leave the state untouched.
        authenticated_ = true;
        if (completion) completion(true, "");
        break;
      case SignInOutcome::Cancel:
        if (completion) completion(false, "cancelled");
        break;
      case SignInOutcome::Fail:
      // NeverAnswer has already returned above; it is listed here only to complete the switch.
      case SignInOutcome::NeverAnswer:
        if (completion) completion(false, signInError);
        break;
    }
  });
}

void SimulatedGameServicesSdk::SignOut() {
  Record("SignOut()");
  authenticated_ = false;
}

void SimulatedGameServicesSdk::Answer(ReportCompletion completion, std::function<void()> apply) {
  // Whether the report is taken is decided when it is made, as a server would.
  const bool accepted = authenticated_ && !rejectReports;
  // A sign-out during the delay does not undo a taken report: one made while signed in is still
  // applied 0.2 s later by default. The change comes before the completion, which can therefore
  // read the new state.
  scheduler_.After(reportSeconds, [accepted, completion = std::move(completion), apply = std::move(apply)] {
    if (accepted) apply();
    if (completion) completion(accepted);
  });
}

void SimulatedGameServicesSdk::ReportProgress(const std::string& achievementId, double progress,
                                              ReportCompletion completion) {
  Record("ReportProgress(" + achievementId + "," + NumberText(progress) + ")");
  Answer(std::move(completion), [this, achievementId, progress] {
    Achievement& a = achievements_[achievementId];
    a.revealed = true;
    // Progress never falls: reports of 60 and then 40 leave 60. Only a report of 100 or more
    // unlocks, and a later lower one does not lock again.
    a.progress = std::max(a.progress, progress);
    if (progress >= 100) a.unlocked = true;
  });
}

void SimulatedGameServicesSdk::IncrementAchievement(const std::string& achievementId, int32_t steps,
                                                    ReportCompletion completion) {
  Record("IncrementAchievement(" + achievementId + "," + std::to_string(steps) + ")");
  Answer(std::move(completion), [this, achievementId, steps] {
    Achievement& a = achievements_[achievementId];
    a.revealed = true;
    // A negative count adds nothing but still reveals the achievement: 5 steps, then 3, then -2
    // make 8. Steps change neither progress nor the unlocked mark.
    a.steps += std::max<int32_t>(steps, 0);
  });
}

void SimulatedGameServicesSdk::SetStepsAtLeast(const std::string& achievementId, int32_t steps,
                                               ReportCompletion completion) {
  Record("SetStepsAtLeast(" + achievementId + "," + std::to_string(steps) + ")");
  Answer(std::move(completion), [this, achievementId, steps] {
    Achievement& a = achievements_[achievementId];
    a.revealed = true;
    // Steps only rise: 5 after 8 leaves 8. The comparison is made in 64 bits because the stored
    // total is wider than the argument.
    a.steps = std::max<int64_t>(a.steps, steps);
  });
}

void SimulatedGameServicesSdk::ReportScore(int64_t score, const std::string& leaderboardId,
                                           ReportCompletion completion) {
  Record("ReportScore(" + std::to_string(score) + "," + leaderboardId + ")");
  Answer(std::move(completion), [this, score, leaderboardId] {
    // The first score is stored as it is, even a negative one; after that the higher wins, so 12,
    // 9, 15 leaves 15.
    auto [it, added] = scores_.try_emplace(leaderboardId, score);
    if (!added) it->second = std::max(it->second, score);
  });
}

void SimulatedGameServicesSdk::LoadPlayerStats(StatsCompletion completion) {
  Record("LoadPlayerStats()");
  // Status and record are both copied at the request, so changing the script or signing out before
  // delivery does not affect this answer. SuccessFromCache is -1 and so keeps its data.
  const PlayerStatsStatus status = authenticated_ ? statsStatus : PlayerStatsStatus::NotSignedIn;
  // A failed answer carries no data.
  const PlayerStats answer = static_cast<int32_t>(status) > 0 ? PlayerStats{} : stats;
  scheduler_.After(statsSeconds, [status, answer, completion = std::move(completion)] {
    if (completion) completion(status, answer);
  });
}

void SimulatedGameServicesSdk::ShowAchievementsUI() { Record("ShowAchievementsUI()"); }

void SimulatedGameServicesSdk::ShowLeaderboardUI(const std::string& leaderboardId) {
  Record("ShowLeaderboardUI(" + leaderboardId + ")");
}

PlayerStats SimulatedGameServicesSdk::DefaultStats() {
  PlayerStats s;
  s.averageSessionLength = 4.5f;
  s.churnProbability = 0.25f;
  s.daysSinceLastPlayed = 1;
  s.numberOfPurchases = 0;
  s.numberOfSessions = 12;
  s.sessionPercentile = 0.5f;
  s.spendPercentile = 0.1f;
  s.spendProbability = 0.05f;
  return s;
}

}  // namespace platform
