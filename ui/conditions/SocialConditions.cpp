/*
 * Shows or hides elements by Facebook log-in state, a held permission or a pending log-in reward.
 * The log-in conditions renew their subscriptions each time ShouldDraw is asked, while the
 * permission condition subscribes once in OnCreate. Every handler leads to CheckShouldDrawAgain,
 * which runs the draw pass on the element and so asks ShouldDraw again. The subscriptions are held
 * in members and ended in OnDestroy.
 */
#include "ui/conditions/SocialConditions.h"

#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "social/facebook/FacebookController.h"
#include "social/facebook/FacebookLeaderboard.h"

namespace Zorvo {
namespace {

// The handler holds an engine reference, not a raw pointer, and tests it before use. The caller
// must store the returned subscription to be able to end it.
engine::Subscription Redraw(engine::Event<>& event, DrawableBase& element) {
  engine::Ref<DrawableBase> self(&element);
  return event.Subscribe([self] {
    if (self) self->CheckShouldDrawAgain();
  });
}

/// Redraws the element on every log-in and log-out (replacing the earlier subscriptions).
void RecheckOnLogins(DrawableBase& element, engine::Subscription& loggedIn, engine::Subscription& loggedOut) {
  loggedIn = Redraw(FacebookController::OnLoggedIn(), element);
  loggedOut = Redraw(FacebookController::OnLoggedOut(), element);
}

// The same test as DrawableBase::ShouldDraw, in a form the conditions here share.
bool Shown(DrawableBase& element) { return element.IsInitiallyEnabled() && Utilities::IsAlive(element); }

}  // namespace

bool FacebookLoginUI::ShouldDraw() {
  // Done before the test, so an element that answers false still hears the log-in or log-out that
  // could change its answer.
  RecheckOnLogins(*this, loggedIn_, loggedOut_);
  return Shown(*this) && FacebookController::IsLoggedIn() == showIfLoggedIn;
}

void FacebookLoginUI::OnDestroy() {
  loggedIn_.Unsubscribe();
  loggedOut_.Unsubscribe();
}

void FacebookLoginUI::Fields(engine::FieldVisitor& v) { v("showIfLoggedIn", showIfLoggedIn); }

// The answer does not depend on the log-in state; the question serves to renew the subscriptions.
bool RecheckAfterFacebookLoginUI::ShouldDraw() {
  RecheckOnLogins(*this, loggedIn_, loggedOut_);
  return Shown(*this);
}

void RecheckAfterFacebookLoginUI::OnDestroy() {
  loggedIn_.Unsubscribe();
  loggedOut_.Unsubscribe();
}

// Subscribes to nothing, so a change of the reward flag shows at the next draw pass that asks.
bool FacebookLoginRewardUI::ShouldDraw() { return Shown(*this) && GameState::Instance().GiveRewardToFacebookLogin; }

void ShowIfHasFacebookPermissionUI::OnCreate() {
  // The base step marks the element initially enabled, without which Shown could stay false.
  DrawableBase::OnCreate();
  engine::Ref<ShowIfHasFacebookPermissionUI> self(this);
  gotPermissions_ = FacebookLeaderboard::OnGotPermissions().Subscribe([self](bool granted) {
    if (self) self->OnGotPermissions(granted);
  });
}

void ShowIfHasFacebookPermissionUI::OnDestroy() { gotPermissions_.Unsubscribe(); }

bool ShowIfHasFacebookPermissionUI::ShouldDraw() {
  // Logged out hides the element whatever showIfHasPermission says; the negated form means logged
  // in without the permission.
  if (!Shown(*this) || !FacebookController::IsLoggedIn()) return false;
  return FacebookController::CheckPermission(permission) == showIfHasPermission;
}

// Ignores the granted flag, because ShouldDraw checks the named permission itself.
void ShowIfHasFacebookPermissionUI::OnGotPermissions(bool) { CheckShouldDrawAgain(); }

void ShowIfHasFacebookPermissionUI::Fields(engine::FieldVisitor& v) {
  v("showIfHasPermission", showIfHasPermission);
  v("permission", permission);
}

// No log-in state is queried; the field alone decides once the element passes Shown.
bool PlayFabLoginUI::ShouldDraw() { return Shown(*this) && !showIfLoggedIn; }

void PlayFabLoginUI::Fields(engine::FieldVisitor& v) { v("showIfLoggedIn", showIfLoggedIn); }

void PlayFabDataUpdaterUI::Fields(engine::FieldVisitor& v) {
  v("hideWhenDataUpdated", hideWhenDataUpdated);
  v("force", force);
}

ENGINE_REGISTER_TYPE(FacebookLoginUI, "Zorvo.FacebookLoginUI");
ENGINE_REGISTER_TYPE(RecheckAfterFacebookLoginUI, "Zorvo.RecheckAfterFacebookLoginUI");
ENGINE_REGISTER_TYPE(FacebookLoginRewardUI, "Zorvo.FacebookLoginRewardUI");
ENGINE_REGISTER_TYPE(ShowIfHasFacebookPermissionUI, "Zorvo.ShowIfHasFacebookPermissionUI");
ENGINE_REGISTER_TYPE(PlayFabLoginUI, "Zorvo.PlayFabLoginUI");
ENGINE_REGISTER_TYPE(PlayFabDataUpdaterUI, "Zorvo.PlayFabDataUpdaterUI");

}  // namespace Zorvo
