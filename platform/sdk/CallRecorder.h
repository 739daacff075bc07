#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The ordered record of the calls a simulated SDK received, for tests to read
/// ("SetUserId(u1)", "ShowRewardedVideo(Coins)"). Keys handed to an SDK are never
/// written into the record.
class CallRecorder {
 public:
  /// Every call so far, oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  /// How many recorded calls begin with `prefix`.
  std::size_t CountCalls(std::string_view prefix) const;

 protected:
  void Record(std::string call) { calls_.push_back(std::move(call)); }

 private:
  std::vector<std::string> calls_;
};

}  // namespace platform
