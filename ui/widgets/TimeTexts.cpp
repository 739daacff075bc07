/*
 * Turns seconds into text through a table of patterns, and runs the countdowns, tickers and
 * progress values around it. A ticking text reads GetTimeInSeconds each frame, writes when the
 * reading changes and raises OnDisplayUpdate, which AnimateTimerText answers with an animator
 * trigger. Reading a TimerText is also what ends it: the read that finds no whole second left
 * clears the timeout, stops the ticking and raises OnTimeout. Code that calls GetTimeInSeconds
 * must therefore expect handlers to run.
 */
#include "ui/widgets/TimeTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/collections/CollectionsExtensions.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "ui/text/TextComponent.h"
#include "ui/widgets/CompositeFormat.h"

namespace Zorvo {

int ClampToInt(double value) {
  // NaN would pass through the clamp, and casting it or an out-of-range double to int is
  // undefined. The cast drops the fraction: 2.9 gives 2.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

void TimeFormat::Fields(engine::FieldVisitor& v) {
  v("resolution", resolution);
  v("format", format);
}

// ---- the format table ----

void TimeFormats::Fill(const std::vector<TimeFormat>& entries) {
  // A later entry for the same resolution replaces an earlier one.
  for (const TimeFormat& entry : entries) formats[entry.resolution] = entry.format;
}

std::optional<std::string> TimeFormats::GetFormat(std::span<const TimeResolution> group) const {
  // The first resolution of the group that has a pattern wins, so the group's order is its
  // preference.
  for (TimeResolution resolution : group)
    if (auto it = formats.find(resolution); it != formats.end()) return it->second;
  return std::nullopt;
}

// Goes from days down to seconds; a finer group takes over when the time is too short for the
// coarser one or nothing was chosen yet. For 3725 with an hours pattern the parts are 5, 2 and 1,
// so "{2}:{1:00}:{0:00}" gives "1:02:05". With only a minutes pattern they are 5 and 62.
std::string TimeFormats::Format(int time) const {
  const int64_t t = time;
  int64_t seconds = t, minutes = 0, hours = 0, days = 0;
  std::optional<std::string> chosen;
  if (auto format = GetFormat(DAYS_RESOLUTIONS)) {
    chosen = format;
    seconds = t % 60;
    minutes = (t / 60) % 60;
    hours = (t / 3600) % 24;
    days = t / 86400;
    if (t >= 86400 && seconds == 0 && minutes == 0 && hours == 0 && Holds(TimeResolution::DaysOnly))
      chosen = formats.at(TimeResolution::DaysOnly);
  }
  if (auto format = GetFormat(HOURS_RESOLUTIONS); format && (t < 86400 || !chosen)) {
    chosen = format;
    seconds = t % 60;
    minutes = (t / 60) % 60;
    // Not wrapped at 24, since no days pattern may be there to carry the rest: 90000 seconds are
    // 25 hours.
    hours = t / 3600;
    if (t >= 3600 && seconds == 0 && minutes == 0 && Holds(TimeResolution::HoursOnly))
      chosen = formats.at(TimeResolution::HoursOnly);
  }
  if (auto format = GetFormat(MINUTES_RESOLUTIONS); format && (t < 3600 || !chosen)) {
    chosen = format;
    seconds = t % 60;
    minutes = t / 60;
    if (t >= 60 && seconds == 0 && Holds(TimeResolution::MinutesOnly)) chosen = formats.at(TimeResolution::MinutesOnly);
  }
  // seconds needs no change: from 0 to 59 the remainder equals t, and with nothing chosen it still
  // holds all of t.
  if (Holds(TimeResolution::SecondsOnly) && (t < 60 || !chosen)) chosen = formats.at(TimeResolution::SecondsOnly);
  const int64_t arguments[] = {seconds, minutes, hours, days};
  return FormatComposite(chosen.value_or("{0}"), arguments);
}

// ---- time texts ----

void TimeText::OnCreate() {
  DrawableBase::OnCreate();
  textComponent = GetComponent<TextComponent>();
  // The laid-out list is kept (not dropped) so that copies of a live text keep their formats.
  formats.Fill(_formats);
}

std::string TimeText::GetValueText() { return formats.Format(GetTimeInSeconds()); }

void TimeText::WriteText(const std::string& text) {
  if (!textComponent) textComponent = GetComponent<TextComponent>();
  if (textComponent) textComponent->SetText(text);
}

void TimeText::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("_formats", _formats);
}

void StaticTimeTextByMinutesUI::Init(const MenuParametersRef& parameters) {
  if (!parameters || !parameters->contains(minutesParameterName)) return;
  const int64_t minutes = CollectionsExtensions::GetInt(*parameters, minutesParameterName, 0);
  // Multiplying as double avoids integer overflow; 40,000,000 minutes exceed the int range and end
  // at its maximum.
  seconds = ClampToInt(static_cast<double>(minutes) * 60);
}

void StaticTimeTextByMinutesUI::Fields(engine::FieldVisitor& v) {
  StaticTimeText::Fields(v);
  v("minutesParameterName", minutesParameterName);
  v("seconds", seconds);
}

void TickingTimeText::OnUpdate() {
  if (!isTicking) return;
  // This read may stop the ticking, but the check above has already passed, so the final 0 is
  // still written.
  const int t = GetTimeInSeconds();
  if (t == displayedSeconds) return;
  // With a MinutesHours pattern, long times are rewritten once a minute: 7325 and 7339 both fall
  // in minute 122. displayedSeconds stays at the last written reading.
  if (t >= 3600 && formats.Holds(TimeResolution::MinutesHours) && displayedSeconds / 60 == t / 60) return;
  UpdateDisplayedValue();
  displayedSeconds = t;
}

void TickingTimeText::UpdateDisplayedValue() {
  WriteText(GetValueText());
  OnDisplayUpdate.Invoke();
}

// ---- the countdown ----

double TimerText::SetTimeout(UtcDateTime date) {
  SetTimeout(TimeUtils::ConvertToUnixTimestamp(date));
  return timeout;
}

void TimerText::SetTimeout(double unixSeconds) {
  timeout = unixSeconds;
  // A timestamp of 0 stands for no timeout, so setting it stops the ticking.
  isTicking = timeout > 0;
}

double TimerText::SetTimeoutFromNow(float seconds) {
  SetTimeout(TimeUtils::NowUnixTimestamp() + seconds);
  return timeout;
}

void TimerText::InitiateTimeout() { OnTimeout.Invoke(); }

int TimerText::GetTimeInSeconds() {
  if (timeout == 0) return 0;
  // Rounding down ends the timer once less than a full second is left: 0.8 becomes 0.
  const double left = std::floor(timeout - TimeUtils::NowUnixTimestamp());
  if (left > 0) return ClampToInt(left);
  // Both are reset before the event, so a handler can start a new timeout that survives, and a
  // read from inside a handler does not raise it again.
  timeout = 0;
  isTicking = false;
  InitiateTimeout();
  return 0;
}

bool TimerText::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  // Raised before the read below, so a timeout set by a handler already counts in this draw.
  if (timeout == 0) InitiateTimeout();
  if (GetTimeInSeconds() == 0) {
    // Evaluated after the OnTimeout handlers, so it sees what they changed; a false result hides
    // the object and ends the draw.
    const bool shown = ShouldDraw();
    sceneObject().SetActive(shown);
    if (!shown) return false;
  }
  UpdateDisplayedValue();
  return true;
}

