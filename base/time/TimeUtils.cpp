/*
 * Converts between UTC moments, local wall times and Unix seconds, and parses ISO and HTTP date
 * texts. The current time and the zone offsets come from one replaceable source, with the system
 * clock as the fallback. Local conversions ask that source for the offset at a given moment, which
 * matters around clock changes. Parsing runs a cursor over the text to fill Parts, and Assemble
 * then checks the ranges and applies the zone offset.
 */
#include "base/time/TimeUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/PerWorld.h"

namespace Zorvo {
namespace {

using namespace std::chrono;

// Returned by reference so that SetSource replaces the very pointer Source reads. Null stands for
// the system clock.
std::shared_ptr<const WallClockSource>& CurrentSource() {
  static engine::PerWorld<std::shared_ptr<const WallClockSource>> source;
  return *source;
}

const SystemWallClock& SystemSource() {
  static const SystemWallClock system;
  return system;
}

// The calendar range of the date-times: years 1 to 9999.
constexpr int64_t kMinUnixMilliseconds = -62135596800000LL;
constexpr int64_t kMaxUnixMilliseconds = 253402300799999LL;

// Finds the next full hour, then adds whole hours up to the wanted one. From 10:20:30.500 to hour
// 9 it passes 10:20:30, 10:21:00 and 11:00:00, then adds 22 hours to reach 09:00 the next day. The
// result is strictly later: exactly 09:00 gives 09:00 tomorrow.
template <class TimePoint>
TimePoint NextAtHour(TimePoint from, int hourOfDay) {
  if (hourOfDay < 0 || hourOfDay > 23)
    throw std::invalid_argument("GetNextTimeAtHourOfDay: hourOfDay must be 0 to 23, got " + std::to_string(hourOfDay));
  auto day = floor<days>(from);
  hh_mm_ss<milliseconds> clock{from - day};
  TimePoint t = from - clock.subseconds();
  t += seconds(60 - clock.seconds().count());
  t += minutes(59 - clock.minutes().count());
  // The clock already stands one hour on, hence 47 (48 - 1) rather than 48. The sum stays positive
  // for every pair of hours, so the remainder is 0 to 23.
  t += hours((hourOfDay + 47 - clock.hours().count()) % 24);
  return t;
}

// ---- date text parsing ----

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return i_ >= text_.size(); }
  // The '\0' at the end lets Take fail there without its own bound check, as long as it is not
  // asked for '\0'.
  char Peek() const { return AtEnd() ? '\0' : text_[i_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  void SkipSpaces() {
    while (!AtEnd() && std::isspace(static_cast<unsigned char>(text_[i_]))) ++i_;
  }
  /// Between min and max digits; nothing when fewer than min.
  std::optional<int> Digits(std::size_t min, std::size_t max, std::size_t* count = nullptr) {
    std::size_t start = i_;
    int value = 0;
    // The callers ask for at most 9 digits, and 999999999 still fits an int.
    while (!AtEnd() && i_ - start < max && std::isdigit(static_cast<unsigned char>(text_[i_])))
      value = value * 10 + (text_[i_++] - '0');
    if (i_ - start < min) return std::nullopt;
    if (count) *count = i_ - start;
    return value;
  }
  std::string Letters() {
    std::string word;
    // Lower case is what the month, weekday and zone comparisons expect.
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[i_])))
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(text_[i_++])));
    return word;
  }

 private:
  std::string_view text_;
  std::size_t i_ = 0;
};

constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<const char*, 12> kMonthNames = {"january",   "february", "march",    "april",
                                                     "may",       "june",     "july",     "august",
                                                     "september", "october",  "november", "december"};
constexpr std::array<const char*, 7> kDays = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
constexpr std::array<const char*, 7> kDayNames = {"sunday",   "monday", "tuesday", "wednesday",
                                                  "thursday", "friday", "saturday"};

// Months count from 1 as in std::chrono: "nov" is at index 10 and gives 11.
std::optional<unsigned> MonthOf(const std::string& word) {
  for (unsigned m = 0; m < 12; ++m)
    if (word == kMonths[m] || word == kMonthNames[m]) return m + 1;
  return std::nullopt;
}

// Weekdays count from 0 for Sunday, the numbering of c_encoding that Assemble compares with.
std::optional<unsigned> WeekdayOf(const std::string& word) {
  for (unsigned d = 0; d < 7; ++d)
    if (word == kDays[d] || word == kDayNames[d]) return d;
  return std::nullopt;
}

