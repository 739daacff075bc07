// Time texts: choosing a format by the duration's resolution, the ticking countdown and
// its timeout, the text and progress models of timers, and composite patterns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/FixedWallClock.h"
#include "tests/ui/UiFixture.h"
#include "ui/text/TextComponent.h"
#include "ui/views/ViewComponents.h"
#include "ui/widgets/CompositeFormat.h"
#include "ui/widgets/TimeTexts.h"

namespace {

using R = Zorvo::TimeResolution;
using ui_fixture::UiWorld;

// Entries reach Fill in the order they are written in a case, and that order matters where two
// formats fall into the same group. An empty list gives a table without formats, which the 75
// second case uses.
Zorvo::TimeFormats Table(std::vector<std::pair<R, std::string>> entries) {
  std::vector<Zorvo::TimeFormat> formats;
  for (auto& [resolution, format] : entries) formats.push_back({resolution, format});
  Zorvo::TimeFormats table;
  table.Fill(formats);
  return table;
}

// Each case builds its own table, so no format carries over from one to the next. The shared
// pattern prints all four parts, days to seconds, and the letter in front of it (M, H, HD or D)
// shows which entry was chosen.
TEST(TimeFormats, TheLargestGroupReachedChoosesTheFormat) {
  const std::string all = "{3}d{2}h{1}m{0}s";
  struct Case {
    std::vector<std::pair<R, std::string>> formats;
    int seconds;
    std::string text;
  };
  // 3725 s is 1 h 2 min 5 s. With only a minutes format the hours fold into the minutes, 60 + 2 =
  // 62, but once an hours format is held it wins and the parts are reduced. 172800 s is exactly
  // two days and takes the days-only entry, while 90000 s is a day and an hour and needs the
  // hours-and-days one. 7200 s reaches no day, so the hours format is used. Likewise 120 s is
  // whole minutes, but 121 s has a second to show.
  const std::vector<Case> cases = {
      {{{R::SecondsMinutes, "{1}:{0:00}"}}, 59, "0:59"},
      {{{R::SecondsMinutes, "{1}:{0:00}"}}, 3725, "62:05"},  // the only group: minutes not reduced
      {{{R::SecondsMinutes, "M " + all}, {R::SecondsMinutesHours, "H " + all}}, 3725, "H 0d1h2m5s"},
      {{{R::SecondsMinutes, "M " + all}, {R::SecondsMinutesHours, "H " + all}}, 125, "M 0d0h2m5s"},
      {{{R::HoursDays, "HD " + all}, {R::SecondsMinutesHours, "H " + all}, {R::DaysOnly, "D " + all}},
       172800,
       "D 2d0h0m0s"},
      {{{R::HoursDays, "HD " + all}, {R::SecondsMinutesHours, "H " + all}, {R::DaysOnly, "D " + all}},
       90000,
       "HD 1d1h0m0s"},
      {{{R::HoursDays, "HD " + all}, {R::SecondsMinutesHours, "H " + all}, {R::DaysOnly, "D " + all}},
       7200,
       "H 0d2h0m0s"},
      {{{R::SecondsMinutes, "{1}:{0:00}"}, {R::MinutesOnly, "{1} min"}}, 120, "2 min"},
      {{{R::SecondsMinutes, "{1}:{0:00}"}, {R::MinutesOnly, "{1} min"}}, 121, "2:01"},
      {{{R::SecondsOnly, "{0}s"}}, 4000, "4000s"},
      {{{R::HoursOnly, "{2}h"}}, 5400, "1h"},  // within a group the first held wins
      {{}, 75, "75"},
      {{{R::SecondsMinutes, "{1}:{0:00}"}}, -5, "0:-05"},  // negative parts as they come
  };
  for (const Case& c : cases) EXPECT_EQ(Table(c.formats).Format(c.seconds), c.text) << c.seconds;
}

// The arguments are chosen so that each specifier shows its effect: 5 needs padding, 1234567 needs
// group separators and -3 has a sign.
TEST(CompositeFormat, FillsPlaceholdersAndRejectsMalformedPatterns) {
  const int64_t args[] = {5, 1234567, -3};
  // D3 pads the digits and leaves the sign out of the count, so -3 becomes -003. A width of 3
  // aligns to the right and -3 to the left, and doubled braces come out as single ones.
  EXPECT_EQ(Zorvo::FormatComposite("{0:00}|{1:N0}|{1:#,0}|{2:D3}|{0,3}|{0,-3}|{{x}}", args),
            "05|1,234,567|1,234,567|-003|  5|5  |{x}");
  // In order: an index past the three arguments, a brace never closed, a closing brace without an
  // opening one, an index that is no number, and a width that is no number.
  for (const char* bad : {"{3}", "{0", "0}", "{x}", "{0,y}"})
    EXPECT_THROW(Zorvo::FormatComposite(bad, args), std::invalid_argument) << bad;
}

/// A TimerText on a text object, with a countdown format.
struct Timers : UiWorld {
  Timers() : clock(testing_support::Utc(2026, 5, 1, 9)) {}
  // The object stays inactive until its components and format list are in place, so activation
  // already finds the format. A test that adds a format later writes to the table
  // timer.formats.formats instead of this list.
  Zorvo::TimerText& Timer(const std::string& name = "Timer") {
    auto o = Rect(name, 0, 0, 200, 50, {}, false, false);
    o->AddComponent<engine::Text>();
    o->AddComponent<Zorvo::TextComponent>();
    auto& timer = o->AddComponent<Zorvo::TimerText>();
    timer._formats = {{R::SecondsMinutes, "{1}:{0:00}"}};
    o->SetActive(true);
    return timer;
  }
  static std::string TextOf(Zorvo::TimerText& timer) { return timer.GetComponent<Zorvo::TextComponent>()->Text(); }
  // Time stands still unless a test advances this clock. As a member it is constructed after the
  // UiWorld base and destroyed before it.
  testing_support::ScopedWallClock clock;
};

// Follows one countdown of 65 s from its start to its end, counting text rewrites and timeouts
// separately.
TEST(TimerText, CountsDownOncePerSecondAndRaisesItsTimeoutWhenItRunsOut) {
  Timers w;
  auto& timer = w.Timer();
  int timeouts = 0, rewrites = 0;
  auto a = timer.OnTimeout.Subscribe([&] { ++timeouts; });
  auto b = timer.OnDisplayUpdate.Subscribe([&] { ++rewrites; });
  EXPECT_EQ(timer.SetTimeoutFromNow(65), w.clock.UnixNow() + 65);
  EXPECT_TRUE(timer.IsTicking());
  w.Step();
  EXPECT_EQ(Timers::TextOf(timer), "1:05");
  // Stepping does not move the wall clock, so 65 s are still left and the text has no reason to
  // change.
  w.Step(10);
  EXPECT_EQ(rewrites, 1);  // the same second: not rewritten
  w.clock->Advance(std::chrono::seconds(1));
  w.Step();
  EXPECT_EQ(Timers::TextOf(timer), "1:04");
  // With the second already passed this makes 65, so the end is reached exactly, not overshot. The
  // timeout must come at zero seconds left, and the text must still get its final 0:00.
  w.clock->Advance(std::chrono::seconds(64));
  w.Step();
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(timer.IsTicking());
  EXPECT_EQ(timer.timeout, 0);
  EXPECT_EQ(Timers::TextOf(timer), "0:00");
  // Running out set the end to 0 and stopped the ticking, so further steps raise nothing. An
  // explicit OnDraw in the same state does raise again, as the next test shows.
  w.Step(5);
  EXPECT_EQ(timeouts, 1);
}

TEST(TimerText, ADrawOfATimerThatRanOutRaisesItsTimeoutEveryTime) {
  Timers w;
  auto& timer = w.Timer();
  int timeouts = 0;
  auto a = timer.OnTimeout.Subscribe([&] { ++timeouts; });
  EXPECT_TRUE(timer.OnDraw());  // never set
  EXPECT_TRUE(timer.OnDraw());
  EXPECT_EQ(timeouts, 2);
  // An end equal to the current second counts as run out. Setting it and reading the time left
  // raise one timeout between them, taking the count from 2 to 3, and clear the end again.
  timer.SetTimeout(w.clock.UnixNow());  // ends this very second
  EXPECT_EQ(timer.GetTimeInSeconds(), 0);
  EXPECT_EQ(timeouts, 3);
  EXPECT_FALSE(timer.IsTicking());
  EXPECT_EQ(timer.timeout, 0);
  // A new end in the future arms the timer again: the draw writes the time left and the count
  // stays at 3.
  timer.SetTimeout(w.clock.UnixNow() + 30);
  EXPECT_TRUE(timer.OnDraw());
  EXPECT_EQ(Timers::TextOf(timer), "0:30");
  EXPECT_EQ(timeouts, 3);
}

// The time left goes from 7230 s to 7210 s and then to 7190 s. The first two both lie in minute
// 120 and show 2:00, so the text is left alone; the third lies in minute 119 and shows 1:59.
TEST(TimerText, ATextThatCanShowHoursAndMinutesIsRewrittenOnlyWhenTheMinuteChanges) {
  Timers w;
  auto& timer = w.Timer();
  timer.formats.formats[R::MinutesHours] = "{2}:{1:00}";
  timer.SetTimeoutFromNow(2 * 3600 + 30);
  w.Step();
  EXPECT_EQ(Timers::TextOf(timer), "2:00");
  int rewrites = 0;
  // Subscribed after the first text was written, so that only later rewrites are counted.
  auto b = timer.OnDisplayUpdate.Subscribe([&] { ++rewrites; });
  w.clock->Advance(std::chrono::seconds(20));
  w.Step();
  EXPECT_EQ(rewrites, 0);
  w.clock->Advance(std::chrono::seconds(20));
  w.Step();
  EXPECT_EQ(rewrites, 1);
  EXPECT_EQ(Timers::TextOf(timer), "1:59");
}

/// A model of seconds left and of an end moment, for the models below.
class FixedTimes : public engine::Component, public Zorvo::ITimeInSecondsModel, public Zorvo::ITimestampModel {
 public:
  // The index is ignored, so GetText(3) and GetText(0) below read the same value.
  int GetTimeInSeconds(int) override { return seconds; }
  double GetTimestamp(int) override { return moment; }
  int seconds = 0;
  double moment = 0;
};
ENGINE_REGISTER_TYPE(FixedTimes, "Test.FixedTimes");

TEST(TimerModels, TextAndProgressOfATimer) {
  Timers w;
  auto o = w.Rect("Models", 0, 0, 1, 1, {}, false, true);
  auto& times = o->AddComponent<FixedTimes>();
  auto& text = o->AddComponent<Zorvo::TimeTextModel>();
  text.timeInSecondsModel = engine::Ref<Zorvo::ITimeInSecondsModel>(&times);
  text.formats.formats[R::SecondsMinutes] = "{1}:{0:00}";
  // The model raises a negative time to zero before formatting. TimeFormats::Format does not, and
  // would print 0:-20 here.
  times.seconds = -20;
  EXPECT_EQ(text.GetText(3), "0:00");
  times.seconds = 95;
  EXPECT_EQ(text.GetText(0), "1:35");

  // The duration needs a FixedTimes of its own, because the first one already serves its seconds
  // to the text model and its moment as the end of the progress.
  auto& duration = w.Rect("Duration", 0, 0, 1, 1, {}, false, true)->AddComponent<FixedTimes>();
  auto& progress = o->AddComponent<Zorvo::TimerProgressModel>();
  progress.endTimestampModel = engine::Ref<Zorvo::ITimestampModel>(&times);
  progress.durationTimeInSecondsModel = engine::Ref<Zorvo::ITimeInSecondsModel>(&duration);
  duration.seconds = 60;
  // The end moment is compared with engine time, not with the wall clock. Nothing steps the world
  // after this read, so the offsets below stay exact.
  const double now = engine::Time::time();
  struct Case {
    double endAhead;
    float progress;
  };
  // Progress is the time left divided by the duration and kept between 0 and 1: 30 / 60 gives 0.5,
  // an end 5 s ago gives 0, and 90 / 60 = 1.5 is cut to 1.
  for (const Case c : {Case{30, 0.5f}, Case{-5, 0.0f}, Case{90, 1.0f}}) {
    times.moment = now + c.endAhead;
    EXPECT_FLOAT_EQ(progress.GetProgress(0), c.progress) << c.endAhead;
  }
  duration.seconds = 0;  // no duration: full while the end is ahead, empty after it
  times.moment = now + 10;
  EXPECT_FLOAT_EQ(progress.GetProgress(0), 1.0f);
  times.moment = now - 10;
  EXPECT_FLOAT_EQ(progress.GetProgress(0), 0.0f);
}

TEST(StaticTimeTextByMinutesUI, TakesItsMinutesFromTheMenuParameters) {
  UiWorld w;
  auto o = w.Rect("Minutes", 0, 0, 200, 50, {}, false, false);
  o->AddComponent<engine::Text>();
  o->AddComponent<Zorvo::TextComponent>();
  auto& text = o->AddComponent<Zorvo::StaticTimeTextByMinutesUI>();
  text.minutesParameterName = "minutes";
  text._formats = {{R::SecondsMinutes, "{1} min"}};
  text.Init(Zorvo::MakeMenuParameters({{"minutes", "15"}}));
  o->SetActive(true);
  EXPECT_EQ(o->GetComponent<Zorvo::TextComponent>()->Text(), "15 min");
  // Text that is no number counts as zero minutes.
  text.Init(Zorvo::MakeMenuParameters({{"minutes", "soon"}}));
  EXPECT_EQ(text.GetTimeInSeconds(), 0);
  // 99999999 minutes are 5999999940 s, more than a 32-bit int can hold, so the result must stop at
  // the maximum and not wrap round.
  text.Init(Zorvo::MakeMenuParameters({{"minutes", "99999999"}}));
  EXPECT_EQ(text.GetTimeInSeconds(), std::numeric_limits<int>::max());  // too long: the longest time kept
}

}  // namespace

