#pragma once

#include <optional>
#include <string>

#include "core/models/ITextModel.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/draw/DrawableBase.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// The buttons of the menus that reach the game services and the social network. Each
/// wires itself to the engine button on its own object; those that are elements of the
/// draw pass ask it to look at them again when the adapters' state changes. Every
/// subscription to an adapter's event ends when its element is disabled or destroyed,
/// and an element acts only while it is alive.

/// A button of the game-services screens: signs the player in first when asked to.
class SocialLoginButton : public ZorvoUIBehaviour {
 public:
  /// Sign in before the action when the player is not signed in.
  bool loginIfNeeded = true;

  /// Drops loginIfNeeded without game services, then wires the click.
  void OnStart() override;
  void OnDestroy() override;
  /// Runs the action, signing in first when needed.
  void OnClick();
  /// The screen the button opens.
  virtual void SocialAction() = 0;
  /// The sign-in event's handler: unsubscribes, then runs the action while alive.
  void SocialActionOnLoggedIn();

  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// False when the parent exists, is alive and is inactive in the hierarchy; else true.
  bool DrawWhenParentShown();
  /// Deactivates the element's object while it is alive.
  void HideElement();

  engine::Ref<engine::Button> button;
  engine::Subscription clickListener_;
  engine::Subscription loggedIn_;
};

/// A game-services button that is an element of the draw pass: drawn while its parent
/// shows, hidden by deactivating its object.
class DrawnSocialLoginButton : public SocialLoginButton, public IDrawable {
 public:
  bool OnDraw() override { return DrawWhenParentShown(); }
  void AfterDrawnChildren() override {}
  void Hide() { HideElement(); }
};

/// Opens the achievements screen. The draw pass never shows it.
class AchievementsButton : public DrawnSocialLoginButton {
 public:
  std::string googleIcon;
  /// Read by nothing here.
  std::string appleIcon;
  engine::Ref<engine::Image> icon;

  /// Shows googleIcon on `icon`.
  void OnCreate() override;
  /// The SDK's achievements screen when signed in, else the generic one.
  void SocialAction() override;
  /// Always false.
  bool ShouldDraw() override { return false; }

  void Fields(engine::FieldVisitor& v) override;
};

/// Opens the game services' leaderboard (the best stage's by default).
class LeaderboardButton : public DrawnSocialLoginButton {
 public:
  /// Unset without game services.
  std::optional<std::string> googleLeaderboardId;

  LeaderboardButton();
  /// The base start step, then drops the leaderboard id without game services.
  void OnStart() override;
  /// The SDK's screen of the leaderboard when signed in with an id, else the generic one.
  void SocialAction() override;
  /// Always true.
  bool ShouldDraw() override { return true; }

  void Fields(engine::FieldVisitor& v) override;
};

/// A toggle that logs in or out, showing the log-in or log-out sprite.
class LoginToggleButton : public DrawableBase {
 public:
  /// The sprite while logged in.
  std::string logoutImage;
  /// Hidden while logged in.
  bool hideWhenLoggedIn = false;
  /// The sprite while logged out: the image's own sprite at creation.
  std::string loginImage;

  /// Takes loginImage from the image when logoutImage is set.
  void OnCreate() override;
  /// Initially enabled, alive and (with hideWhenLoggedIn) logged out.
  bool ShouldDraw() override;
  /// Sets the sprite when drawn.
  bool OnDraw() override;
  /// Wires the click.
  void OnStart() override;
  void OnDestroy() override;
  /// Logs out when logged in, else logs in.
  void OnClick();
  /// Shows the sprite of the log-in state (while alive).
  void SetButtonImage();
  /// Deactivates the element's object while it is alive.
  void Disable();

  virtual bool IsLoggedIn() = 0;
  virtual void Login() = 0;
  virtual void Logout() = 0;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  engine::Ref<engine::Button> button;
  engine::Subscription clickListener_;
  engine::Subscription loggedIn_;
  engine::Subscription loggedOut_;
};

/// The social network's log-in toggle.
class FacebookLoginButton : public LoginToggleButton {
 public:
  /// Shown only while set.
  bool hideIfForceFacebook = true;
  /// A log-out click waits for the SDK's confirmation.
  bool waitForLogout = false;

