#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/Enum.h"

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

}  // namespace platform
