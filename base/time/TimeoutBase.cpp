/*
 * Builds the timeout rules on the subclass's stored end time and clock.
 */
#include "base/time/TimeoutBase.h"

namespace Zorvo {

bool TimeoutBase::IsTicking() const {
  const double end = EndTime();
  // Needed because an unset timeout would otherwise tick whenever the clock read below zero.
  if (end <= 0) return false;
  return Now() < end;
}

bool TimeoutBase::IsSet() const { return EndTime() > 0; }

void TimeoutBase::SetTimeout(double endTime) { SetEndTime(endTime); }

void TimeoutBase::SetSecondsToTimeout(double secondsToTimeout) { SetEndTime(Now() + secondsToTimeout); }

void TimeoutBase::ClearTimeout() { SetEndTime(0); }

}  // namespace Zorvo
