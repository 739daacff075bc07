#pragma once

#include <string>

#include "engine/core/Event.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// Show conditions of the draw pass over the social network's log-in and permissions and
/// over the game backend (which is never logged in here). Those that redraw on a change
/// of log-in keep one subscription per handler, replaced at each question and ended
/// when they are destroyed.

/// Shown while the log-in state equals showIfLoggedIn.
class FacebookLoginUI : public DrawableBase {
 public:
  bool showIfLoggedIn = false;

  bool ShouldDraw() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription loggedIn_;
  engine::Subscription loggedOut_;
};

/// Redraws its subtree on every log-in and log-out.
class RecheckAfterFacebookLoginUI : public DrawableBase {
 public:
  /// Initially enabled and alive.
  bool ShouldDraw() override;
  void OnDestroy() override;

 private:
  engine::Subscription loggedIn_;
  engine::Subscription loggedOut_;
};

/// Shown while a log-in reward is still to be given.
class FacebookLoginRewardUI : public DrawableBase {
 public:
  bool ShouldDraw() override;
};

/// Shown while logged in and holding the permission equals showIfHasPermission.
class ShowIfHasFacebookPermissionUI : public DrawableBase {
 public:
  bool showIfHasPermission = true;
  std::string permission = "publish_actions";

  /// The base step, then redraws on every permission answer.
  void OnCreate() override;
  void OnDestroy() override;
  bool ShouldDraw() override;
  /// Either answer: redraw.
  void OnGotPermissions(bool granted);
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription gotPermissions_;
};

/// Shown while showIfLoggedIn is false: the game backend is never logged in here.
class PlayFabLoginUI : public DrawableBase {
 public:
  static constexpr float TIME_BETWEEN_LOGIN_ATTEMPTS = 120;
  static constexpr float TIME_TO_FIRST_LOGIN_ATTEMPT = 20;

  bool showIfLoggedIn = false;

  bool ShouldDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// The plain drawable; its fields are read by nothing here.
class PlayFabDataUpdaterUI : public DrawableBase {
 public:
  bool hideWhenDataUpdated = false;
  bool force = true;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
