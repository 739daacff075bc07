/*
 * Covers TimeUtils: Unix times, spans, the next given hour, date parsing, and the change between
 * UTC and local time. TimeUtils reads the time and the zone offset from one replaceable source
 * shared by the whole process. Tests that depend on the present install a fixed clock, either
 * through ScopedWallClock or with SetSource, and the latter must be followed by
 * SetSource(nullptr). The last test uses the real system clock and the TZ variable instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "base/time/TimeUtils.h"
#include "tests/support/FixedWallClock.h"

using namespace std::chrono;
using testing_support::FixedWallClock;
using testing_support::Local;
using testing_support::ScopedWallClock;
using testing_support::Utc;
using Zorvo::TimeUtils;

TEST(TimeUtils, UnixTimesAreWholeSecondsRoundedDown) {
  EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(Utc(1970, 1, 1, 0, 0, 0, 900)), 0);
  // Half a second before the origin is -0.5, which rounds down to -1; cutting off the fraction
  // would give 0.
  EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(Utc(1969, 12, 31, 23, 59, 59, 500)), -1);
  // 2^31, one second past what a signed 32-bit count can hold.
  EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(Utc(2038, 1, 19, 3, 14, 8)), 2147483648.0);
  EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(TimeUtils::ORIGIN), 0);

  // The two-hour offset matters only for the last check, where 02:00 local on 1 January 1970 is
  // midnight UTC.
  ScopedWallClock clock(Utc(2024, 3, 1, 12, 0, 0, 999), hours(2));
  EXPECT_EQ(TimeUtils::NowUnixTimestamp(), 1709294400);
  // A local time is converted to UTC first.
  EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(Local(1970, 1, 1, 2)), 0);
}

TEST(TimeUtils, UnixTimesConvertBackWithinTheCalendar) {
  EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(0), TimeUtils::ORIGIN);
  EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(1.5), TimeUtils::ORIGIN + milliseconds(1500));
  EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(-1), Utc(1969, 12, 31, 23, 59, 59));
  EXPECT_EQ(TimeUtils::ConvertFromUnixTimestamp(253402300799), Utc(9999, 12, 31, 23, 59, 59));
  // The first two lie one second outside the calendar, after the end of year 9999 and before the
  // start of year 1. NaN needs a check of its own, as every ordered comparison with it is false.
  for (double bad : {253402300800.0, -62135596801.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
    EXPECT_THROW(TimeUtils::ConvertFromUnixTimestamp(bad), std::out_of_range) << bad;
}

TEST(TimeUtils, SpansToNowArePositiveForThePast) {
  // Noon UTC is 09:00 local here, so 08:00 local lies one hour back.
  ScopedWallClock clock(Utc(2024, 3, 1, 12), hours(-3));
  EXPECT_EQ(TimeUtils::GetSpanToNow(1709294400.0 - 90), seconds(90));
  EXPECT_EQ(TimeUtils::GetSpanToNow(Utc(2024, 3, 1, 13)), -hours(1));
  EXPECT_EQ(TimeUtils::GetSpanToNow(Local(2024, 3, 1, 8)), hours(1));
}

TEST(TimeUtils, TheNextTimeAtAnHourOfTheDay) {
  struct Case {
    Zorvo::UtcDateTime from;
    int hour;
    Zorvo::UtcDateTime expected;
  };
  // The result is strictly later than the start: at exactly 10:00, asking for hour 10 gives the
  // next day. Minutes, seconds and milliseconds are cleared, and the date rolls over months, years
  // and the leap day.
  const Case cases[] = {
      {Utc(2024, 5, 7, 9, 30, 15, 250), 10, Utc(2024, 5, 7, 10)},
      {Utc(2024, 5, 7, 9, 30, 15, 250), 9, Utc(2024, 5, 8, 9)},
      {Utc(2024, 5, 7, 10), 10, Utc(2024, 5, 8, 10)},
      {Utc(2024, 12, 31, 23, 59, 59, 999), 0, Utc(2025, 1, 1)},
      {Utc(2024, 2, 28, 22), 23, Utc(2024, 2, 28, 23)},
      {Utc(2024, 2, 28, 23, 0, 0, 1), 5, Utc(2024, 2, 29, 5)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeUtils::GetNextTimeAtHourOfDay(c.from, c.hour), c.expected);
    // A local time gets the same arithmetic and stays local.
    Zorvo::LocalDateTime local{c.from.time_since_epoch()};
    EXPECT_EQ(TimeUtils::GetNextTimeAtHourOfDay(local, c.hour).time_since_epoch(), c.expected.time_since_epoch());
  }
  EXPECT_THROW(TimeUtils::GetNextTimeAtHourOfDay(Utc(2024, 1, 1), 24), std::invalid_argument);
  EXPECT_THROW(TimeUtils::GetNextTimeAtHourOfDay(Utc(2024, 1, 1), -1), std::invalid_argument);
}

TEST(TimeUtils, DateTextsParseToUtc) {
  struct Case {
    const char* text;
    std::optional<Zorvo::UtcDateTime> expected;
  };
  // The accepted forms are the three HTTP date styles, the same with a numeric offset, and ISO
  // 8601. An offset is subtracted to get UTC: 08:49:37 +0130 is 07:19:37. Without a zone the text
  // counts as UTC. Two-digit years can fall in either century, 94 being 1994 and 29 being 2029. A
  // wrong weekday, an impossible date or anything left over after the date makes the whole text
  // fail.
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
      {"sun, 6 nov 1994 08:49:37 gmt", Utc(1994, 11, 6, 8, 49, 37)},
      {"Sunday, 06-Nov-94 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
      {"Tuesday, 06-Nov-29 08:49:37 GMT", Utc(2029, 11, 6, 8, 49, 37)},
      {"Sun Nov  6 08:49:37 1994", Utc(1994, 11, 6, 8, 49, 37)},
      {"06 Nov 1994 08:49:37 +0130", Utc(1994, 11, 6, 7, 19, 37)},
      {"  Fri, 01 Mar 2024 12:00:00 UTC  ", Utc(2024, 3, 1, 12)},
      {"1994-11-06T08:49:37Z", Utc(1994, 11, 6, 8, 49, 37)},
      {"1994-11-06T10:49:37.5+02:00", Utc(1994, 11, 6, 8, 49, 37, 500)},
      {"1994-11-06 08:49:37", Utc(1994, 11, 6, 8, 49, 37)},
      {"1994-11-06T08:49-05", Utc(1994, 11, 6, 13, 49)},
      {"1994-11-06", Utc(1994, 11, 6)},
      {"Sun, 01 Jan 2040 00:00:10 GMT", Utc(2040, 1, 1, 0, 0, 10)},
      {"", std::nullopt},
      {"not a date", std::nullopt},
      {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},  // 6 November 1994 was a Sunday
      {"Tue, 31 Feb 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:60:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 EST", std::nullopt},
      {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
      {"06 Nov 10000 08:49:37 GMT", std::nullopt},
      {"0000-01-01T00:00:00Z", std::nullopt},
      {"1994-13-06T08:49:37Z", std::nullopt},
      {"1994-11-06T08:49:37Z trailing", std::nullopt},
      {"1994-11-06T08:49:37+99:00", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeUtils::TryParseDateTime(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TimeUtils, LocalTimeFollowsTheZoneAndItsClockChanges) {
  // The local clock starts one hour ahead and jumps from 02:00 to 03:00 at 01:00 UTC, as in a
  // spring change.
  auto zone = std::make_shared<FixedWallClock>(Utc(2024, 3, 31, 0, 30), hours(1));
  zone->ChangeOffsetAt(floor<seconds>(Utc(2024, 3, 31, 1)), hours(2));
  TimeUtils::SetSource(zone);
  EXPECT_EQ(TimeUtils::LocalNow(), Local(2024, 3, 31, 1, 30));
  EXPECT_EQ(TimeUtils::Today(), Local(2024, 3, 31));
  EXPECT_EQ(TimeUtils::ToLocal(Utc(2024, 3, 31, 2)), Local(2024, 3, 31, 4));
  // The middle two sit on either side of the jump: 00:59 UTC is 01:59 local, and 01:00 UTC is
  // 03:00 local. Each must be converted back with the offset of its own side.
  for (auto utc : {Utc(2024, 3, 30, 12), Utc(2024, 3, 31, 0, 59), Utc(2024, 3, 31, 1), Utc(2024, 4, 2, 8)})
    EXPECT_EQ(TimeUtils::ToUtc(TimeUtils::ToLocal(utc)), utc);
  zone->Set(Utc(2024, 3, 30, 23, 30));  // 00:30 local on the 31st
  EXPECT_EQ(TimeUtils::Today(), Local(2024, 3, 31));
  // Puts the system clock back. The source is shared, so a later test would otherwise read this
  // zone.
  TimeUtils::SetSource(nullptr);
}

TEST(TimeUtils, ALocalDayStartsAtItsFirstExistingInstant) {
  // Four hours west until 04:00 UTC on 8 September, then three: the clock jumps from
  // 23:59:59 on the 7th to 01:00 on the 8th. It goes back from 01:00 to 00:00 at 04:00
  // UTC on 5 April, so that day's midnight happens twice.
  auto zone = std::make_shared<FixedWallClock>(Utc(2024, 9, 8, 12), hours(-4));
  zone->ChangeOffsetAt(floor<seconds>(Utc(2024, 9, 8, 4)), hours(-3));
  zone->ChangeOffsetAt(floor<seconds>(Utc(2025, 4, 5, 4)), hours(-4));
  TimeUtils::SetSource(zone);
  struct Case {
    const char* what;
    Zorvo::UtcDateTime now;
    Zorvo::UtcDateTime start;
    Zorvo::LocalDateTime today;
  };
  // On 8 September 00:00 does not exist, so the day starts at 04:00 UTC and Today is 01:00 rather
  // than midnight. On 5 April midnight comes at 03:00 and again at 04:00 UTC; the first one
  // counts, even when the present is after the second.
  const Case cases[] = {
      {"a normal day", Utc(2024, 9, 7, 12), Utc(2024, 9, 7, 4), Local(2024, 9, 7)},
      {"just before the gap", Utc(2024, 9, 8, 3, 59, 59), Utc(2024, 9, 7, 4), Local(2024, 9, 7)},
      {"the day the gap skips midnight", Utc(2024, 9, 8, 12), Utc(2024, 9, 8, 4), Local(2024, 9, 8, 1)},
      {"its first instant", Utc(2024, 9, 8, 4), Utc(2024, 9, 8, 4), Local(2024, 9, 8, 1)},
      {"late that day", Utc(2024, 9, 9, 2, 59), Utc(2024, 9, 8, 4), Local(2024, 9, 8, 1)},
      {"the day after", Utc(2024, 9, 9, 12), Utc(2024, 9, 9, 3), Local(2024, 9, 9)},
      {"the first of two midnights", Utc(2025, 4, 5, 3, 30), Utc(2025, 4, 5, 3), Local(2025, 4, 5)},
      {"after the second midnight", Utc(2025, 4, 5, 12), Utc(2025, 4, 5, 3), Local(2025, 4, 5)},
      {"the day after that", Utc(2025, 4, 6, 12), Utc(2025, 4, 6, 4), Local(2025, 4, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zone->Set(c.now);
    // LocalNow carries no offset, so the start has to be worked out from the local date and the
    // zone alone.
    EXPECT_EQ(TimeUtils::StartOfLocalDay(TimeUtils::LocalNow()), c.start);
    EXPECT_EQ(TimeUtils::Today(), c.today);
  }
  TimeUtils::SetSource(nullptr);
}

TEST(TimeUtils, TheSystemClockUsesTheMachinesZone) {
  const char* saved = std::getenv("TZ");
  // Copied before setenv, which may invalidate what getenv returned. Later, saved is only tested
  // for null.
  std::string previous = saved ? saved : "";
  // The sign in these zone names is reversed, so "-3" means UTC+3.
  setenv("TZ", "Etc/GMT-3", 1);  // three hours east of Greenwich
  tzset();
  Zorvo::SystemWallClock system;
  EXPECT_EQ(system.UtcOffsetAt(floor<seconds>(Utc(2024, 1, 1))), hours(3));
  // The two clocks are read one after the other, hence a tolerance and not equality.
  EXPECT_LT(abs(system.UtcNow() - floor<milliseconds>(system_clock::now())), seconds(5));
  if (saved)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  // The C library keeps the zone it has read, so the restored variable takes effect only after
  // another tzset.
  tzset();
  // Without a source of its own, TimeUtils reads the system's.
  EXPECT_NE(dynamic_cast<const Zorvo::SystemWallClock*>(&TimeUtils::Source()), nullptr);
}
