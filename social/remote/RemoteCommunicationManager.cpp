#include "social/remote/RemoteCommunicationManager.h"

#include <variant>

#include "core/analytics/BI.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {
namespace {

/// Hands the framework's tracked values to the push-messaging facade of the scene, when
/// there is one.
class PushMessagingAnalyticsSink final : public IAnalyticsSink {
 public:
  void SendEvent(const std::string& name, const TrackedValue& value) override {
    if (auto manager = RemoteCommunicationManager::Instance())
      std::visit([&](const auto& v) { manager->SendEvent(name, v); }, value);
  }
  void SendPurchaseEvent(const std::string& item, double price, int32_t quantity) override {
    if (auto manager = RemoteCommunicationManager::Instance()) manager->SendPurchaseEvent(item, price, quantity);
  }
  void TrackCurrencyBalance(int32_t balance) override {
    if (auto manager = RemoteCommunicationManager::Instance()) manager->TrackCurrencyBalance(balance);
  }
};
[[maybe_unused]] const bool sinkRegistered = [] {
  // Not reset per world: a sink is installed once per process, from code.
  static PushMessagingAnalyticsSink sink;
  BI::AddSink(sink);
  return true;
}();

}  // namespace

ENGINE_REGISTER_TYPE(RemoteCommunicationManager, "Zorvo.RemoteCommunicationManager");

}  // namespace Zorvo
