#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Zorvo {

/// A calendar date-time in UTC, to the millisecond.
using UtcDateTime = std::chrono::sys_time<std::chrono::milliseconds>;
/// A calendar date-time on the local wall clock (also used for times of no stated zone).
using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;
/// A time span, to the millisecond.
using TimeSpan = std::chrono::milliseconds;

/// Where TimeUtils reads the wall clock and the local time zone. The system's source is
/// used unless one is set (tests set a fixed one).
class WallClockSource {
 public:
  virtual ~WallClockSource() = default;
  /// The current UTC time.
  virtual UtcDateTime UtcNow() const = 0;
  /// How far local time is ahead of UTC at this UTC moment (negative west of Greenwich).
  virtual std::chrono::seconds UtcOffsetAt(std::chrono::sys_seconds utc) const = 0;
};

/// The machine's clock and time zone (the TZ environment and the system's zone data).
class SystemWallClock final : public WallClockSource {
 public:
  UtcDateTime UtcNow() const override;
  std::chrono::seconds UtcOffsetAt(std::chrono::sys_seconds utc) const override;
};

/// Unix time (seconds since 1970-01-01 00:00:00 UTC, carried as doubles holding whole
/// seconds), conversions between date-times and unix time, and the local calendar.
/// Main thread only.
class TimeUtils {
 public:
  /// 1970-01-01 00:00:00 UTC.
  static constexpr UtcDateTime ORIGIN{};

  /// The current UTC time in whole unix seconds (floored).
  static double NowUnixTimestamp();
  /// Whole unix seconds of the date, floored (dates before 1970 give negative values rounded down).
  static double ConvertToUnixTimestamp(UtcDateTime date);
  /// The local date-time converted to UTC, then as above.
  static double ConvertToUnixTimestamp(LocalDateTime date);
  /// ORIGIN plus the seconds (rounded to the millisecond); std::out_of_range when the
  /// value is not finite or leaves the years 1 to 9999.
  static UtcDateTime ConvertFromUnixTimestamp(double seconds);
  /// Seconds cut toward zero to a 64-bit integer, safely for any stored value: NaN gives
  /// 0 and values beyond the range give its ends.
  static int64_t ToWholeSeconds(double seconds);
  /// The current UTC time minus the unix time (positive for a time in the past).
  static TimeSpan GetSpanToNow(double seconds);
  static TimeSpan GetSpanToNow(UtcDateTime date);
  static TimeSpan GetSpanToNow(LocalDateTime date);
  /// The first time after `fromTime` at which the clock shows hourOfDay:00:00 (0 to 23;
  /// std::invalid_argument otherwise), by plain date-time arithmetic in fromTime's kind.
  static UtcDateTime GetNextTimeAtHourOfDay(UtcDateTime fromTime, int hourOfDay);
  static LocalDateTime GetNextTimeAtHourOfDay(LocalDateTime fromTime, int hourOfDay);

  /// The current UTC time from the wall-clock source.
  static UtcDateTime UtcNow();
  /// The current local wall-clock time.
  static LocalDateTime LocalNow();
  /// The start of the current local day: its first existing instant on the local clock.
  static LocalDateTime Today();
  /// The UTC moment the local day of `date` starts: its midnight; on a day whose midnight
  /// a clock change skips, the first instant after the gap (01:00 when 00:00 to 01:00 is
  /// skipped); on a day whose midnight happens twice, the first of them.
  static UtcDateTime StartOfLocalDay(LocalDateTime date);
  static LocalDateTime ToLocal(UtcDateTime date);
  /// The UTC moment of a local wall-clock time (a time skipped by a clock change is
  /// taken with the offset in force after it).
  static UtcDateTime ToUtc(LocalDateTime date);

  /// Parses a date text into UTC: the HTTP forms ("Sun, 06 Nov 1994 08:49:37 GMT", the
  /// older "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994") and ISO 8601
  /// ("1994-11-06T08:49:37Z", with or without a fraction, an offset or the "T"). A text
  /// without a zone is taken as UTC. Nothing for a text that does not parse.
  static std::optional<UtcDateTime> TryParseDateTime(std::string_view text);

  /// Replaces the wall-clock source (null: the system's). Each new engine world goes back
  /// to the system's source.
  static void SetSource(std::shared_ptr<const WallClockSource> source);
  static const WallClockSource& Source();
};

}  // namespace Zorvo
