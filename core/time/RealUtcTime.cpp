/*
 * Keeps a clock anchored to server time by storing a server time and the matching device time in
 * GameState. A time arrives as text or as a number, is compared with the device clock, and either
 * replaces the anchor or raises the tampering event. Current time is then the stored server time
 * plus the device time elapsed since the anchor, so reading it needs no new server answer.
 */
#include "core/time/RealUtcTime.h"

#include <cmath>

#include "base/time/TimeUtils.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {
namespace {

engine::Event<int64_t>& GotTimeEvent() {
  static engine::PerWorldEvent<int64_t> event;
  return event;
}

engine::Event<>& TamperingEvent() {
  static engine::PerWorldEvent<> event;
  return event;
}

// Both sides in single precision, as the tolerances are.
bool Matches(double a, double b, float tolerance) {
  // Floats near present unix times are 128 seconds apart, so a comparison of absolute times is
  // that coarse, while small elapsed times keep whole seconds exactly. A NaN on either side does
  // not match.
  return tolerance >= std::fabs(static_cast<float>(a) - static_cast<float>(b));
}

}  // namespace

bool RealUtcTime::GotRealTime() { return GameState::Instance().GotUtcTime; }
void RealUtcTime::SetGotRealTime(bool value) { GameState::Instance().GotUtcTime = value; }

int64_t RealUtcTime::LastRealTime() { return TimeUtils::ToWholeSeconds(GameState::Instance().LastUtcTime); }
void RealUtcTime::SetLastRealTime(int64_t value) { GameState::Instance().LastUtcTime = static_cast<double>(value); }

double RealUtcTime::LastLocalTime() { return GameState::Instance().MatchingDeviceTime; }
void RealUtcTime::SetLastLocalTime(double value) { GameState::Instance().MatchingDeviceTime = value; }

double RealUtcTime::LocalTime() { return TimeUtils::NowUnixTimestamp(); }

double RealUtcTime::TimeSinceLastRealTime() { return LocalTime() - LastLocalTime(); }

double RealUtcTime::RealTime() { return LocalTime() - LastLocalTime() + static_cast<double>(LastRealTime()); }

// Truncation drops part seconds toward zero: an anchor of 1000 with 12.7 seconds elapsed gives
// 1012.
int64_t RealUtcTime::GetRealTime() {
  // In doubles, so that no value read from a damaged file can overflow the sum.
  return TimeUtils::ToWholeSeconds(static_cast<double>(LastRealTime()) + std::trunc(TimeSinceLastRealTime()));
}

void RealUtcTime::OnGotTimeString(std::string_view text) {
  auto parsed = TimeUtils::TryParseDateTime(text);
  if (!parsed) return;
  // The parser keeps to the years 1 to 9999, so the seconds fit easily.
  OnGotTimeNumber(static_cast<int64_t>(TimeUtils::ConvertToUnixTimestamp(*parsed)));
}

void RealUtcTime::OnGotTimeNumber(int64_t time) {
  const double now = LocalTime();
  // With an anchor, elapsed times are compared, so a constant offset between the clocks does not
  // matter: server 1000 at device 990, then 1105 at 1090, compares 105 with 100 and passes.
  // Without one, the absolute times are compared.
  const bool match = GotRealTime()
                         ? Matches(now - LastLocalTime(),
                                   static_cast<double>(time) - static_cast<double>(LastRealTime()), ALLOWED_DRIFT)
                         : Matches(now, static_cast<double>(time), ALLOWED_DIFFERENCE);
  if (!match) {
    if (TamperingEvent().HasHandlers()) TamperingEvent().Invoke();
    return;
  }
  // Both halves of the anchor change together and before the notifications, so handlers that read
  // the clock see the new time. A rejected time has returned above and leaves the old anchor in
  // force.
  SetLastLocalTime(now);
  SetLastRealTime(time);
  SetGotRealTime(true);
  if (GotTimeEvent().HasHandlers()) GotTimeEvent().Invoke(LastRealTime());
  GlobalMessagesHub::Instance().Dispatch(*GotUTCTimeMessage::instance);
}

engine::Event<int64_t>& RealUtcTime::OnGotTimeEvent() { return GotTimeEvent(); }

engine::Event<>& RealUtcTime::OnTimeTampering() { return TamperingEvent(); }

ENGINE_REGISTER_TYPE(RealUtcTime, "Zorvo.RealUtcTime");

}  // namespace Zorvo
