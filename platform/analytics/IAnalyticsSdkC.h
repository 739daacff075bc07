#pragma once

#include <string>

namespace platform {

/// How analytics SDK C is built.
struct AnalyticsSdkCOptions {
  bool crashReporting = false;
  bool logging = false;
  /// "verbose", "debug", "info", "warning" or "error".
  std::string logLevel = "warning";
  bool messaging = false;
};

/// Analytics SDK C: built once with options and an API key; named events and a user id.
class IAnalyticsSdkC {
 public:
  virtual ~IAnalyticsSdkC() = default;
  /// Builds the SDK; events logged before are dropped by it.
  virtual void Build(const AnalyticsSdkCOptions& options, const std::string& apiKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace platform
