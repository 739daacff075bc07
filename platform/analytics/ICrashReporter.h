#pragma once

#include <string>

namespace platform {

/// The crash-report SDK: custom keys and the player's user id attached to later reports.
class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  /// Sets (or replaces) one custom key of later reports.
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace platform
