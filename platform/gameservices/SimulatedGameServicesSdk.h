#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/gameservices/IGameServicesSdk.h"
#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform {

/// What the next sign-in of the simulation does.
enum class SignInOutcome { Succeed, Fail, Cancel, NeverAnswer };

/// The game services of the desktop and of tests. Every call is recorded in order
/// ("Activate()", "Authenticate(silent)", "Authenticate(interactive)", "SignOut()",
/// "ReportProgress(first_win,100)", "IncrementAchievement(hunter,3)",
/// "SetStepsAtLeast(hunter,5)", "ReportScore(12,best_stage)", "LoadPlayerStats()",
/// "ShowAchievementsUI()", "ShowLeaderboardUI(best_stage)"); queries are not. By
/// default every sign-in, silent or not, succeeds 0.5 s of real time after it was
/// asked, reports are taken 0.2 s after them, and the statistics come 0.3 s after the
/// request with a filled record. Reports and statistics while nobody is signed in fail
/// (statistics with NotSignedIn). Callbacks come later, on the engine's clock, never
/// inside the call that caused them.
class SimulatedGameServicesSdk final : public IGameServicesSdk, public CallRecorder {
 public:
  /// One achievement as the services keep it.
  struct Achievement {
    bool revealed = false;
    bool unlocked = false;
    /// Steps of an incremental achievement.
    int64_t steps = 0;
    /// The last progress reported, in percent.
    double progress = 0;
  };

  bool HasPlatformInstance() override { return hasPlatformInstance; }
  void Activate() override;
  void Authenticate(SignInCompletion completion, bool silent) override;
  bool IsAuthenticated() override { return authenticated_; }
  std::string PlayerId() override { return authenticated_ ? playerId : std::string(); }
  std::string PlayerDisplayName() override { return authenticated_ ? playerDisplayName : std::string(); }
  void SignOut() override;
  void ReportProgress(const std::string& achievementId, double progress, ReportCompletion completion) override;
  void IncrementAchievement(const std::string& achievementId, int32_t steps, ReportCompletion completion) override;
  void SetStepsAtLeast(const std::string& achievementId, int32_t steps, ReportCompletion completion) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, ReportCompletion completion) override;
  void LoadPlayerStats(StatsCompletion completion) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;

  // ---- the script ----
  bool hasPlatformInstance = true;
  std::string playerId = "simulated-player-1";
  std::string playerDisplayName = "Player One";
  /// Outcomes of the next sign-ins, first in first used; then the default of their kind.
  std::deque<SignInOutcome> nextSignIns;
  SignInOutcome silentSignIn = SignInOutcome::Succeed;
  SignInOutcome interactiveSignIn = SignInOutcome::Succeed;
  double signInSeconds = 0.5;
  /// The error text of a failed sign-in (a cancelled one says "cancelled").
  std::string signInError = "sign-in failed: the services could not be reached";
  double reportSeconds = 0.2;
  /// While set, reports are answered as not taken and change nothing.
  bool rejectReports = false;
  double statsSeconds = 0.3;
  /// The answer to statistics requests while signed in.
  PlayerStatsStatus statsStatus = PlayerStatsStatus::Success;
  PlayerStats stats = DefaultStats();
  /// The player is signed in from an earlier start, before any call.
  void SetAuthenticated(bool authenticated) { authenticated_ = authenticated; }

  // ---- what the services hold ----
  bool activated() const { return activated_; }
  /// The best score taken per leaderboard id.
  const std::map<std::string, int64_t>& scores() const { return scores_; }
  /// The achievements touched so far, by id.
  const std::map<std::string, Achievement>& achievements() const { return achievements_; }
  /// Callbacks not yet delivered.
  std::size_t pendingCallbacks() const { return scheduler_.Pending(); }
  /// The record answered by default: every value known.
  static PlayerStats DefaultStats();

 private:
  /// Answers a report later: `apply` runs (changing what the services hold) only when
  /// the report is taken.
  void Answer(ReportCompletion completion, std::function<void()> apply);

  bool activated_ = false;
  bool authenticated_ = false;
  std::map<std::string, int64_t> scores_;
  std::map<std::string, Achievement> achievements_;
  SdkScheduler scheduler_;
};

}  // namespace platform
