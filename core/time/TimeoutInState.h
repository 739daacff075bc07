#pragma once

#include <string>

#include "base/time/TimeoutBase.h"

namespace Zorvo {

/// A timeout kept in the persisted game state under a text id (GameState::Timeouts), so
/// it survives restarts, measured on the server-corrected clock (RealUtcTime::RealTime,
/// unix seconds), so moving the device clock cannot shorten it. A change is in the state
/// at once and reaches the save file with the next save.
class TimeoutInState : public TimeoutBase {
 public:
  /// Adds an entry with the id and end time 0 when the table has none.
  explicit TimeoutInState(std::string timeoutID);

  /// The entry's end time, or 0 when the table has no entry for the id.
  double EndTime() const override;
  /// Writes the entry's end time; re-creates the entry when the table lost it (a state
  /// loaded or made since this timeout was).
  void SetEndTime(double endTime) override;
  /// The server-corrected unix time.
  double Now() const override;

  const std::string& Id() const { return id; }

 private:
  std::string id;
};

}  // namespace Zorvo