// Values as written in the text. Most ranges are left for Assemble to check; fields the text lacks
// stay 0, and `weekday` is set only when the text names one.
struct Parts {
  int year = 0;
  unsigned month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int offsetMinutes = 0;
  std::optional<unsigned> weekday;
};

// "Z", "GMT", "UTC", "UT", "+hh", "+hhmm", "+hh:mm" or nothing (UTC).
bool ParseZone(Cursor& c, Parts& p) {
  c.SkipSpaces();
  if (c.AtEnd()) return true;
  char sign = c.Peek();
  if (sign == '+' || sign == '-') {
    c.Take(sign);
    auto hh = c.Digits(2, 2);
    if (!hh || *hh > 14) return false;
    int mm = 0;
    bool colon = c.Take(':');
    if (auto m = c.Digits(2, 2)) {
      mm = *m;
    } else if (colon) {
      return false;
    }
    if (mm > 59) return false;
    // Minutes east of UTC: "-0530" gives -330. Assemble subtracts this, so 08:00 there becomes
    // 13:30 UTC.
    p.offsetMinutes = (sign == '-' ? -1 : 1) * (*hh * 60 + mm);
  } else {
    std::string zone = c.Letters();
    // A character that is neither a sign nor a letter yields an empty word and fails here too.
    if (zone != "z" && zone != "gmt" && zone != "utc" && zone != "ut") return false;
  }
  c.SkipSpaces();
  // Anything left after the zone makes the whole text invalid.
  return c.AtEnd();
}

bool ParseClock(Cursor& c, Parts& p, bool secondsRequired) {
  auto h = c.Digits(1, 2);
  if (!h || !c.Take(':')) return false;
  auto m = c.Digits(2, 2);
  if (!m) return false;
  p.hour = *h;
  p.minute = *m;
  if (c.Take(':')) {
    auto s = c.Digits(2, 2);
    if (!s) return false;
    p.second = *s;
    if (c.Take('.') || c.Take(',')) {
      std::size_t count = 0;
      auto fraction = c.Digits(1, 9, &count);
      if (!fraction) return false;
      int ms = *fraction;
      // Scales the fraction to milliseconds by its digit count: "5" becomes 500, and "123456" is
      // cut to 123 without rounding.
      for (std::size_t i = count; i < 3; ++i) ms *= 10;
      for (std::size_t i = 3; i < count; ++i) ms /= 10;
      p.millisecond = ms;
    }
  } else if (secondsRequired) {
    return false;
  }
  return true;
}

// 1994-11-06[(T| )08:49[:37[.123]]][zone]
bool ParseIso(Cursor& c, Parts& p) {
  auto y = c.Digits(4, 4);
  if (!y || !c.Take('-')) return false;
  auto m = c.Digits(2, 2);
  if (!m || !c.Take('-')) return false;
  auto d = c.Digits(2, 2);
  if (!d) return false;
  p.year = *y;
  p.month = static_cast<unsigned>(*m);
  p.day = static_cast<unsigned>(*d);
  // A date alone means midnight UTC, from the zeros in Parts.
  if (c.AtEnd()) return true;
  if (!c.Take('T') && !c.Take('t') && !c.Take(' ')) return false;
  if (!ParseClock(c, p, false)) return false;
  return ParseZone(c, p);
}

// [Sun, ]06 Nov 1994 08:49:37 GMT | [Sunday, ]06-Nov-94 08:49:37 GMT | Sun Nov  6 08:49:37 1994
bool ParseHttp(Cursor& c, Parts& p) {
  // A leading word has to be a weekday, so a text that starts with a month is rejected.
  if (std::isalpha(static_cast<unsigned char>(c.Peek()))) {
    std::string word = c.Letters();
    if (auto weekday = WeekdayOf(word)) {
      p.weekday = weekday;
      // Optional, because the asctime form has no comma after the weekday.
      c.Take(',');
      c.SkipSpaces();
    } else {
      return false;
    }
  }
  if (std::isalpha(static_cast<unsigned char>(c.Peek()))) {
    // asctime: month, day, clock, year
    auto month = MonthOf(c.Letters());
    if (!month) return false;
    c.SkipSpaces();
    auto d = c.Digits(1, 2);
    if (!d) return false;
    c.SkipSpaces();
    if (!ParseClock(c, p, true)) return false;
    c.SkipSpaces();
    auto y = c.Digits(4, 4);
    if (!y) return false;
    p.year = *y;
    p.month = *month;
    p.day = static_cast<unsigned>(*d);
    return ParseZone(c, p);
  }
  auto d = c.Digits(1, 2);
  if (!d) return false;
  // The first separator settles the second: "06-Nov 94" fails for want of its other dash.
  bool dashed = c.Take('-');
  if (!dashed) c.SkipSpaces();
  auto month = MonthOf(c.Letters());
  if (!month) return false;
  if (dashed) {
    if (!c.Take('-')) return false;
  } else {
    c.SkipSpaces();
  }
  std::size_t yearDigits = 0;
  auto y = c.Digits(2, 4, &yearDigits);
  if (!y || yearDigits == 3) return false;
  // Two-digit years of the older form: 00 to 29 are 2000s, 30 to 99 are 1900s.
  p.year = yearDigits == 2 ? (*y < 30 ? 2000 + *y : 1900 + *y) : *y;
  p.month = *month;
  p.day = static_cast<unsigned>(*d);
  c.SkipSpaces();
  if (!ParseClock(c, p, true)) return false;
  return ParseZone(c, p);
}

