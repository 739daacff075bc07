#pragma once

#include <cstdint>
#include <string>

#include "core/lifecycle/ComponentSingleton.h"

namespace Zorvo {

/// The push-message facade. No remote-messaging service is attached in this build, so
/// the outgoing reports have empty bodies.
class RemoteCommunicationManager : public ComponentSingleton<RemoteCommunicationManager> {
 public:
  void SendEvent(const std::string&, const std::string&) {}
  void SendEvent(const std::string&, int32_t) {}
  void SendEvent(const std::string&, uint32_t) {}
  void SendEvent(const std::string&, float) {}
  void SendPurchaseEvent(const std::string&, double, int32_t) {}
  void TrackCurrencyBalance(int32_t) {}
};

}  // namespace Zorvo
