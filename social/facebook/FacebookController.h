#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/AssetSingleton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "platform/social/ISocialNetworkSdk.h"

namespace Zorvo {

/// The one adapter between the game and the social-network SDK: initialises the SDK in
/// the first start-up pass, activates the app, logs app events (kept in order until the
/// SDK is ready), logs the player in with the asset's read permissions, asks for further
/// permissions, logs out, and stops the game's clock while the SDK's screens cover it.
/// Reached as Instance() once the first start-up pass has run; put its asset in the
/// life-cycle controller's list.
///
/// It keeps no log-in state of its own: the SDK's token is the truth. The static events
/// live for the world: a subscriber keeps its Subscription and leaves with it (an ended
/// subscription is never called). Main thread only.
class FacebookController : public AssetSingleton<FacebookController> {
 public:
  using Parameters = std::map<std::string, engine::Json>;
  using PermissionsCompletion = std::function<void(bool granted)>;
  /// An app log waiting for the SDK.
  struct AppEvent {
    std::string eventName;
    std::optional<float> valueToSum;
    Parameters parameters;
    /// Set for a purchase log: the ISO currency code (the price is valueToSum).
    std::optional<std::string> purchaseCurrency;
  };

  /// The read permissions asked for at log-in (asset data).
  std::vector<std::string> permissions;

  /// Initialises the SDK (the asset becomes Instance first).
  void OnGameAwake() override;
  /// The SDK's initialisation answer: activates the app, flushes the waiting app
  /// events and announces a log-in the SDK already holds.
  void OnInitComplete();

  /// Logs an app event now, or after the SDK's initialisation; never fails.
  static void LogEvent(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
                       const Parameters& parameters = {});
  /// Logs a store purchase (price in the player's currency, its ISO code); kept like app events.
  static void LogPurchase(float priceAmount, const std::string& currency, const Parameters& parameters = {});
  /// The app logs waiting for the SDK, oldest first (none once it was initialised).
  static const std::vector<AppEvent>& PendingEvents();

  /// The SDK's current token, unset when there is none.
  static std::optional<platform::SocialAccessToken> CurrentAccessToken();
  /// The token's user id; empty while there is no token (or its id is empty).
  static std::string UserId();
  /// Whether the SDK reports a logged-in user.
  static bool IsLoggedIn();
  /// True for an unset permission; false without a token; else whether the token holds it.
  static bool CheckPermission(const std::optional<std::string>& permission);

  /// Logs in with `permissions` as read permissions; LoginCallback is the answer.
  void Login();
  /// The log-in answer: reports a failure with the message popup; announces a log-in.
  void LoginCallback(const platform::SocialLoginResult& result);
  /// Logs out; OnLoggedOut follows once the SDK confirms (only when it has subscribers).
  void Logout();
  /// Asks for up to three further permissions, skipping unset ones and those already
  /// held; the completion (may be empty) gets whether all asked are now held.
  static void RequestPermissions(const std::optional<std::string>& permission, PermissionsCompletion completion,
                                 const std::optional<std::string>& permission2 = std::nullopt,
                                 const std::optional<std::string>& permission3 = std::nullopt);
  /// The answer to RequestPermissions for the permissions asked.
  static void RequestPermissionsCallback(const platform::SocialLoginResult& result,
                                         const PermissionsCompletion& completion,
                                         const std::vector<std::string>& asked);
  /// Raises OnLoggedIn when it has subscribers.
  static void RepostLoggedInEvent();
  /// The SDK's screens cover the game (false) or went away (true): time scale 0, or exactly 1.
  static void OnHideGame(bool isGameShown);

  static engine::Event<>& OnLoggedIn();
  static engine::Event<>& OnLoggedOut();

  void Fields(engine::FieldVisitor& v) override;
};

/// Repeats the log-in announcement as soon as the SDK reports a logged-in player, then
/// hides its own object. Its OnLoggedIn subscription ends when it is disabled.
class FacebookLoginPoller : public engine::Component {
 public:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  /// Deactivates the component's object while the component is alive.
  void Hide();

 private:
  engine::Subscription loggedIn_;
};

}  // namespace Zorvo
