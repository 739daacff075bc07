/*
 * Simulates SDK C by storing the build arguments and turning the options into a short text for the
 * call record.
 */
#include "platform/analytics/SimulatedAnalyticsSdkC.h"

#include <string>

namespace platform {

void SimulatedAnalyticsSdkC::Build(const AnalyticsSdkCOptions& options, const std::string& apiKey) {
  built_ = true;
  options_ = options;
  apiKey_ = apiKey;
  // Default options give "Build(warning)", since the level is written even with logging off.
  std::string flags;
  if (options.crashReporting) flags += "crash,";
  if (options.logging) flags += "log,";
  flags += options.logLevel;
  if (options.messaging) flags += ",messaging";
  Record("Build(" + flags + ")");
}

void SimulatedAnalyticsSdkC::LogEvent(const std::string& name) {
  Record("LogEvent(" + name + ")");
  // An event before Build shows in the record but not in events().
  if (built_) events_.push_back(name);
}

}  // namespace platform