std::optional<UtcDateTime> Assemble(const Parts& p) {
  if (p.year < 1 || p.year > 9999) return std::nullopt;
  year_month_day date{year{p.year}, month{p.month}, day{p.day}};
  // Rejects days the month does not have, such as 30 February.
  if (!date.ok()) return std::nullopt;
  if (p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
  sys_days days{date};
  // Compared before the zone offset is applied, since the weekday names the date as written.
  if (p.weekday && weekday{days}.c_encoding() != *p.weekday) return std::nullopt;
  UtcDateTime utc = days + hours(p.hour) + minutes(p.minute) + seconds(p.second) + milliseconds(p.millisecond) -
                    minutes(p.offsetMinutes);
  int64_t ms = utc.time_since_epoch().count();
  // Checked again after the offset, which can leave the calendar: 0001-01-01T00:00+01:00 falls in
  // the year before 1.
  if (ms < kMinUnixMilliseconds || ms > kMaxUnixMilliseconds) return std::nullopt;
  return utc;
}

}  // namespace

UtcDateTime SystemWallClock::UtcNow() const { return floor<milliseconds>(system_clock::now()); }

seconds SystemWallClock::UtcOffsetAt(sys_seconds utc) const {
  std::time_t t = static_cast<std::time_t>(utc.time_since_epoch().count());
  std::tm local{};
  // A moment that the system cannot convert is treated as UTC.
  if (!localtime_r(&t, &local)) return seconds(0);
  return seconds(local.tm_gmtoff);
}

void TimeUtils::SetSource(std::shared_ptr<const WallClockSource> source) { CurrentSource() = std::move(source); }

// The reference is borrowed from the current source; do not keep it across a SetSource.
const WallClockSource& TimeUtils::Source() {
  const auto& source = CurrentSource();
  if (source) return *source;
  return SystemSource();
}

UtcDateTime TimeUtils::UtcNow() { return Source().UtcNow(); }

LocalDateTime TimeUtils::ToLocal(UtcDateTime date) {
  // The source takes whole seconds, and floor rounds down before 1970 as well.
  seconds offset = Source().UtcOffsetAt(floor<seconds>(date));
  return LocalDateTime{date.time_since_epoch() + offset};
}

UtcDateTime TimeUtils::ToUtc(LocalDateTime date) {
  // The offset at the moment itself is not known before the moment is: take the offset
  // at the wall time read as UTC, then the offset at the moment that gives.
  const WallClockSource& source = Source();
  UtcDateTime guess{date.time_since_epoch() - source.UtcOffsetAt(floor<seconds>(UtcDateTime{date.time_since_epoch()}))};
  // The second lookup matters near a change. If a zone falls from +2 to +1 at 01:00 UTC, wall time
  // 01:30 first gets +1 and the guess 00:30; +2 still holds there, so the moment is 23:30 the day
  // before.
  UtcDateTime moment{date.time_since_epoch() - source.UtcOffsetAt(floor<seconds>(guess))};
  return moment;
}

LocalDateTime TimeUtils::LocalNow() { return ToLocal(UtcNow()); }

// Goes through UTC and back, so on a day whose midnight is skipped this is the first local time
// that exists, such as 01:00.
LocalDateTime TimeUtils::Today() { return ToLocal(StartOfLocalDay(LocalNow())); }

