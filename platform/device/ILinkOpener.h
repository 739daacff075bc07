#pragma once

#include <string>

namespace platform {

/// The system's handler of links: a web page in the browser, a "mailto:" link in the
/// mail app.
class ILinkOpener {
 public:
  virtual ~ILinkOpener() = default;
  /// Hands `url` to the system's handler; false (with `error` set) when the system
  /// refused it. Callers pass only links LinkOpener::Open accepted.
  virtual bool Open(const std::string& url, std::string& error) = 0;
};

}  // namespace platform
