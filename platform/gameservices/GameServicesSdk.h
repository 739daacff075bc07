#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "engine/core/Enum.h"
#include "platform/sdk/CallRecorder.h"
#include "platform/sdk/SdkScheduler.h"

namespace platform {

/// The answer code of a player-statistics request: 0 and below are answers with data
/// (below 0: the data came from the device's cache), above 0 are failures.
enum class PlayerStatsStatus : int32_t {
  SuccessFromCache = -1,
  Success = 0,
  InternalError = 1,
  NotSignedIn = 2,
  NetworkError = 3,
  Timeout = 4,
};
constexpr engine::EnumMember<PlayerStatsStatus> kPlayerStatsStatusMembers[] = {
    {"SuccessFromCache", PlayerStatsStatus::SuccessFromCache}, {"Success", PlayerStatsStatus::Success},
    {"InternalError", PlayerStatsStatus::InternalError},       {"NotSignedIn", PlayerStatsStatus::NotSignedIn},
    {"NetworkError", PlayerStatsStatus::NetworkError},         {"Timeout", PlayerStatsStatus::Timeout}};
constexpr std::span<const engine::EnumMember<PlayerStatsStatus>> EnumMembers(PlayerStatsStatus) {
  return kPlayerStatsStatusMembers;
}

/// What the game services know of the player's habits. Every value is -1 while the
/// services do not know it; a known value is 0 or more.
struct PlayerStats {
  /// Minutes.
  float averageSessionLength = -1;
  /// 0 to 1.
  float churnProbability = -1;
  int32_t daysSinceLastPlayed = -1;
  int32_t numberOfPurchases = -1;
  int32_t numberOfSessions = -1;
  /// 0 to 1.
  float sessionPercentile = -1;
  /// 0 to 1.
  float spendPercentile = -1;
  /// 0 to 1.
  float spendProbability = -1;

  bool HasAverageSessionLength() const { return averageSessionLength >= 0; }
  bool HasChurnProbability() const { return churnProbability >= 0; }
  bool HasDaysSinceLastPlayed() const { return daysSinceLastPlayed >= 0; }
  bool HasNumberOfPurchases() const { return numberOfPurchases >= 0; }
  bool HasNumberOfSessions() const { return numberOfSessions >= 0; }
  bool HasSessionPercentile() const { return sessionPercentile >= 0; }
  bool HasSpendPercentile() const { return spendPercentile >= 0; }
};

/// The game-services SDK: signing the player in, achievements, leaderboard scores, the
/// player statistics and the platform's own achievements and leaderboard screens.
/// Every completion is called once per request, later, on the engine's main thread; a
/// completion that reaches objects which may die first captures handles, not pointers.
class IGameServicesSdk {
 public:
  using SignInCompletion = std::function<void(bool success, const std::string& error)>;
  /// The result of a report: whether the services took it.
  using ReportCompletion = std::function<void(bool accepted)>;
  /// The statistics record is transient: copy what is kept.
  using StatsCompletion = std::function<void(PlayerStatsStatus status, const PlayerStats& stats)>;

  virtual ~IGameServicesSdk() = default;

  /// Whether the device has the game services at all.
  virtual bool HasPlatformInstance() = 0;
  /// Makes these services the active platform of the generic social screens (SocialPlatform).
  virtual void Activate() = 0;
  /// Signs the player in; `silent` asks for no interaction (it fails where the player
  /// would have to choose).
  virtual void Authenticate(SignInCompletion completion, bool silent) = 0;
  virtual bool IsAuthenticated() = 0;
  /// The signed-in player's id and display name; empty while nobody is signed in.
  virtual std::string PlayerId() = 0;
  virtual std::string PlayerDisplayName() = 0;
  virtual void SignOut() = 0;
  /// Progress of an achievement in percent: 100 unlocks it, 0 reveals a hidden one.
  virtual void ReportProgress(const std::string& achievementId, double progress, ReportCompletion completion) = 0;
  /// Adds steps to an incremental achievement.
  virtual void IncrementAchievement(const std::string& achievementId, int32_t steps, ReportCompletion completion) = 0;
  /// Raises an incremental achievement's steps to at least `steps` (never lowers them).
  virtual void SetStepsAtLeast(const std::string& achievementId, int32_t steps, ReportCompletion completion) = 0;
  /// Reports a score to a leaderboard (the board keeps each player's best).
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, ReportCompletion completion) = 0;
  virtual void LoadPlayerStats(StatsCompletion completion) = 0;
  /// Opens the achievements screen.
  virtual void ShowAchievementsUI() = 0;
  /// Opens one leaderboard's screen; an empty id opens the list of all leaderboards.
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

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

/// The game services in use: a fresh simulation for each new engine world unless
/// another was installed. Main thread only.
class GameServices {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IGameServicesSdk& Current();
  static void Install(std::unique_ptr<IGameServicesSdk> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedGameServicesSdk& Simulated();
};

/// The generic social screens of the device: they open the screens of the game-services
/// SDK in use once it was activated, and nothing before. A new world or a newly
/// installed SDK starts inactive. Main thread only.
class SocialPlatform {
 public:
  /// Whether a game-services SDK has been activated since the world began.
  static bool HasActivePlatform();
  /// Opens the active platform's achievements screen.
  static void ShowAchievementsUI();
  /// Opens the active platform's list of leaderboards.
  static void ShowLeaderboardUI();
  /// Called by an SDK's Activate.
  static void SetGameServicesActive(bool active);
};

}  // namespace platform
