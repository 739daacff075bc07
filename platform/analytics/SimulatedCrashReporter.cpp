/*
 * Keeps the crash reporter's keys and user id in memory and records each setter call.
 */
#include "platform/analytics/SimulatedCrashReporter.h"

namespace platform {

void SimulatedCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  // A repeated key overwrites its value, while both calls stay recorded.
  customKeys_[key] = value;
  Record("SetCustomKey(" + key + "=" + value + ")");
}

void SimulatedCrashReporter::SetUserId(const std::string& userId) {
  userId_ = userId;
  Record("SetUserId(" + userId + ")");
}

}  // namespace platform
