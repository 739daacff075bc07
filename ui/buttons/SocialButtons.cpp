/*
 * Connects buttons to game services, Facebook and the platform's share function. A click either
 * acts at once or first starts a log-in and acts when the logged-in event arrives. Drawable
 * buttons also use log-in and log-out events to swap their image, hide, or ask again whether they
 * should be drawn. Those subscriptions live in members, where a new one replaces the old, and
 * OnDestroy ends them.
 */
#include "ui/buttons/SocialButtons.h"

#include "core/analytics/BI.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "platform/gameservices/GameServicesSdk.h"
#include "services/scene/Utilities.h"
#include "social/facebook/FacebookController.h"
#include "social/facebook/FacebookLeaderboard.h"
#include "social/facebook/FacebookSocialActions.h"
#include "social/gameservices/GooglePlayController.h"
#include "social/gameservices/SocialConfig.h"
#include "social/notifications/NotificationsManager.h"
#include "social/share/NativeShare.h"
#include "ui/buttons/SimpleButton.h"

namespace Zorvo {
namespace {

// Needs both the platform instance and the controller; SignedIn needs only a controller that is
// logged in.
bool HasGameServices() {
  return platform::GameServices::Current().HasPlatformInstance() && GooglePlayController::Instance();
}

bool SignedIn() {
  auto controller = GooglePlayController::Instance();
  return controller && controller->IsLoggedIn();
}

/// Subscribes `handler` on `event` for the element's life, calling it only while the element lives.
template <class T>
engine::Subscription While(engine::Event<>& event, T& element, void (T::*handler)()) {
  // The reference is tested at each event, so a handler is not called on an element that has been
  // destroyed.
  engine::Ref<T> self(&element);
  return event.Subscribe([self, handler] {
    if (self) ((*self).*handler)();
  });
}

}  // namespace

// ---- game-services screens ----

void SocialLoginButton::OnStart() {
  // Without game services there is nothing to log in to, so a click goes straight to SocialAction.
  if (!HasGameServices()) loginIfNeeded = false;
  engine::Ref<SocialLoginButton> self(this);
  detail::WireButton(*this, button, clickListener_, [self] {
    if (self) self->OnClick();
  });
}

void SocialLoginButton::OnDestroy() {
  clickListener_.Unsubscribe();
  loggedIn_.Unsubscribe();
}

void SocialLoginButton::OnClick() {
  if (!loginIfNeeded || SignedIn()) {
    SocialAction();
    return;
  }
  // Subscribed before Login so that an immediate answer is caught. A second click during the
  // log-in replaces the subscription, and the action still runs once.
  loggedIn_ = While(GooglePlayController::OnLoggedIn(), *this, &SocialLoginButton::SocialActionOnLoggedIn);
  if (auto controller = GooglePlayController::Instance()) controller->Login();
}

void SocialLoginButton::SocialActionOnLoggedIn() {
  // One use only: a later log-in from elsewhere must not open the screen again.
  loggedIn_.Unsubscribe();
  if (Utilities::IsAlive(*this)) SocialAction();
}

bool SocialLoginButton::DrawWhenParentShown() {
  engine::Ref<engine::SceneObject> parent = sceneObject().parent();
  // True without a living parent too; only a living parent that is inactive in the hierarchy gives
  // false.
  return !(Utilities::IsSceneObjectAlive(parent) && !parent->activeInHierarchy());
}

void SocialLoginButton::HideElement() {
  if (Utilities::IsAlive(*this)) sceneObject().SetActive(false);
}

void SocialLoginButton::Fields(engine::FieldVisitor& v) { v("loginIfNeeded", loginIfNeeded); }

void AchievementsButton::OnCreate() {
  if (icon) icon->sprite = googleIcon;
}

void AchievementsButton::SocialAction() {
  // The game-services screen needs a signed-in player; otherwise the general platform screen
  // opens.
  if (SignedIn())
    platform::GameServices::Current().ShowAchievementsUI();
  else
    platform::SocialPlatform::ShowAchievementsUI();
}

void AchievementsButton::Fields(engine::FieldVisitor& v) {
  SocialLoginButton::Fields(v);
  v("googleIcon", googleIcon);
  v("appleIcon", appleIcon);
  v("icon", icon);
}

LeaderboardButton::LeaderboardButton() : googleLeaderboardId(SocialConfig::DEFAULT_GOOGLE_PLAY_LEADERBOARD()) {}

void LeaderboardButton::OnStart() {
  SocialLoginButton::OnStart();
  // An unset id sends SocialAction to the general platform leaderboard.
  if (!HasGameServices()) googleLeaderboardId.reset();
}

void LeaderboardButton::SocialAction() {
  // An unset id, an empty id and a signed-out player all lead to the platform screen, so the id is
  // only dereferenced when it is set.
  if (!googleLeaderboardId || googleLeaderboardId->empty() || !SignedIn())
    platform::SocialPlatform::ShowLeaderboardUI();
  else
    platform::GameServices::Current().ShowLeaderboardUI(*googleLeaderboardId);
}

void LeaderboardButton::Fields(engine::FieldVisitor& v) {
  SocialLoginButton::Fields(v);
  v("googleLeaderboardId", googleLeaderboardId);
}

// ---- log-in toggles ----

void LoginToggleButton::OnCreate() {
  DrawableBase::OnCreate();
  // With no log-out image there is nothing to swap: loginImage stays empty as well, and
  // SetButtonImage then leaves the sprite alone.
  if (logoutImage.empty()) return;
  // The log-in image is the sprite set in the layout. It has to be taken before SetButtonImage
  // first replaces it, or there would be no image to return to after a log-out.
  if (auto image = GetComponent<engine::Image>()) loginImage = image->sprite;
}

bool LoginToggleButton::ShouldDraw() {
  // Replaces the drawable's own test instead of extending it. A logged-in player loses the button
  // only when hideWhenLoggedIn is set.
  return IsInitiallyEnabled() && Utilities::IsAlive(*this) && !(hideWhenLoggedIn && IsLoggedIn());
}

bool LoginToggleButton::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  SetButtonImage();
  return true;
}

