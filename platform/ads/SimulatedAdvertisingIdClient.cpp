/*
 * Answers an advertising id request with scripted data, recording the call before any scripted
 * failure is thrown.
 */
#include "platform/ads/SimulatedAdvertisingIdClient.h"

#include <stdexcept>

namespace platform {

AdvertisingIdInfo SimulatedAdvertisingIdClient::GetAdvertisingIdInfo() {
  Record("GetAdvertisingIdInfo()");
  if (failure) throw std::runtime_error(*failure);
  return info;
}

}  // namespace platform
