#pragma once

#include <optional>
#include <string>

#include "platform/ads/IAdvertisingIdClient.h"
#include "platform/sdk/CallRecorder.h"

namespace platform {

/// The client of the desktop and of tests: a desktop has no advertising id, so it
/// answers an empty id unless told otherwise; `failure` makes it throw that text.
/// Records "GetAdvertisingIdInfo()" for every call.
class SimulatedAdvertisingIdClient final : public IAdvertisingIdClient, public CallRecorder {
 public:
  AdvertisingIdInfo GetAdvertisingIdInfo() override;
  AdvertisingIdInfo info;
  std::optional<std::string> failure;
};

}  // namespace platform