void LoginToggleButton::OnStart() {
  engine::Ref<LoginToggleButton> self(this);
  detail::WireButton(*this, button, clickListener_, [self] {
    if (self) self->OnClick();
  });
}

void LoginToggleButton::OnDestroy() {
  clickListener_.Unsubscribe();
  loggedIn_.Unsubscribe();
  loggedOut_.Unsubscribe();
}

void LoginToggleButton::OnClick() {
  if (IsLoggedIn())
    Logout();
  else
    Login();
}

void LoginToggleButton::SetButtonImage() {
  if (!Utilities::IsAlive(*this)) return;
  // The image shows what a click will do: logged in gives logoutImage, logged out gives
  // loginImage.
  const std::string& wanted = IsLoggedIn() ? logoutImage : loginImage;
  auto image = GetComponent<engine::Image>();
  // Writes only on a real change, which matters because GooglePlayLoginButton calls this every
  // frame.
  if (image && !wanted.empty() && image->sprite != wanted) image->sprite = wanted;
}

void LoginToggleButton::Disable() {
  if (Utilities::IsAlive(*this)) sceneObject().SetActive(false);
}

void LoginToggleButton::Fields(engine::FieldVisitor& v) {
  v("logoutImage", logoutImage);
  v("hideWhenLoggedIn", hideWhenLoggedIn);
}

bool FacebookLoginButton::ShouldDraw() { return LoginToggleButton::ShouldDraw() && hideIfForceFacebook; }

void FacebookLoginButton::OnStart() {
  LoginToggleButton::OnStart();
  if (hideWhenLoggedIn) {
    // The template type is spelled out because deduction would find FacebookLoginButton from the
    // element but LoginToggleButton from the handler.
    loggedIn_ = While<LoginToggleButton>(FacebookController::OnLoggedIn(), *this, &LoginToggleButton::Disable);
  } else {
    loggedIn_ = While<LoginToggleButton>(FacebookController::OnLoggedIn(), *this, &LoginToggleButton::SetButtonImage);
    loggedOut_ = While<LoginToggleButton>(FacebookController::OnLoggedOut(), *this, &LoginToggleButton::SetButtonImage);
  }
  // Catches a log-in that happened after the first draw but before these subscriptions existed.
  CheckShouldDrawAgain();
}

void FacebookLoginButton::OnUpdate() {
  // Watches for the end of a log-out by polling, so the image changes even if no log-out event
  // reaches this button. The flag limits this to one update per request.
  if (waitForLogout && !IsLoggedIn()) {
    waitForLogout = false;
    SetButtonImage();
  }
}

bool FacebookLoginButton::IsLoggedIn() { return FacebookController::Instance() && FacebookController::IsLoggedIn(); }

void FacebookLoginButton::Login() {
  if (auto controller = FacebookController::Instance()) controller->Login();
}

