#pragma once

#include <string>
#include <vector>

#include "platform/device/ILinkOpener.h"

namespace platform {

/// The opener of the desktop and of tests: opens nothing; every web address it is given
/// is recorded in order, and every other one is refused.
class SimulatedLinkOpener final : public ILinkOpener {
 public:
  bool Open(const std::string& url) override;
  /// The addresses opened, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace platform