void TimerText::Fields(engine::FieldVisitor& v) {
  TickingTimeText::Fields(v);
  v("timeout", timeout);
}

// ---- models ----

std::string TimeTextModel::GetText(int) {
  const int t = timeInSecondsModel->GetTimeInSeconds(0);
  return formats.Format(std::max(t, 0));
}

void TimeTextModel::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("timeInSecondsModel", timeInSecondsModel);
  v("_formats", _formats);
}

float TimerProgressModelBase::GetProgress(int) {
  const double left = endTimestampModel->GetTimestamp(0) - Now();
  const int duration = durationTimeInSecondsModel->GetTimeInSeconds(0);
  // 30 seconds left of 120 give 0.25. Without a positive duration the division is avoided, and the
  // result is 1 until the end and 0 after it.
  const double p = duration > 0 ? left / duration : (left > 0 ? 1.0 : 0.0);
  const float narrowed = static_cast<float>(p);
  // std::max would return a NaN first argument unchanged, so it is caught here.
  if (std::isnan(narrowed)) return 0;
  return narrowed > 1 ? 1.0f : std::max(narrowed, 0.0f);
}

void TimerProgressModelBase::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("endTimestampModel", endTimestampModel);
  v("durationTimeInSecondsModel", durationTimeInSecondsModel);
}

// Game time, so the end timestamp must be on that same clock.
double TimerProgressModel::Now() const { return engine::Time::time(); }

const int32_t AnimateTimerText::ANIMATE_TIMER = engine::Animator::StringToHash("animate");

void AnimateTimerText::OnCreate() { timer = GetComponent<TimerText>(); }

void AnimateTimerText::OnEnable() {
  if (!timer) return;
  // The handler keeps its own reference to the animator set at enabling.
  engine::Ref<engine::Animator> target = animator;
  displayUpdate_ = timer->OnDisplayUpdate.Subscribe([target] {
    if (target) target->SetTrigger(ANIMATE_TIMER);
  });
}

void AnimateTimerText::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("animator", animator);
}

ENGINE_REGISTER_TYPE(StaticTimeTextByMinutesUI, "Zorvo.StaticTimeTextByMinutesUI");
ENGINE_REGISTER_TYPE(TimerText, "Zorvo.TimerText");
ENGINE_REGISTER_TYPE(TimeTextModel, "Zorvo.TimeTextModel");
ENGINE_REGISTER_TYPE(TimerProgressModel, "Zorvo.TimerProgressModel");
ENGINE_REGISTER_TYPE(AnimateTimerText, "Zorvo.AnimateTimerText");

namespace {
// The constant exists so that its initialiser registers the method at start-up. A value that is
// not a number counts as 0 seconds, which the next read of the timer treats as run out.
const bool kTimerMethods = [] {
  engine::TypeRegistry::RegisterMethod<TimerText>(
      "SetTimeoutFromNow", [](TimerText& timer, const engine::Json& seconds) {
        timer.SetTimeoutFromNow(static_cast<float>(seconds.is_number() ? seconds.NumberValue() : 0));
      });
  return true;
}();
}  // namespace

}  // namespace Zorvo
