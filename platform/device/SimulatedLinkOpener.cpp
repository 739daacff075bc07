/*
 * Answers by LinkOpener's web-address check alone; a refused address leaves no record.
 */
#include "platform/device/SimulatedLinkOpener.h"

#include "platform/device/LinkOpener.h"

namespace platform {

bool SimulatedLinkOpener::Open(const std::string& url) {
  if (!LinkOpener::IsWebAddress(url)) return false;
  opened_.push_back(url);
  return true;
}

}  // namespace platform