void FacebookLoginButton::Logout() {
  // Set before the request. If there is no controller, IsLoggedIn is false and the next update
  // simply clears the flag.
  waitForLogout = true;
  if (auto controller = FacebookController::Instance()) controller->Logout();
}

void FacebookLoginButton::Fields(engine::FieldVisitor& v) {
  LoginToggleButton::Fields(v);
  v("hideIfForceFacebook", hideIfForceFacebook);
}

bool GooglePlayLoginButton::ShouldDraw() { return LoginToggleButton::ShouldDraw() && showIfGooglePlay; }

void GooglePlayLoginButton::OnStart() {
  if (hideWhenLoggedIn) {
    loggedIn_ = While<LoginToggleButton>(GooglePlayController::OnLoggedIn(), *this, &LoginToggleButton::Disable);
  } else {
    loggedIn_ = While<LoginToggleButton>(GooglePlayController::OnLoggedIn(), *this, &LoginToggleButton::SetButtonImage);
    loggedOut_ =
        While<LoginToggleButton>(GooglePlayController::OnLoggedOut(), *this, &LoginToggleButton::SetButtonImage);
  }
  // The base step only wires the click, so it can follow the subscriptions.
  LoginToggleButton::OnStart();
}

// Follows the signed-in state frame by frame, so the image does not depend on the events alone.
void GooglePlayLoginButton::OnUpdate() { SetButtonImage(); }

bool GooglePlayLoginButton::IsLoggedIn() { return SignedIn(); }

void GooglePlayLoginButton::Login() {
  if (auto controller = GooglePlayController::Instance()) controller->Login();
}

void GooglePlayLoginButton::Logout() {
  if (auto controller = GooglePlayController::Instance()) controller->Logout();
}

void GooglePlayLoginButton::Fields(engine::FieldVisitor& v) {
  LoginToggleButton::Fields(v);
  v("showIfGooglePlay", showIfGooglePlay);
}

// ---- social-network actions ----

bool FacebookSocialButton::ShouldDraw() {
  return IsInitiallyEnabled() && Utilities::IsAlive(*this) && FacebookController::IsLoggedIn();
}

void FacebookSocialButton::OnStart() {
  // Covers a log-out while the button is on screen; ShouldDraw covers the later draws.
  loggedOut_ = While<DrawableBase>(FacebookController::OnLoggedOut(), *this, &DrawableBase::Hide);
  engine::Ref<FacebookSocialButton> self(this);
  detail::WireButton(*this, button, clickListener_, [self] {
    if (self) self->OnClick();
  });
}

void FacebookSocialButton::OnDestroy() {
  clickListener_.Unsubscribe();
  loggedOut_.Unsubscribe();
}

void FacebookInviteButton::OnClick() { FacebookSocialActions::Invite(message, inviteAppUsers, title, {}, ""); }

void FacebookInviteButton::Fields(engine::FieldVisitor& v) {
  v("message", message);
  v("title", title);
  v("inviteAppUsers", inviteAppUsers);
}

void FacebookShareButton::OnCreate() {
  DrawableBase::OnCreate();
  engine::Ref<FacebookShareButton> self(this);
  detail::WireButton(*this, button, clickListener_, [self] {
    if (self) self->OnClick();
  });
}

void FacebookShareButton::OnDestroy() {
  clickListener_.Unsubscribe();
  shareCompleted_.Unsubscribe();
}

void FacebookShareButton::OnClick() {
  engine::Ref<FacebookShareButton> self(this);
  // Subscribed before the share starts, and replacing any earlier subscription, so repeated clicks
  // lead to one handler call.
  shareCompleted_ = FacebookSocialActions::OnShareCompleted().Subscribe([self](const std::string& postId) {
    if (self) self->OnShareCompleted(postId);
  });
  FacebookSocialActions::Share(link, title, postBody, pictureURL);
}

void FacebookShareButton::OnShareCompleted(const std::string&) {
  // Ends the wait first, so that shares started elsewhere later do not hide this button.
  shareCompleted_.Unsubscribe();
  if (hideAfterShare) Hide();
}

void FacebookShareButton::Fields(engine::FieldVisitor& v) {
  v("link", link);
  v("title", title);
  v("postBody", postBody);
  v("pictureURL", pictureURL);
  v("hideAfterShare", hideAfterShare);
}

void PostScoreButton::OnStart() {
  engine::Ref<PostScoreButton> self(this);
  detail::WireButton(*this, button, clickListener_, [self] {
    if (self) self->PostScore();
  });
}