  bool ShouldDraw() override;
  /// The base start step, the subscriptions of hideWhenLoggedIn, then a redraw request.
  void OnStart() override;
  /// Shows the log-in sprite on the first frame the SDK confirms a log-out.
  void OnUpdate() override;
  bool IsLoggedIn() override;
  void Login() override;
  void Logout() override;

  void Fields(engine::FieldVisitor& v) override;
};

/// The game services' sign-in toggle.
class GooglePlayLoginButton : public LoginToggleButton {
 public:
  /// Shown only while set.
  bool showIfGooglePlay = true;

  bool ShouldDraw() override;
  /// The subscriptions of hideWhenLoggedIn, then the base start step.
  void OnStart() override;
  /// Keeps the sprite in step with the sign-in.
  void OnUpdate() override;
  bool IsLoggedIn() override;
  void Login() override;
  void Logout() override;

  void Fields(engine::FieldVisitor& v) override;
};

/// A social-network action shown while logged in; it hides on a log-out.
class FacebookSocialButton : public DrawableBase {
 public:
  /// Initially enabled, alive and logged in.
  bool ShouldDraw() override;
  /// Subscribes Hide to the log-out and wires the click.
  void OnStart() override;
  void OnDestroy() override;
  virtual void OnClick() = 0;

 protected:
  engine::Ref<engine::Button> button;
  engine::Subscription clickListener_;
  engine::Subscription loggedOut_;
};

/// Invites friends to the game.
class FacebookInviteButton : public FacebookSocialButton {
 public:
  std::string message = "Come play with me!";
  std::string title = "Invite Friends";
  /// Invite friends who play instead of those who do not.
  bool inviteAppUsers = false;

  /// Sends the invite without recipients and with empty data.
  void OnClick() override;

  void Fields(engine::FieldVisitor& v) override;
};

/// Shares a link on the social network, logging in first when needed.
class FacebookShareButton : public DrawableBase {
 public:
  std::string link;
  std::string title;
  std::string postBody;
  std::string pictureURL;
  /// Hide the button once a share completed.
  bool hideAfterShare = false;

  /// The base step, then wires the click.
  void OnCreate() override;
  void OnDestroy() override;
  /// Listens for the share's completion, then shares.
  void OnClick();
  /// The completion: unsubscribes, hides when asked.
  void OnShareCompleted(const std::string& postId);

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Button> button;
  engine::Subscription clickListener_;
  engine::Subscription shareCompleted_;
};

/// Asks for the publish permission; shown while logged in without it.
class PostScoreButton : public DrawableBase {
 public:
  /// Wires the click.
  void OnStart() override;
  /// Initially enabled, alive, logged in and without "publish_actions".
  bool ShouldDraw() override;
  /// Listens to the log-out when drawn.
  bool OnDraw() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Asks for the publish permission.
  void PostScore();
  /// Either answer: redraw.
  void OnGotPermissions(bool granted);

 private:
  engine::Ref<engine::Button> button;
  engine::Subscription clickListener_;
  engine::Subscription loggedIn_;
  engine::Subscription loggedOut_;
  engine::Subscription gotPermissions_;
};

/// Shares a text through the device's share sheet, reporting "NativeShare".
class NativeShareButton : public DrawableBase {
 public:
  engine::Ref<ITextModel> shareText;
  /// A local image to share; empty for none.
  std::string imagePath;
  std::string url;
  /// The subject's text; optional.
  engine::Ref<ITextModel> subjectText;

  /// The base step, then wires the click.
  void OnCreate() override;
  void OnDestroy() override;
  /// Shares the text (emoji escapes replaced) and the subject.
  void OnClick();
  /// Shares with the button's image and link.
  virtual void PrepareShare(const std::string& text, const std::string& subject);
  /// Opens the share sheet and reports "NativeShare".
  void DoShare(const std::string& text, const std::string& subject, const std::string& imagePath,
               const std::string& url);

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Button> button;
  engine::Subscription clickListener_;
};

}  // namespace Zorvo
