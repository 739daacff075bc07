#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/CallRecorder.h"

namespace platform {

/// The device's advertising id and its limit-ad-tracking flag.
struct AdvertisingIdInfo {
  std::string id;
  bool limitAdTracking = false;
};

/// The platform's advertising-id client.
class IAdvertisingIdClient {
 public:
  virtual ~IAdvertisingIdClient() = default;
  /// The id and the flag; throws std::runtime_error when the platform cannot tell.
  virtual AdvertisingIdInfo GetAdvertisingIdInfo() = 0;
};

/// The client of the desktop and of tests: a desktop has no advertising id, so it
/// answers an empty id unless told otherwise; `failure` makes it throw that text.
/// Records "GetAdvertisingIdInfo()" for every call.
class SimulatedAdvertisingIdClient final : public IAdvertisingIdClient, public CallRecorder {
 public:
  AdvertisingIdInfo GetAdvertisingIdInfo() override;
  AdvertisingIdInfo info;
  std::optional<std::string> failure;
};

/// The client in use: a fresh simulation for each new engine world unless another was
/// installed. Main thread only.
class AdvertisingId {
 public:
  /// The client in use; owned by the platform layer, do not keep it past the world.
  static IAdvertisingIdClient& Current();
  static void Install(std::unique_ptr<IAdvertisingIdClient> implementation);
  /// The client in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedAdvertisingIdClient& Simulated();
};

}  // namespace platform
