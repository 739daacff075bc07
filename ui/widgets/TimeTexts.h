#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/time/TimeUtils.h"
#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

class TextComponent;

/// A value truncated toward zero and kept inside the int range (NaN gives 0).
int ClampToInt(double value);

/// How a duration is written: which units the format shows. Each belongs to a group (the
/// largest unit it shows): seconds, minutes, hours or days.
enum class TimeResolution : int32_t {
  SecondsOnly = 0,
  SecondsMinutes = 1,
  MinutesHours = 2,
  SecondsMinutesHours = 3,
  MinutesOnly = 4,
  HoursOnly = 5,
  SecondsMinutesHoursDays = 6,
  MinutesHoursDays = 7,
  HoursDays = 8,
  DaysOnly = 9,
};

/// One format of a time text: a composite pattern whose arguments are 0 the seconds, 1 the
/// minutes, 2 the hours and 3 the days (see FormatComposite).
struct TimeFormat {
  TimeResolution resolution = TimeResolution::SecondsOnly;
  std::string format = "{1}:{0:00}";
  /// Its fields in data.
  void Fields(engine::FieldVisitor& v);
};

/// The formats of a time text by resolution, and the choice of one for a duration: the
/// largest group the duration reaches among those the table holds (within a group, the
/// first resolution held wins), with the "only" resolution of that group for a whole
/// number of its units. No format: the plain seconds.
class TimeFormats {
 public:
  static constexpr std::array<TimeResolution, 4> DAYS_RESOLUTIONS{TimeResolution::SecondsMinutesHoursDays,
                                                                  TimeResolution::MinutesHoursDays,
                                                                  TimeResolution::HoursDays, TimeResolution::DaysOnly};
  static constexpr std::array<TimeResolution, 3> HOURS_RESOLUTIONS{
      TimeResolution::SecondsMinutesHours, TimeResolution::MinutesHours, TimeResolution::HoursOnly};
  static constexpr std::array<TimeResolution, 2> MINUTES_RESOLUTIONS{TimeResolution::SecondsMinutes,
                                                                     TimeResolution::MinutesOnly};

  std::map<TimeResolution, std::string> formats;

  /// Copies the entries in order (a later entry for a resolution replaces an earlier one).
  void Fill(const std::vector<TimeFormat>& entries);
  /// The format of the first resolution of the group that the table holds, or none.
  std::optional<std::string> GetFormat(std::span<const TimeResolution> group) const;
  bool Holds(TimeResolution resolution) const { return formats.contains(resolution); }
  /// The text of `seconds` (negative parts are written as they come).
  std::string Format(int seconds) const;
};

/// Base of the drawable texts that show a duration through their format table.
class TimeText : public DrawableBase {
 public:
  using TimeResolution = Zorvo::TimeResolution;
  using TimeFormat = Zorvo::TimeFormat;

  /// The formats as laid out; copied into `formats` at creation, then dropped.
  std::vector<TimeFormat> _formats;
  TimeFormats formats;

  /// The duration to show, in whole seconds.
  virtual int GetTimeInSeconds() = 0;
  /// The format of the first resolution of the group held, or none.
  std::optional<std::string> GetFormat(std::span<const TimeResolution> group) const { return formats.GetFormat(group); }

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// The text of GetTimeInSeconds().
  std::string GetValueText();
  /// Writes the text through the object's TextComponent (nothing without one).
  void WriteText(const std::string& text);

  engine::Ref<TextComponent> textComponent;
};

/// A time text written once each time it is enabled, not on draws.
class StaticTimeText : public TimeText {
 public:
  /// Writes the text now.
  void RefreshValue() { WriteText(GetValueText()); }
  void OnEnable() override { RefreshValue(); }
};

/// A duration given in minutes by a menu parameter.
class StaticTimeTextByMinutesUI : public StaticTimeText, public IUIScript {
 public:
  std::string minutesParameterName;
  int seconds = 0;

  /// Takes the minutes of `minutesParameterName` when the map holds it (unparsable: 0).
  void Init(const MenuParametersRef& parameters) override;
  int GetTimeInSeconds() override { return seconds; }
  void Fields(engine::FieldVisitor& v) override;
};

