#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// The social-network adapter. No social-network SDK is attached in this build: it is
/// never initialised, so app events wait in a class-wide list, in order, for an SDK that
/// would send them once it starts; nobody is logged in.
class FacebookController {
 public:
  using Parameters = std::map<std::string, engine::Json>;
  struct AppEvent {
    std::string eventName;
    std::optional<float> valueToSum;
    Parameters parameters;
    /// Set for a purchase log: the ISO currency code (the price is valueToSum).
    std::optional<std::string> purchaseCurrency;
  };

  /// Logs a social-network app event (kept until the SDK initialises); never fails.
  static void LogEvent(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
                       const Parameters& parameters = {});
  /// Logs a store purchase (price in the player's currency, its ISO code); kept like app events.
  static void LogPurchase(float priceAmount, const std::string& currency, const Parameters& parameters = {});
  /// The app events waiting for the SDK, oldest first.
  static const std::vector<AppEvent>& PendingEvents();

  static bool IsLoggedIn() { return false; }
  /// The signed-in user's id; empty while nobody is signed in.
  static std::string UserId() { return {}; }
  /// Raises OnLoggedIn again when it has handlers (and someone is logged in).
  static void RepostLoggedInEvent();
  static engine::Event<>& OnLoggedIn();
  static engine::Event<>& OnLoggedOut();
};

}  // namespace Zorvo
