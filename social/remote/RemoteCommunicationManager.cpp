#include "social/remote/RemoteCommunicationManager.h"

#include <variant>

#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "core/ui/IUserInterface.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/ads/Ads.h"
#include "monetisation/currency/CurrencyManager.h"
#include "platform/notifications/PushMessaging.h"

namespace Zorvo {
namespace {

/// Hands the framework's tracked values to the push-messaging facade.
class PushMessagingAnalyticsSink final : public IAnalyticsSink {
 public:
  void SendEvent(const std::string& name, const TrackedValue& value) override {
    std::visit([&](const auto& v) { RemoteCommunicationManager::SendEvent(name, v); }, value);
  }
  void SendPurchaseEvent(const std::string& item, double price, int32_t quantity) override {
    RemoteCommunicationManager::SendPurchaseEvent(item, static_cast<float>(price), quantity);
  }
  void TrackCurrencyBalance(int32_t) override { RemoteCommunicationManager::TrackCurrencyBalance(Currency::Coins); }
};
[[maybe_unused]] const bool sinkRegistered = [] {
  // Not reset per world: a sink is installed once per process, from code.
  static PushMessagingAnalyticsSink sink;
  BI::AddSink(sink);
  return true;
}();

engine::PerWorldEvent<const RemoteCommunicationManager::Extras&> extrasReceived;

/// The one pending wait of an offer-wall push for the ads' answer.
struct OfferWallWait {
  engine::Subscription ready;
  engine::Subscription failed;
  bool waiting = false;
};
engine::PerWorld<OfferWallWait> offerWallWait;

void EndOfferWallWait() {
  offerWallWait->ready.Unsubscribe();
  offerWallWait->failed.Unsubscribe();
  offerWallWait->waiting = false;
}

void PostOfferWallResult(bool success) {
  BI::Record record = BI::GetDataObject();
  record->Set("success", success);
  BI::Event("PushOfferwall", record);
}

}  // namespace

engine::Event<const RemoteCommunicationManager::Extras&>& RemoteCommunicationManager::OnExtrasReceived() {
  return extrasReceived;
}

void RemoteCommunicationManager::OnCreate() {
  ComponentSingleton<RemoteCommunicationManager>::OnCreate();
  if (IsDuplicate()) return;
  engine::Ref<RemoteCommunicationManager> self(this);
  messages_ = platform::PushMessaging::Current().OnMessageReceived().Subscribe(
      [self](const std::string& type, const platform::PushExtras& extras) {
        if (self) self->OnMessageReceive(type, extras);
      });
}

void RemoteCommunicationManager::OnMessageReceive(const std::string&, const Extras& data) {
  if (ShouldProcessExtras(data)) ProcessExtras(data);
}

bool RemoteCommunicationManager::ShouldProcessExtras(const Extras& extras) const {
  return !extras.empty() && !IsOldExtras(extras);
}

bool RemoteCommunicationManager::IsOldExtras(const Extras& extras) const { return lastExtras && *lastExtras == extras; }

void RemoteCommunicationManager::ProcessExtras(const Extras& extras) {
  auto value = [&](const char* key) {
    auto it = extras.find(key);
    return it == extras.end() ? std::string() : it->second;
  };
  const std::string action = value(KEY_ACTION);
  if (!action.empty()) {
    BI::Record record = BI::GetDataObject();
    record->Set("action", action);
    record->Set("size", static_cast<int32_t>(extras.size()));
    if (const std::string id = value(KEY_ID); !id.empty()) record->Set("id", ZorvoExtensions::Clamp(id, 50));
    if (action == ACTION_POPUP) {
      if (const std::string popup = value(KEY_POPUP); !popup.empty()) {
        record->Set("menu", popup);
        IUserInterface::EnqueuePushPopup(popup, extras);
      }
    } else if (action == ACTION_OFFERWALL) {
      ShowOfferWall();
    } else {
      ProcessAction(action, extras, *record);
    }
    BI::Event("Push", record);
  }
  lastExtras = extras;
  if (OnExtrasReceived().HasHandlers()) OnExtrasReceived().Invoke(extras);
}

void RemoteCommunicationManager::ProcessAction(const std::string&, const Extras&, engine::JsonObject&) {}

bool RemoteCommunicationManager::IsWaitingForOfferWall() { return offerWallWait->waiting; }

void RemoteCommunicationManager::ShowOfferWall() {
  if (Ads::CanShowOfferWall()) {
    ActualShowOfferWall();
    return;
  }
  // One wait at a time: a second push while one waits would show the wall twice.
  if (offerWallWait->waiting) return;
  offerWallWait->waiting = true;
  offerWallWait->ready = Ads::OnOfferWallInitSuccessEvent().Subscribe([] { ActualShowOfferWall(); });
  offerWallWait->failed = Ads::OnOfferWallInitFailedEvent().Subscribe([] { OfferWallFailed(); });
}

void RemoteCommunicationManager::ActualShowOfferWall() {
  if (!Ads::CanShowOfferWall()) {
    OfferWallFailed();
    return;
  }
  EndOfferWallWait();
  PostOfferWallResult(true);
  Ads::ShowOfferWall("");
}

void RemoteCommunicationManager::OfferWallFailed() {
  EndOfferWallWait();
  PostOfferWallResult(false);
}

void RemoteCommunicationManager::TrackCurrencyBalance(Currency currency) {
  const std::string name = std::string(BALANCE_EVENT_PREFIX) + std::string(engine::EnumName(currency));
  const int balance = CurrencyManager::GetBalance(currency);
  (void)name, (void)balance;
}

ENGINE_REGISTER_TYPE(RemoteCommunicationManager, "Zorvo.RemoteCommunicationManager");

}  // namespace Zorvo
