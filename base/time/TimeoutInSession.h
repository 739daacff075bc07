#pragma once

#include "base/time/TimeoutBase.h"

namespace Zorvo {

/// A timeout kept in memory, measured in real seconds since the process started.
class TimeoutInSession : public TimeoutBase {
 public:
  TimeoutInSession() = default;
  /// A timeout ending at `endTime` real seconds since start-up.
  explicit TimeoutInSession(double endTime) : endtime(endTime) {}

  double EndTime() const override { return endtime; }
  void SetEndTime(double endTime) override { endtime = endTime; }
  /// Real seconds since start-up.
  double Now() const override;

 private:
  double endtime = 0;
};

}  // namespace Zorvo
