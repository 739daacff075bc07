#pragma once

#include <string>

namespace platform {

/// Analytics SDK A: named events and the player's user id.
class IAnalyticsSdkA {
 public:
  virtual ~IAnalyticsSdkA() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace platform
