#pragma once

#include <string>
#include <vector>

#include "platform/device/ILinkOpener.h"

namespace platform {

/// The opener of headless runs and tests: opens nothing and records every link handed to
/// it, in order; a test may make the next opens fail.
class SimulatedLinkOpener final : public ILinkOpener {
 public:
  /// Records the link; fails with the scripted error when one is set.
  bool Open(const std::string& url, std::string& error) override;
  /// The links handed over, oldest first (failed ones included).
  const std::vector<std::string>& opened() const { return opened_; }
  void Clear() { opened_.clear(); }
  /// Makes the following opens fail with `error` (empty: succeed again).
  void FailWith(std::string error) { failure_ = std::move(error); }

 private:
  std::vector<std::string> opened_;
  std::string failure_;
};

}  // namespace platform
