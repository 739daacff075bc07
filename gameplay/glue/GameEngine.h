#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/config/ConfigurableParam.h"
#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "gameplay/startup/Engine.h"

namespace Zorvo {

class FacebookUserDetails;

/// The game's start-up component: once the game is loaded it runs the framework's start,
/// wires the sign-in events of the social network and the game services, starts the
/// music, schedules the cross-promotion notification, loads the cloud save and reports
/// the social network's user details, invites and shares. It posts the best stage to the
/// leaderboards. Every handler it adds ends when it is destroyed.
class GameEngine : public Engine {
 public:
  /// The one game engine, set when created.
  static engine::PerWorldRef<GameEngine> instance;
  /// Seconds ahead of the cross-promotion notification: 13 days, 23 hours and 12 minutes.
  static constexpr int CROSS_PROMO_NOTIFICATION_SECONDS = 1206720;
  /// The best stage above which nothing is posted at game over.
  static constexpr uint32_t MAX_POSTED_SCORE = 9999;

  std::string playerFirstName;
  std::string playerLastName;
  /// The game's answer for the string parameter SpecialEvent: its fixed value is what the
  /// game's configuration gives a SpecialEvent parameter found neither fixed nor remotely.
  ConfigurableString specialEvent;

  /// Posts the best stage to the game centre's and the game services' default
  /// leaderboards when it is at most MAX_POSTED_SCORE.
  void PostScore();
  /// The best stage (GameState.MaxStage).
  static uint32_t GetGameCentersScore();

  /// The social network signed in: stores it, rewards the first sign-in, listens to
  /// invites, shares and details, and fetches the player's details.
  void OnFacebookLoggedIn();
  void OnFacebookLoggedOut();
  /// The game centre signed in: stored, and the best stage posted there (whatever its size).
  void OnGameCenterLoggedIn();
  /// The game services signed in: stored, the game centre's banners off, and the best
  /// stage posted there (whatever its size).
  void OnGooglePlayLoggedIn();
  void OnGooglePlayLoggedOut();
  /// The user-details answer (reported as "FBuser", or as the error "FBUser").
  void OnDetailsResponse(const std::string& id, const FacebookUserDetails* details);
  void OnInviteCompleted(const std::string& requestId, const std::vector<std::string>& invitedUsers);
  void OnShareCompleted(const std::string& postId);

  /// Becomes the instance (and Engine::instance).
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine StartWhenLoaded(engine::Ref<GameEngine> self);

  engine::Subscription facebookIn_, facebookOut_, gameCenterIn_, googlePlayIn_, googlePlayOut_, invites_, shares_,
      details_;
};

}  // namespace Zorvo