/// A time text rewritten each frame while ticking, when the shown value changes (a text
/// that can show hours and minutes only when the minute changes, from an hour up).
class TickingTimeText : public TimeText {
 public:
  /// Raised by every rewrite. Handlers end with their subscription.
  engine::Event<> OnDisplayUpdate;

  bool IsTicking() const { return isTicking; }
  void OnUpdate() override;

 protected:
  /// Writes the text and raises OnDisplayUpdate.
  void UpdateDisplayedValue();

  int displayedSeconds = 0;
  bool isTicking = false;
};

/// Counts down to a moment in unix seconds; when the countdown reaches 0 it stops, clears
/// the moment and raises OnTimeout. A draw while no moment is set (never set, or run out)
/// raises OnTimeout too, at every such draw. Layouts may call "SetTimeoutFromNow" with the
/// seconds as argument.
class TimerText : public TickingTimeText {
 public:
  /// The end moment in unix seconds; 0 = not set.
  double timeout = 0;
  /// Raised when the countdown has run out. Handlers end with their subscription.
  engine::Event<> OnTimeout;

  /// Ends at the date (whole unix seconds); returns the moment stored.
  double SetTimeout(UtcDateTime date);
  /// Ends at the unix moment, stored as given.
  void SetTimeout(double unixSeconds);
  /// Ends `seconds` from now; returns the moment stored.
  double SetTimeoutFromNow(float seconds);
  /// Raises OnTimeout.
  virtual void InitiateTimeout();

  int GetTimeInSeconds() override;
  bool OnDraw() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A text model that writes a duration from a time model through its format table (a
/// negative duration shows as 0), whatever the index.
class TimeTextModel : public engine::Component, public ITextModel {
 public:
  using TimeResolution = Zorvo::TimeResolution;
  using TimeFormat = Zorvo::TimeFormat;

  engine::Ref<ITimeInSecondsModel> timeInSecondsModel;
  std::vector<TimeFormat> _formats;
  TimeFormats formats;

  std::string GetText(int index) override;
  void OnCreate() override { formats.Fill(_formats); }
  void Fields(engine::FieldVisitor& v) override;
};

/// A 0-1 progress of a timer: (end moment − now) ÷ duration, at most 1 and at least 0. A
/// duration of 0 or less gives 1 while the end is ahead, else 0.
class TimerProgressModelBase : public engine::Component, public IProgressModel {
 public:
  engine::Ref<ITimestampModel> endTimestampModel;
  engine::Ref<ITimeInSecondsModel> durationTimeInSecondsModel;

  float GetProgress(int index) override;
  /// The clock the end moment is on, in seconds.
  virtual double Now() const = 0;
  void Fields(engine::FieldVisitor& v) override;
};

/// A timer progress on the game-time clock (scaled seconds since start-up).
class TimerProgressModel : public TimerProgressModelBase {
 public:
  double Now() const override;
};

/// Sets its animator's "animate" trigger each time the TimerText on its object rewrites
/// its text, while enabled.
class AnimateTimerText : public engine::Component {
 public:
  static const int32_t ANIMATE_TIMER;

  engine::Ref<engine::Animator> animator;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { displayUpdate_.Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<TimerText> timer;
  engine::Subscription displayUpdate_;
};

inline constexpr engine::EnumMember<TimeResolution> kTimeResolutionMembers[] = {
    {"SecondsOnly", TimeResolution::SecondsOnly},
    {"SecondsMinutes", TimeResolution::SecondsMinutes},
    {"MinutesHours", TimeResolution::MinutesHours},
    {"SecondsMinutesHours", TimeResolution::SecondsMinutesHours},
    {"MinutesOnly", TimeResolution::MinutesOnly},
    {"HoursOnly", TimeResolution::HoursOnly},
    {"SecondsMinutesHoursDays", TimeResolution::SecondsMinutesHoursDays},
    {"MinutesHoursDays", TimeResolution::MinutesHoursDays},
    {"HoursDays", TimeResolution::HoursDays},
    {"DaysOnly", TimeResolution::DaysOnly}};
constexpr std::span<const engine::EnumMember<TimeResolution>> EnumMembers(TimeResolution) {
  return kTimeResolutionMembers;
}

}  // namespace Zorvo
