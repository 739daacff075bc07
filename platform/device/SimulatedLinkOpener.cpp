#include "platform/device/SimulatedLinkOpener.h"

namespace platform {

bool SimulatedLinkOpener::Open(const std::string& url, std::string& error) {
  opened_.push_back(url);
  if (failure_.empty()) return true;
  error = failure_;
  return false;
}

}  // namespace platform
