#pragma once

#include <cstdint>
#include <string_view>

#include "core/lifecycle/AssetSingleton.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// The server-corrected clock: a persisted pair of a server time and the device time at
/// the same moment (GameState's LastUtcTime and MatchingDeviceTime), taken from the
/// "Date" header of the connectivity probe. "Now" is the last server time plus the device
/// time elapsed since. Once anchored, a server time that drifted more than ALLOWED_DRIFT
/// seconds from the device clock since the last anchor is rejected.
///
/// Unix seconds are 64-bit here, so nothing breaks in 2038. All state is class-wide or in
/// GameState (reading it loads the state on first use). Main thread only.
class RealUtcTime : public AssetSingleton<RealUtcTime> {
 public:
  /// Seconds a first server time may differ from the device time (about 12 hours).
  static constexpr float ALLOWED_DIFFERENCE = 43500;
  /// Seconds the server's elapsed time may differ from the device's since the last anchor.
  static constexpr float ALLOWED_DRIFT = 300;

  /// A server time was accepted at least once (GameState.GotUtcTime).
  static bool GotRealTime();
  /// Sets GameState.GotUtcTime.
  static void SetGotRealTime(bool value);
  /// The last accepted server time, unix seconds (GameState.LastUtcTime truncated toward zero).
  static int64_t LastRealTime();
  /// Stores the server time, unix seconds, as a whole number.
  static void SetLastRealTime(int64_t value);
  /// The device's unix time at which LastRealTime was accepted (GameState.MatchingDeviceTime).
  static double LastLocalTime();
  /// Sets GameState.MatchingDeviceTime.
  static void SetLastLocalTime(double value);
  /// The device's unix time now, whole seconds.
  static double LocalTime();
  /// Device seconds since the last anchor.
  static double TimeSinceLastRealTime();
  /// The server-corrected unix time now.
  static double RealTime();
  /// LastRealTime plus the elapsed device seconds truncated to whole seconds.
  static int64_t GetRealTime();

  /// Parses an HTTP date text and offers it to OnGotTimeNumber; a text that does not parse changes nothing.
  static void OnGotTimeString(std::string_view text);
  /// Accepts the server time (unix seconds) when it agrees with the device clock, else
  /// raises OnTimeTampering.
  static void OnGotTimeNumber(int64_t time);

  /// Raised with the accepted server time. Ended by its subscription.
  static engine::Event<int64_t>& OnGotTimeEvent();
  /// Raised when a server time was rejected.
  static engine::Event<>& OnTimeTampering();
};

}  // namespace Zorvo