namespace {

TEST(TimerText, ATimeoutRedrawsTheObjectOfItsRedrawView) {
  Timers w;
  // Counts the draws that reach the target and otherwise behaves like its base.
  struct Probe : Zorvo::DrawableBase {
    bool OnDraw() override {
      ++draws;
      return DrawableBase::OnDraw();
    }
    int draws = 0;
  };
  auto target = w.Rect("Offer", 0, 0, 1, 1, {}, false, true);
  auto& probe = target->AddComponent<Probe>();
  auto& timer = w.Timer();
  // The object is switched off while the redraw view is added, so that its target is set before it
  // is enabled and starts to listen.
  timer.sceneObject().SetActive(false);
  auto& redraw = timer.sceneObject().AddComponent<Zorvo::RedrawObjectOnTimeout>();
  redraw.objectToRedraw = target;
  timer.sceneObject().SetActive(true);
  timer.SetTimeoutFromNow(1);
  w.clock->Advance(std::chrono::seconds(1));
  w.Step();
  // Exactly one draw: neither enabling the view nor starting the countdown may draw the target,
  // only the timeout.
  EXPECT_EQ(probe.draws, 1);
  timer.sceneObject().SetActive(false);  // disabled: it no longer listens
  timer.InitiateTimeout();
  EXPECT_EQ(probe.draws, 1);
}

}  // namespace
