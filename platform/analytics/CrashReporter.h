#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sdk/CallRecorder.h"

namespace platform {

/// The crash-report SDK: custom keys and the player's user id attached to later reports.
class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  /// Sets (or replaces) one custom key of later reports.
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
};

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

/// The crash reporter in use: a SimulatedCrashReporter unless another was installed;
/// each new engine world starts with a fresh simulated one. Main thread only.
class CrashReporter {
 public:
  /// The reporter in use; owned by the platform layer, do not keep it past the world.
  static ICrashReporter& Current();
  static void Install(std::unique_ptr<ICrashReporter> implementation);
  /// The reporter in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedCrashReporter& Simulated();
};

}  // namespace platform
