#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/json/Json.h"

namespace Zorvo {

/// A further analytics destination beside the game's own event stream: the social
/// network's app events and the push-messaging service's tracked values. Adapters of
/// higher layers register one with BI::AddSink when the program starts; every call goes
/// to each registered sink in registration order. A sink does nothing it does not
/// override, and must not throw.
class IAnalyticsSink {
 public:
  using Parameters = std::map<std::string, engine::Json>;
  /// A tracked value as the push-messaging service takes it.
  using TrackedValue = std::variant<std::string, int32_t, uint32_t, float>;

  virtual ~IAnalyticsSink() = default;
  /// A social-network app event (a sum to add up and its parameters, both optional).
  virtual void LogAppEvent(const std::string& /*eventName*/, std::optional<float> /*valueToSum*/,
                           const Parameters& /*parameters*/) {}
  /// A store purchase for the social network (price in the player's currency, its ISO code).
  virtual void LogPurchase(float /*priceAmount*/, const std::string& /*currency*/, const Parameters& /*parameters*/) {}
  /// A named value for the push-messaging service.
  virtual void SendEvent(const std::string& /*name*/, const TrackedValue& /*value*/) {}
  /// A purchase for the push-messaging service.
  virtual void SendPurchaseEvent(const std::string& /*item*/, double /*price*/, int32_t /*quantity*/) {}
  /// The player's coin balance for the push-messaging service.
  virtual void TrackCurrencyBalance(int32_t /*balance*/) {}
};

}  // namespace Zorvo
