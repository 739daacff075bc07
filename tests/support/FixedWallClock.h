#pragma once

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "base/time/TimeUtils.h"

namespace testing_support {

/// A wall clock and time zone that tests set by hand: UTC now to the millisecond, and
/// the local offset, fixed or changing at given UTC moments (a clock change).
class FixedWallClock final : public Zorvo::WallClockSource {
 public:
  explicit FixedWallClock(Zorvo::UtcDateTime now, std::chrono::seconds offset = std::chrono::seconds(0))
      : now_(now), offset_(offset) {}

  Zorvo::UtcDateTime UtcNow() const override { return now_; }
  std::chrono::seconds UtcOffsetAt(std::chrono::sys_seconds utc) const override {
    std::chrono::seconds offset = offset_;
    for (const auto& [from, value] : changes_)
      if (utc >= from) offset = value;
    return offset;
  }

  void Set(Zorvo::UtcDateTime now) { now_ = now; }
  void Advance(std::chrono::milliseconds by) { now_ += by; }
  /// From `utc` on (changes given in time order), the local offset is `offset`.
  void ChangeOffsetAt(std::chrono::sys_seconds utc, std::chrono::seconds offset) { changes_.emplace_back(utc, offset); }

 private:
  Zorvo::UtcDateTime now_;
  std::chrono::seconds offset_;
  std::vector<std::pair<std::chrono::sys_seconds, std::chrono::seconds>> changes_;
};

/// Makes a FixedWallClock the wall-clock source of TimeUtils for its own lifetime. Make
/// it after the test's world: a new world goes back to the system's source.
class ScopedWallClock {
 public:
  explicit ScopedWallClock(Zorvo::UtcDateTime now, std::chrono::seconds offset = std::chrono::seconds(0))
      : clock_(std::make_shared<FixedWallClock>(now, offset)) {
    Zorvo::TimeUtils::SetSource(clock_);
  }
  ~ScopedWallClock() { Zorvo::TimeUtils::SetSource(nullptr); }
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;

  FixedWallClock& operator*() const { return *clock_; }
  FixedWallClock* operator->() const { return clock_.get(); }
  /// The clock's now in whole unix seconds.
  double UnixNow() const { return Zorvo::TimeUtils::ConvertToUnixTimestamp(clock_->UtcNow()); }

 private:
  std::shared_ptr<FixedWallClock> clock_;
};

/// The UTC date-time of a calendar day and clock time.
inline Zorvo::UtcDateTime Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours(hour) +
         minutes(minute) + seconds(second) + milliseconds(millisecond);
}

/// The local date-time of a calendar day and clock time.
inline Zorvo::LocalDateTime Local(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                                  int millisecond = 0) {
  return Zorvo::LocalDateTime{Utc(year, month, day, hour, minute, second, millisecond).time_since_epoch()};
}

}  // namespace testing_support