bool PostScoreButton::ShouldDraw() {
  // Replaced, not added: one subscription at most.
  loggedIn_ = While<DrawableBase>(FacebookController::OnLoggedIn(), *this, &DrawableBase::CheckShouldDrawAgain);
  // Drawn only while the player is logged in and the publish permission is still missing, so the
  // button disappears once it is granted. The log-in subscription above is made even when the
  // answer is no, since it is what brings a hidden button back.
  return IsInitiallyEnabled() && Utilities::IsAlive(*this) && FacebookController::IsLoggedIn() &&
         !FacebookController::CheckPermission(std::string(FacebookLeaderboard::PUBLISH_PERMISSIONS));
}

bool PostScoreButton::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  // Made only once the button is really drawn; a hidden button has no need to react to a log-out.
  loggedOut_ = While<DrawableBase>(FacebookController::OnLoggedOut(), *this, &DrawableBase::CheckShouldDrawAgain);
  return true;
}

// The log-in subscription is kept here on purpose of return: a disabled button still needs it to
// be asked again after a log-in.
void PostScoreButton::OnDisable() {
  loggedOut_.Unsubscribe();
  gotPermissions_.Unsubscribe();
}

void PostScoreButton::OnDestroy() {
  clickListener_.Unsubscribe();
  loggedIn_.Unsubscribe();
  loggedOut_.Unsubscribe();
  gotPermissions_.Unsubscribe();
}

// Only asks for the publish permission; no score is sent here. The subscription comes first so
// that an immediate answer is heard.
void PostScoreButton::PostScore() {
  engine::Ref<PostScoreButton> self(this);
  gotPermissions_ = FacebookLeaderboard::OnGotPermissions().Subscribe([self](bool granted) {
    if (self) self->OnGotPermissions(granted);
  });
  FacebookLeaderboard::RequestPublishPermissions();
}

// The answer itself is not used, because ShouldDraw checks the permission again: granted hides the
// button, refused keeps it.
void PostScoreButton::OnGotPermissions(bool) { CheckShouldDrawAgain(); }

// ---- the platform share ----

void NativeShareButton::OnCreate() {
  DrawableBase::OnCreate();
  engine::Ref<NativeShareButton> self(this);
  detail::WireButton(*this, button, clickListener_, [self] {
    if (self) self->OnClick();
  });
}

void NativeShareButton::OnDestroy() { clickListener_.Unsubscribe(); }

void NativeShareButton::OnClick() {
  // Emoji codes are parsed in the text only; the subject is passed as it stands. A missing text
  // component gives an empty string.
  const std::string text = shareText ? NotificationsManager::ParseEmojis(shareText->GetText(0)) : std::string();
  const std::string subject = subjectText ? subjectText->GetText(0) : std::string();
  PrepareShare(text, subject);
}

void NativeShareButton::PrepareShare(const std::string& text, const std::string& subject) {
  // Adds the configured image path and link to the texts read at the click.
  DoShare(text, subject, imagePath, url);
}

void NativeShareButton::DoShare(const std::string& text, const std::string& subject, const std::string& image,
                                const std::string& link) {
  NativeShare::Share(text, image, link, subject, "Share using");
  // Reported right after the share call, with no result awaited, so the event counts requests and
  // not completed shares. The subject becomes "item" and the link "data".
  BI::Record data = BI::GetDataObject();
  data->Set("item", subject);
  data->Set("data", link);
  BI::Event("NativeShare", data);
}

void NativeShareButton::Fields(engine::FieldVisitor& v) {
  v("shareText", shareText);
  v("imagePath", imagePath);
  v("url", url);
  v("subjectText", subjectText);
}

ENGINE_REGISTER_TYPE(AchievementsButton, "Zorvo.AchievementsButton");
ENGINE_REGISTER_TYPE(LeaderboardButton, "Zorvo.LeaderboardButton");
ENGINE_REGISTER_TYPE(FacebookLoginButton, "Zorvo.FacebookLoginButton");
ENGINE_REGISTER_TYPE(GooglePlayLoginButton, "Zorvo.GooglePlayLoginButton");
ENGINE_REGISTER_TYPE(FacebookInviteButton, "Zorvo.FacebookInviteButton");
ENGINE_REGISTER_TYPE(FacebookShareButton, "Zorvo.FacebookShareButton");
ENGINE_REGISTER_TYPE(PostScoreButton, "Zorvo.PostScoreButton");
ENGINE_REGISTER_TYPE(NativeShareButton, "Zorvo.NativeShareButton");

}  // namespace Zorvo
