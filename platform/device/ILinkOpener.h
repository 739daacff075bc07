#pragma once

#include <string>

namespace platform {

/// The device's opener of web links (the browser or the store page).
class ILinkOpener {
 public:
  virtual ~ILinkOpener() = default;
  /// Opens an absolute http or https address; false when the address is refused.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace platform
