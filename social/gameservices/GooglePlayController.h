#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/lifecycle/AssetSingleton.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "platform/gameservices/IGameServicesSdk.h"

namespace Zorvo {

/// The game-services adapter: signs the player in at start-up (silently once the player
/// has answered a sign-in, interactively before that), keeps the player's choice in
/// GameState::ShouldLoginToGooglePlay, posts leaderboard scores, reports achievements and
/// turns the player statistics into the analytics event "Stats". Reached as Instance()
/// once the first start-up pass has run; put its asset in the life-cycle controller's
/// list.
///
/// A failed sign-in is silent apart from the stored choice, and is not retried; reports
/// of scores and achievements ignore their results. The static events live for the
/// process: a subscriber keeps its Subscription and leaves with it (an ended
/// subscription is never called). Main thread only.
class GooglePlayController : public AssetSingleton<GooglePlayController> {
 public:
  /// Real seconds after which the please-wait prompt hides itself.
  static constexpr float PLEASE_WAIT_SECONDS = 2.0f;

  /// The please-wait prompt is still to be shown (not persisted).
  bool shouldShowPleaseWaitPrompt = false;
  /// The timed hiding of the prompt, a routine on the UI manager; unset when none runs.
  std::optional<engine::RoutineHandle> hidePleaseWaitRoutine;

  /// Raised on every successful sign-in (and by RepostLoggedInEvent).
  static engine::Event<>& OnLoggedIn();
  /// Raised after a sign-out.
  static engine::Event<>& OnLoggedOut();
  /// Raised with the services' statistics record (transient) after each answer with data.
  static engine::Event<const platform::PlayerStats&>& OnGotPlayerStats();

  /// The services report the player signed in.
  bool IsLoggedIn() const;
  /// The signed-in player's id; unset while nobody is signed in.
  std::optional<std::string> UserId() const;
  /// The signed-in player's display name; unset while nobody is signed in.
  std::optional<std::string> UserName() const;

  /// First start-up pass: becomes Instance, activates the services and signs in.
  void OnGameAwake() override;
  /// Explicit, interactive sign-in, with "Signing in..." shown until it is answered.
  void Login();
  /// Signs out, remembers the choice (saved at once) and raises OnLoggedOut.
  void Logout();
  /// The answer of every sign-in; `error` is not used.
  void LoginCallback(bool success, const std::string& error = {});
  /// Shows "Please wait..." when it is still to be shown, hiding it after PLEASE_WAIT_SECONDS.
  void ShowPleaseWaitIfNeeded();
  /// Hides the please-wait prompt (and any information popup) and forgets it.
  void HidePleaseWait();
  /// Raises OnLoggedIn again for late subscribers; nothing when there are none.
  static void RepostLoggedInEvent();

  /// When signed in: reports progress 100, unlocking the achievement.
  void UnlockAchievement(const std::string& achievementId);
  /// When signed in: reports progress 0, revealing a hidden achievement.
  void RevealAchievement(const std::string& achievementId);
  /// When signed in and `stepsToAdd` > 0: adds that many steps.
  void IncrementAchievement(const std::string& achievementId, int stepsToAdd);
  /// When signed in and `currentSteps` > 0: raises the steps to at least `currentSteps`.
  void SetAchievementProgress(const std::string& achievementId, int currentSteps);
  /// When signed in: reports `score` to `leaderboardId`, or to the default leaderboard
  /// (the setting behind SocialConfig::DEFAULT_GOOGLE_PLAY_LEADERBOARD) when it is unset.
  void PostScore(uint32_t score, const std::optional<std::string>& leaderboardId = std::nullopt);
  /// The statistics answer: a failure (status above 0) is reported as "ERRORGP"; with
  /// data the event "Stats" is queued for the next frame and OnGotPlayerStats raised.
  static void PlayerStatsCallback(platform::PlayerStatsStatus status, const platform::PlayerStats& stats);

  void Fields(engine::FieldVisitor& v) override;

 private:
  /// Asks the services for the player statistics, answered through PlayerStatsCallback.
  static void RequestPlayerStats();
};

}  // namespace Zorvo
