#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/currency/Currency.h"
#include "core/lifecycle/ComponentSingleton.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"

namespace Zorvo {

/// The push-message facade, kept across scene loads. Incoming: the extras of a received
/// push message (platform::PushMessaging) open a push popup with the whole map as its
/// parameters ("action" "popup"), or the offer wall ("offerwall"), or go to ProcessAction;
/// each action is reported ("Push"), and a repetition of the map handled last is ignored.
/// An offer wall that is not ready is waited for, one wait at a time, until the ads
/// report it ready or failed ("PushOfferwall"). Outgoing: static reports with nothing
/// behind them on this platform. OnExtrasReceived is reset with every new world; its
/// handlers end with their subscriptions.
class RemoteCommunicationManager : public ComponentSingleton<RemoteCommunicationManager> {
 public:
  using Extras = std::map<std::string, std::string>;

  static constexpr const char* BALANCE_EVENT_PREFIX = "Balance";
  static constexpr const char* ACTION_POPUP = "popup";
  static constexpr const char* ACTION_OFFERWALL = "offerwall";
  static constexpr const char* KEY_ACTION = "action";
  static constexpr const char* KEY_ID = "id";
  static constexpr const char* KEY_POPUP = "popup";

  /// Raised after every processed extras map.
  static engine::Event<const Extras&>& OnExtrasReceived();

  void OnCreate() override;

  /// A received push message: processed unless empty or the repetition of the last one.
  void OnMessageReceive(const std::string& messageType, const Extras& data);
  /// The map is not empty and not the one processed last.
  bool ShouldProcessExtras(const Extras& extras) const;
  /// The map equals the one processed last, entry for entry.
  bool IsOldExtras(const Extras& extras) const;
  /// Acts on the map's action, reports it and remembers the map.
  virtual void ProcessExtras(const Extras& extras);
  /// Nothing on this platform.
  void TryProcessExtras() {}
  /// The push service's token: none on this platform.
  std::optional<std::string> GetToken() const { return std::nullopt; }
  /// True while an offer-wall push waits for the offer wall.
  static bool IsWaitingForOfferWall();

  /// Reports to the push service (nothing behind them on this platform).
  static void SendEvent(const std::string& name, int32_t value) { (void)name, (void)value; }
  static void SendEvent(const std::string& name, uint32_t value) { (void)name, (void)value; }
  static void SendEvent(const std::string& name, float value) { (void)name, (void)value; }
  static void SendEvent(const std::string& name, const std::string& value) { (void)name, (void)value; }
  static void SendEvent(const std::string& name, const char* value) { SendEvent(name, std::string(value)); }
  /// Reports a purchase (nothing behind it on this platform).
  static void SendPurchaseEvent(const std::string& itemId, float price, int32_t amount) {
    (void)itemId, (void)price, (void)amount;
  }
  /// Shows a message of the push service (none on this platform).
  static void ShowMessage(const std::string& messageId) { (void)messageId; }
  /// Whether the push service holds that message (never on this platform).
  static bool HasMessage(const std::string& messageId) {
    (void)messageId;
    return false;
  }
  /// Reads the balance of the currency under "Balance" + its name; sends nothing on this platform.
  static void TrackCurrencyBalance(Currency currency);

 protected:
  /// The hook for actions other than the two built in: nothing here.
  virtual void ProcessAction(const std::string& action, const Extras& extras, engine::JsonObject& eventData);

 private:
  static void ShowOfferWall();
  static void ActualShowOfferWall();
  static void OfferWallFailed();

  std::optional<Extras> lastExtras;
  engine::Subscription messages_;
};

}  // namespace Zorvo
