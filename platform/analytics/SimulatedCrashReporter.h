#pragma once

#include <map>
#include <string>

#include "platform/analytics/ICrashReporter.h"
#include "platform/sdk/CallRecorder.h"

namespace platform {

/// The crash reporter of the desktop and of tests: it keeps what it was given and
/// records every call in order ("SetCustomKey(name=value)", "SetUserId(u1)").
class SimulatedCrashReporter final : public ICrashReporter, public CallRecorder {
 public:
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void SetUserId(const std::string& userId) override;
  const std::map<std::string, std::string>& customKeys() const { return customKeys_; }
  const std::string& userId() const { return userId_; }

 private:
  std::map<std::string, std::string> customKeys_;
  std::string userId_;
};

}  // namespace platform
