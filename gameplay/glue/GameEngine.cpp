/*
 * Starts the game's outside services once loading is done and reacts to their sign-ins. OnStart
 * launches a routine that waits for GameController, runs the base start, subscribes to the login
 * events and then asks for earlier logins to be announced again. The login handlers record the
 * state in GameState and post the best stage or, for Facebook, subscribe to invites, shares and
 * user details. OnDestroy ends all these subscriptions.
 */
#include "gameplay/glue/GameEngine.h"

#include <cctype>

#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "core/web/WWWUtils.h"
#include "engine/core/Enum.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/ads/RewardedVideoController.h"
#include "services/audio/AudioManager.h"
#include "social/facebook/FacebookController.h"
#include "social/facebook/FacebookSocialActions.h"
#include "social/facebook/FacebookUserDetails.h"
#include "social/gameservices/GameCenterController.h"
#include "social/gameservices/GooglePlayController.h"
#include "social/notifications/NotificationsManager.h"
#include "ui/buttons/LinkButtons.h"

ENGINE_REGISTER_TYPE(Zorvo::GameEngine, "Zorvo.GameEngine");

namespace Zorvo {

engine::PerWorldRef<GameEngine> GameEngine::instance;

void GameEngine::Fields(engine::FieldVisitor& v) {
  Engine::Fields(v);
  v("specialEvent", specialEvent);
}

void GameEngine::OnCreate() {
  Engine::OnCreate();
  // Set before anything else here, because GameConfigurationManager reads the special event
  // through it.
  instance = engine::Ref<GameEngine>(this);
  // Each image gets its own routine, so one download does not wait for another.
  for (const auto& [type, url] : CrossPromoConfig::CROSS_PROMO_IMAGE_URLS())
    StartRoutine(WWWUtils::LoadImageEnumerator(url, nullptr, true, {}));
}

// The base start is not run here; StartWhenLoaded calls BaseStart when the game is loaded.
void GameEngine::OnStart() { StartRoutine(StartWhenLoaded(engine::Ref<GameEngine>(this))); }

engine::Routine GameEngine::StartWhenLoaded(engine::Ref<GameEngine> self) {
  while (!GameController::IsGameLoaded()) {
    co_await engine::NextFrame{};
    // The component may be destroyed during the wait, so the reference is tested after every
    // resume and before any use of self.
    if (!self) co_return;
  }
  self->BaseStart();
  GameState& state = GameState::Instance();
  // Must come before the Facebook handler can run, since OnFacebookLoggedIn reads and clears this
  // flag.
  if (!state.LoggedInToFacebook) state.GiveRewardToFacebookLogin = true;
  // All handlers are subscribed before the repost calls below; a repost made earlier would find no
  // listener here. Each callback tests self, because it can be called after the component is gone.
  self->facebookIn_ = FacebookController::OnLoggedIn().Subscribe([self] {
    if (self) self->OnFacebookLoggedIn();
  });
  self->facebookOut_ = FacebookController::OnLoggedOut().Subscribe([self] {
    if (self) self->OnFacebookLoggedOut();
  });
  self->gameCenterIn_ = GameCenterController::OnLoggedIn().Subscribe([self] {
    if (self) self->OnGameCenterLoggedIn();
  });
  self->googlePlayIn_ = GooglePlayController::OnLoggedIn().Subscribe([self] {
    if (self) self->OnGooglePlayLoggedIn();
  });
  self->googlePlayOut_ = GooglePlayController::OnLoggedOut().Subscribe([self] {
    if (self) self->OnGooglePlayLoggedOut();
  });
  // A sign-in that happened before these handlers is announced again.
  if (engine::Ref<GameCenterController> gameCenter = GameCenterController::Instance();
      gameCenter && gameCenter->IsLoggedIn())
    GameCenterController::RepostLoggedInEvent();
  if (FacebookController::IsLoggedIn()) FacebookController::RepostLoggedInEvent();
  if (engine::Ref<GooglePlayController> googlePlay = GooglePlayController::Instance();
      googlePlay && googlePlay->IsLoggedIn())
    GooglePlayController::RepostLoggedInEvent();
  AudioManager::PlayMusic(Music::Normal, 0);
  if (engine::Ref<NotificationsManager> notifications = NotificationsManager::Instance())
    notifications->ScheduleNotificationInSeconds(1, CROSS_PROMO_NOTIFICATION_SECONDS, "More from Zorvo",
                                                 "Come play with us! \xF0\x9F\xA4\x97", MoreGamesButton::URL(), false,
                                                 false);
  GameStateManager::LoadCloudData();
}

void GameEngine::OnDestroy() {
  // Also runs when the component goes before loading ended or without a Facebook login, when some
  // of these subscriptions were never made.
  for (engine::Subscription* s :
       {&facebookIn_, &facebookOut_, &gameCenterIn_, &googlePlayIn_, &googlePlayOut_, &invites_, &shares_, &details_})
    s->Unsubscribe();
}

uint32_t GameEngine::GetGameCentersScore() { return GameState::Instance().MaxStage; }

void GameEngine::PostScore() {
  const uint32_t score = GetGameCentersScore();
  // A score equal to the limit is still posted; a higher one is dropped without a report and goes
  // to neither service.
  if (score > MAX_POSTED_SCORE) return;
  if (engine::Ref<GameCenterController> gameCenter = GameCenterController::Instance()) gameCenter->PostScore(score);
  if (engine::Ref<GooglePlayController> googlePlay = GooglePlayController::Instance()) googlePlay->PostScore(score);
}

void GameEngine::OnGameCenterLoggedIn() {
  GameState::Instance().LoggedInToGameCenter = true;
  if (engine::Ref<GameCenterController> gameCenter = GameCenterController::Instance())
    gameCenter->PostScore(GetGameCentersScore());
}

void GameEngine::OnGooglePlayLoggedIn() {
  GameState::Instance().LoggedInToGooglePlay = true;
  // Game Center banners are off while Google Play is signed in; OnGooglePlayLoggedOut turns them
  // on again.
  if (engine::Ref<GameCenterController> gameCenter = GameCenterController::Instance()) gameCenter->showBanners = false;
  if (engine::Ref<GooglePlayController> googlePlay = GooglePlayController::Instance())
    googlePlay->PostScore(GetGameCentersScore());
}

void GameEngine::OnGooglePlayLoggedOut() {
  GameState::Instance().LoggedInToGooglePlay = false;
  if (engine::Ref<GameCenterController> gameCenter = GameCenterController::Instance()) gameCenter->showBanners = true;
}

void GameEngine::OnFacebookLoggedIn() {
  GameState& state = GameState::Instance();
  state.LoggedInToFacebook = true;
  // Clearing the flag before saving makes this happen once: a login announced again finds it false
  // and does not save a second time.
  if (state.GiveRewardToFacebookLogin) {
    state.GiveRewardToFacebookLogin = false;
    GameStateManager::Save();
  }
  engine::Ref<GameEngine> self(this);
  invites_ = FacebookSocialActions::OnInviteCompleted().Subscribe(
      [self](const std::string& request, const std::vector<std::string>& users) {
        if (self) self->OnInviteCompleted(request, users);
      });
  shares_ = FacebookSocialActions::OnShareCompleted().Subscribe([self](const std::string& post) {
    if (self) self->OnShareCompleted(post);
  });
  details_ = FacebookUserDetails::OnDetailsResponse().Subscribe(
      [self](const std::string& id, const FacebookUserDetails* details) {
        if (self) self->OnDetailsResponse(id, details);
      });
  // Sent only after details_ is subscribed, so the answer cannot arrive before there is a handler
  // for it.
  FacebookUserDetails::Fetch("me", "id,first_name,last_name,gender,locale,age_range");
}

void GameEngine::OnFacebookLoggedOut() {
  invites_.Unsubscribe();
  shares_.Unsubscribe();
  GameState::Instance().LoggedInToFacebook = false;
}

void GameEngine::OnDetailsResponse(const std::string& id, const FacebookUserDetails* details) {
  // The subscription serves a single answer. It ends before the checks, so an error or an answer
  // about another user ends it too.
  details_.Unsubscribe();
  // The request names the user as "me", but the answer is matched against the real id of the
  // signed-in user.
  if (!details || id != FacebookController::UserId()) {
    BI::Error("FBUser", BI::SimplifyErrorMessage(id));
    return;
  }
  playerFirstName = details->firstName;
  playerLastName = details->lastName;
  // Stays empty for an unknown gender, which leaves the stored gender untouched and the field out
  // of the event. Otherwise it is the first letter of the enum name in lower case, so a name
  // starting with "M" gives "m". The cast to unsigned char is needed because tolower is undefined
  // for negative values.
  std::string letter;
  if (details->gender != GameState::Gender::Unknown) {
    GameState::Instance().UserGender = details->gender;
    letter = std::string(
        1, static_cast<char>(std::tolower(static_cast<unsigned char>(engine::EnumName(details->gender)[0]))));
  }
  GameState::UpdateMinAge(details->minAge);
  GameState::UpdateMaxAge(details->maxAge);
  // Read back after the updates above, so the event carries the ages as GameState holds them, not
  // as the answer gave them.
  const GameState& state = GameState::Instance();
  BI::Record data = BI::GetDataObject();
  data->Set("FBID", engine::Json(FacebookController::UserId()));
  // Zero stands for an age bound that is not known, and such a bound is left out of the event.
  if (state.MinAge != 0) data->Set("FBminAge", engine::Json(static_cast<int64_t>(state.MinAge)));
  if (state.MaxAge != 0) data->Set("FBmaxAge", engine::Json(static_cast<int64_t>(state.MaxAge)));
  if (!letter.empty()) data->Set("gender", engine::Json(letter));
  if (!details->locale.empty()) data->Set("locale", engine::Json(details->locale));
  BI::Event("FBuser", data);
}

void GameEngine::OnInviteCompleted(const std::string&, const std::vector<std::string>& invitedUsers) {
  BI::Record data = BI::GetDataObject();
  data->Set("FBID", engine::Json(FacebookController::UserId()));
  // Only the number of invited users is reported, not who they are.
  data->Set("size", engine::Json(static_cast<int64_t>(invitedUsers.size())));
  BI::Event("FBInvite", data);
}

void GameEngine::OnShareCompleted(const std::string&) {
  BI::Record data = BI::GetDataObject();
  data->Set("FBID", engine::Json(FacebookController::UserId()));
  BI::Event("FBShare", data);
}

}  // namespace Zorvo
