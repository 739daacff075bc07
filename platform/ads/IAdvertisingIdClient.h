#pragma once

#include <string>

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

}  // namespace platform
