#include "social/facebook/FacebookController.h"

#include "core/analytics/BI.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {
namespace {
std::vector<FacebookController::AppEvent>& Pending() {
  static engine::PerWorld<std::vector<FacebookController::AppEvent>> pending;
  return *pending;
}

/// Hands the framework's app events and purchases to the social network.
class FacebookAnalyticsSink final : public IAnalyticsSink {
 public:
  void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                   const Parameters& parameters) override {
    FacebookController::LogEvent(eventName, valueToSum, parameters);
  }
  void LogPurchase(float priceAmount, const std::string& currency, const Parameters& parameters) override {
    FacebookController::LogPurchase(priceAmount, currency, parameters);
  }
};
[[maybe_unused]] const bool sinkRegistered = [] {
  // Not reset per world: a sink is installed once per process, from code.
  static FacebookAnalyticsSink sink;
  BI::AddSink(sink);
  return true;
}();
}  // namespace

void FacebookController::LogEvent(const std::string& eventName, std::optional<float> valueToSum,
                                  const Parameters& parameters) {
  Pending().push_back({eventName, valueToSum, parameters, std::nullopt});
}

void FacebookController::LogPurchase(float priceAmount, const std::string& currency, const Parameters& parameters) {
  Pending().push_back({"purchase", priceAmount, parameters, currency});
}

const std::vector<FacebookController::AppEvent>& FacebookController::PendingEvents() { return Pending(); }

void FacebookController::RepostLoggedInEvent() {
  if (IsLoggedIn() && OnLoggedIn().HasHandlers()) OnLoggedIn().Invoke();
}

engine::Event<>& FacebookController::OnLoggedIn() {
  static engine::PerWorldEvent<> event;
  return event;
}

engine::Event<>& FacebookController::OnLoggedOut() {
  static engine::PerWorldEvent<> event;
  return event;
}

}  // namespace Zorvo
