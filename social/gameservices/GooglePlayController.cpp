/*
 * Signs the player in to the platform's game services and forwards achievements, scores and
 * statistics to the SDK. Start-up and Login both lead to LoginCallback, which takes the prompt
 * down, settles the stored sign-in choice, raises OnLoggedIn and asks for the player's statistics.
 * That choice, ShouldLoginToGooglePlay, lives in the game state and decides whether the next
 * start-up may sign in interactively. The waiting prompt is steered by a flag and a timer handle
 * shared between start-up, the timer and LoginCallback. Achievement and score reports are dropped
 * while signed out.
 */
#include "social/gameservices/GooglePlayController.h"

#include <cmath>
#include <limits>

#include "base/routines/RoutineUtils.h"
#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/GameInitialization.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "core/ui/IUserInterface.h"
#include "engine/core/Enum.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "social/gameservices/SocialConfig.h"
#include "social/remote/RemoteCommunicationManager.h"

namespace Zorvo {
namespace {

using LoginStatus = GameState::LoginStatus;

const char* const PLEASE_WAIT_TEXT = "Please wait...";
const char* const SIGNING_IN_TEXT = "Signing in...";

platform::IGameServicesSdk& Sdk() { return platform::GameServices::Current(); }

/// The floor of a value that is 0 or more, as a 32-bit integer; a value past the
/// integer's range gives its largest value instead of an undefined conversion.
int32_t FloorToInt(double value) {
  const double floored = std::floor(value);
  // The negated comparison also catches NaN, which compares false with everything and so gives the
  // maximum. 2147483646.9 floors to 2147483646 and is cast; 2147483647 or more returns the maximum
  // without a cast.
  if (!(floored < static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(floored);
}

/// The information popup as both prompts show it: not dismissible, not hiding other
/// popups, no "no" button, "OK" as the "yes" button. Nothing without a UI manager.
void ShowPrompt(const std::string& text) {
  if (IUserInterface* ui = IUserInterface::Current()) ui->ShowInfo(text, false, false, "", "OK");
}

/// A sign-in completion that reaches the controller only while its asset lives.
platform::IGameServicesSdk::SignInCompletion AnswerTo(engine::Ref<GooglePlayController> controller) {
  return [controller](bool success, const std::string& error) {
    if (controller) controller->LoginCallback(success, error);
  };
}

void IgnoreResult(bool) {}

}  // namespace

engine::Event<>& GooglePlayController::OnLoggedIn() {
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Event<>& GooglePlayController::OnLoggedOut() {
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Event<const platform::PlayerStats&>& GooglePlayController::OnGotPlayerStats() {
  static engine::PerWorldEvent<const platform::PlayerStats&> event;
  return event;
}

bool GooglePlayController::IsLoggedIn() const { return Sdk().IsAuthenticated(); }

std::optional<std::string> GooglePlayController::UserId() const {
  if (!IsLoggedIn()) return std::nullopt;
  return Sdk().PlayerId();
}

std::optional<std::string> GooglePlayController::UserName() const {
  if (!IsLoggedIn()) return std::nullopt;
  return Sdk().PlayerDisplayName();
}

void GooglePlayController::OnGameAwake() {
  AssetSingleton<GooglePlayController>::OnGameAwake();
  platform::IGameServicesSdk& sdk = Sdk();
  sdk.Activate();
  if (sdk.IsAuthenticated()) {
    LoginCallback(true);
    return;
  }
  // Set before either branch, since ShowPleaseWaitIfNeeded returns at once when it is clear. If
  // the sign-in is answered before the deferred call runs, HidePleaseWait clears the flag and the
  // prompt never appears.
  shouldShowPleaseWaitPrompt = true;
  if (IUserInterface::Current()) {
    ShowPleaseWaitIfNeeded();
  } else {
    engine::Ref<GooglePlayController> self(this);
    GameInitialization::ExecuteWhenOrIfGameInitialized([self] {
      if (self) self->ShowPleaseWaitIfNeeded();
    });
  }
  // The interactive sign-in is offered at start-up only until the player answered one.
  const bool silent = GameState::Instance().ShouldLoginToGooglePlay != LoginStatus::Unknown;
  // Called last, so that an answer given inside this call finds the prompt state already set and
  // can clear it. A stored DontLogin still leads to an attempt, but a silent one.
  sdk.Authenticate(AnswerTo(engine::Ref<GooglePlayController>(this)), silent);
}

void GooglePlayController::ShowPleaseWaitIfNeeded() {
  if (!shouldShowPleaseWaitPrompt) return;
  IUserInterface* ui = IUserInterface::Current();
  // Without a UI manager there is nothing to show the prompt in, nor to host its timer.
  if (!ui) return;
  ShowPrompt(PLEASE_WAIT_TEXT);
  engine::Ref<GooglePlayController> self(this);
  // The timer limits only how long the prompt is up; the sign-in itself goes on and may be
  // answered later.
  hidePleaseWaitRoutine = RoutineUtils::DelayRealSeconds(
      ui->RoutineHost(),
      [self] {
        if (self) self->HidePleaseWait();
      },
      PLEASE_WAIT_SECONDS);
  shouldShowPleaseWaitPrompt = false;
}

void GooglePlayController::HidePleaseWait() {
  // Only forgets the timer, without stopping it, because the timer itself may be the caller.
  hidePleaseWaitRoutine.reset();
  shouldShowPleaseWaitPrompt = false;
  if (IUserInterface* ui = IUserInterface::Current()) ui->HideInfo();
}

void GooglePlayController::LoginCallback(bool success, const std::string& error) {
  (void)error;
  IUserInterface* ui = IUserInterface::Current();
  // Must come before HidePleaseWait, which clears the handle. A timer left running would later
  // hide whatever information popup is up by then, such as the one Login shows.
  if (hidePleaseWaitRoutine && ui) ui->RoutineHost().StopRoutine(*hidePleaseWaitRoutine);
  HidePleaseWait();
  // Only an Unknown choice changes here. A failed first sign-in at start-up stores DontLogin,
  // while a failure after Login keeps the Login value that method has already set.
  GameState& state = GameState::Instance();
  // Kept in memory: the next save writes it.
  if (state.ShouldLoginToGooglePlay == LoginStatus::Unknown)
    state.ShouldLoginToGooglePlay = success ? LoginStatus::Login : LoginStatus::DontLogin;
  // A reported failure still counts as a log-in when the SDK says the player is authenticated.
  if (!success && !Sdk().IsAuthenticated()) return;
  BI::Event("GPLogin", nullptr);
  RemoteCommunicationManager::SendEvent("GooglePlay", "Login");
  OnLoggedIn().Invoke();
  RequestPlayerStats();
}

void GooglePlayController::Login() {
  // No timer is started for this prompt; LoginCallback takes it down on success and on failure
  // alike.
  ShowPrompt(SIGNING_IN_TEXT);
  GameState::Instance().ShouldLoginToGooglePlay = LoginStatus::Login;
  if (Sdk().IsAuthenticated()) {
    LoginCallback(true);
    return;
  }
  Sdk().Authenticate(AnswerTo(engine::Ref<GooglePlayController>(this)), false);
}

void GooglePlayController::Logout() {
  GameState::Instance().ShouldLoginToGooglePlay = LoginStatus::DontLogin;
  Sdk().SignOut();
  BI::Event("GPLogout", nullptr);
  // Saves the DontLogin set above at once, where LoginCallback leaves its choice to a later save.
  GameStateManager::Save();
  OnLoggedOut().Invoke();
}

void GooglePlayController::RepostLoggedInEvent() {
  if (OnLoggedIn().HasHandlers()) OnLoggedIn().Invoke();
}

void GooglePlayController::UnlockAchievement(const std::string& achievementId) {
  if (IsLoggedIn()) Sdk().ReportProgress(achievementId, 100.0, IgnoreResult);
}

void GooglePlayController::RevealAchievement(const std::string& achievementId) {
  // Reporting zero progress makes a hidden achievement visible without unlocking it.
  if (IsLoggedIn()) Sdk().ReportProgress(achievementId, 0.0, IgnoreResult);
}

void GooglePlayController::IncrementAchievement(const std::string& achievementId, int stepsToAdd) {
  if (IsLoggedIn() && stepsToAdd > 0) Sdk().IncrementAchievement(achievementId, stepsToAdd, IgnoreResult);
}

void GooglePlayController::SetAchievementProgress(const std::string& achievementId, int currentSteps) {
  // Sets a floor, where IncrementAchievement adds: at 5 steps, a call with 3 leaves 5 here but
  // makes 8 there.
  if (IsLoggedIn() && currentSteps > 0) Sdk().SetStepsAtLeast(achievementId, currentSteps, IgnoreResult);
}

void GooglePlayController::PostScore(uint32_t score, const std::optional<std::string>& leaderboardId) {
  if (!IsLoggedIn()) return;
  // The score is widened from unsigned 32 bits, so 4000000000 stays positive.
  Sdk().ReportScore(static_cast<int64_t>(score),
                    leaderboardId ? *leaderboardId : SocialConfig::DEFAULT_GOOGLE_PLAY_LEADERBOARD(), IgnoreResult);
}

// The callback uses no controller state, so this answer needs no check that the asset still lives,
// unlike a sign-in answer.
void GooglePlayController::RequestPlayerStats() { Sdk().LoadPlayerStats(&GooglePlayController::PlayerStatsCallback); }

void GooglePlayController::PlayerStatsCallback(platform::PlayerStatsStatus status, const platform::PlayerStats& stats) {
  // Only positive statuses are errors; zero and negative ones go on to the statistics.
  if (static_cast<int32_t>(status) > 0) {
    BI::Error("GP", "Stats " + engine::EnumName(status));
    return;
  }
  BI::Record data = BI::GetDataObject();
  // Fractions are scaled before flooring: a session length of 2.51 becomes 150, a probability of
  // 0.376 becomes 37. A statistic that is not available leaves its key out, so it can't be
  // mistaken for a real 0.
  if (stats.HasAverageSessionLength()) data->Set("time", FloorToInt(stats.averageSessionLength * 60.0));
  if (stats.HasChurnProbability()) data->Set("mana", FloorToInt(stats.churnProbability * 100.0));
  if (stats.HasSessionPercentile()) data->Set("index", FloorToInt(stats.sessionPercentile * 100.0));
  if (stats.HasSpendPercentile()) data->Set("hp", FloorToInt(stats.spendPercentile * 100.0));
  // Presence is judged by sign here, which also keeps FloorToInt's argument at 0 or more.
  if (stats.spendProbability >= 0) data->Set("damage", FloorToInt(stats.spendProbability * 100.0));
  if (stats.HasDaysSinceLastPlayed()) data->Set("needed", stats.daysSinceLastPlayed);
  if (stats.HasNumberOfPurchases()) data->Set("coins", stats.numberOfPurchases);
  if (stats.HasNumberOfSessions()) data->Set("score", stats.numberOfSessions);
  // With no statistic available the record is handed back and no event is sent.
  if (data->empty()) {
    BI::ReturnDataObject(data);
  } else if (auto controller = GameController::Instance()) {
    // The record is captured by value because the deferred send can outlast this call.
    controller->ExecuteOnUpdate([data] { BI::Event("Stats", data); });
  } else {
    // No main loop to hand it to: already on the main thread, send it now.
    BI::Event("Stats", data);
  }
  // Subscribers hear of every answer that is not an error, even when there was nothing to report
  // to analytics.
  OnGotPlayerStats().Invoke(stats);
}

void GooglePlayController::Fields(engine::FieldVisitor& v) { AssetSingleton<GooglePlayController>::Fields(v); }

ENGINE_REGISTER_TYPE(GooglePlayController, "Zorvo.GooglePlayController");

}  // namespace Zorvo