UtcDateTime TimeUtils::StartOfLocalDay(LocalDateTime date) {
  const WallClockSource& source = Source();
  // The midnight's wall time read as if it were UTC.
  const sys_seconds wall{floor<days>(date).time_since_epoch()};
  // The offsets in force a day either side of it cover every offset the midnight can
  // have: each gives one candidate moment, a real midnight when the offset holds there.
  std::optional<sys_seconds> first;
  seconds lowest = seconds::max(), highest = seconds::min();
  for (sys_seconds probe : {wall - days(1), wall, wall + days(1)}) {
    const seconds offset = source.UtcOffsetAt(probe);
    lowest = std::min(lowest, offset);
    highest = std::max(highest, offset);
    const sys_seconds candidate = wall - offset;
    // A candidate counts only if its own offset is the one that produced it. When midnight occurs
    // twice, the earlier moment wins.
    if (source.UtcOffsetAt(candidate) == offset && (!first || candidate < *first)) first = candidate;
  }
  if (first) return *first;
  // No midnight: a clock change jumps over it. The day starts at the first moment whose
  // local time is past the midnight, between the moments the two offsets give it.
  sys_seconds before = wall - highest, after = wall - lowest;
  // Bisection keeps `before` short of the local midnight and `after` at or past it. If a zone goes
  // from -3 to -2 at 03:00 UTC, the bounds are 02:00 and 03:00 UTC, and they close on 03:00, which
  // is 01:00 local.
  while (after - before > seconds(1)) {
    const sys_seconds middle = before + (after - before) / 2;
    if (middle + source.UtcOffsetAt(middle) >= wall)
      after = middle;
    else
      before = middle;
  }
  return after;
}

double TimeUtils::NowUnixTimestamp() { return ConvertToUnixTimestamp(UtcNow()); }

double TimeUtils::ConvertToUnixTimestamp(UtcDateTime date) {
  // Floor, not truncation: half a second before ORIGIN gives -1, not 0.
  return static_cast<double>(floor<seconds>(date - ORIGIN).count());
}

double TimeUtils::ConvertToUnixTimestamp(LocalDateTime date) { return ConvertToUnixTimestamp(ToUtc(date)); }

UtcDateTime TimeUtils::ConvertFromUnixTimestamp(double seconds) {
  double ms = std::round(seconds * 1000.0);
  // Tested before the cast, because converting NaN or a value outside int64_t is undefined.
  if (!std::isfinite(ms) || ms < static_cast<double>(kMinUnixMilliseconds) ||
      ms > static_cast<double>(kMaxUnixMilliseconds))
    throw std::out_of_range("unix time out of the calendar's range: " + std::to_string(seconds));
  return ORIGIN + milliseconds(static_cast<int64_t>(ms));
}

// Drops the fraction toward zero, so -1.5 gives -1. NaN gives 0, and values near or past the
// 64-bit limits saturate, with the bound 9.2e18 just inside the true limit.
int64_t TimeUtils::ToWholeSeconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  if (seconds >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (seconds <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(seconds);
}

TimeSpan TimeUtils::GetSpanToNow(double seconds) { return GetSpanToNow(ConvertFromUnixTimestamp(seconds)); }

// Positive for a past date, negative for a future one.
TimeSpan TimeUtils::GetSpanToNow(UtcDateTime date) { return UtcNow() - date; }

TimeSpan TimeUtils::GetSpanToNow(LocalDateTime date) { return UtcNow() - ToUtc(date); }

UtcDateTime TimeUtils::GetNextTimeAtHourOfDay(UtcDateTime fromTime, int hourOfDay) {
  return NextAtHour(fromTime, hourOfDay);
}

LocalDateTime TimeUtils::GetNextTimeAtHourOfDay(LocalDateTime fromTime, int hourOfDay) {
  // Steps in wall time without asking for a zone offset, so the hour is the one a local clock
  // shows.
  return NextAtHour(fromTime, hourOfDay);
}

std::optional<UtcDateTime> TimeUtils::TryParseDateTime(std::string_view text) {
  Cursor c(text);
  c.SkipSpaces();
  Parts parts;
  Cursor probe = c;
  // Looks ahead on a copy, so the chosen parser still starts at the first digit. "1994-11-06" goes
  // to ParseIso, while "06-Nov-94" has only two digits before its dash and goes to ParseHttp.
  bool iso = probe.Digits(4, 4).has_value() && probe.Peek() == '-';
  bool parsed = iso ? ParseIso(c, parts) : ParseHttp(c, parts);
  if (!parsed) return std::nullopt;
  return Assemble(parts);
}

}  // namespace Zorvo
