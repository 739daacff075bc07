#pragma once

#include <string>

#include "core/lifecycle/AssetSingleton.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

/// The class-wide answer to whether the device is online, and the only source of server
/// time: a GET of the setting "connectivity.probe_url" (a well-known public site) at
/// intervals of game time that grow while the answer stays the same; the reply's "Date"
/// header goes to RealUtcTime. A probe without an answer within PROBE_TIMEOUT_SECONDS of
/// real time counts as offline. An empty probe setting sends no probes (one log line);
/// the answer then follows reachability and other services. The probe routine runs on
/// the GameController for the life of the process and stands still at time scale 0.
class InternetConnectionChecker : public AssetSingleton<InternetConnectionChecker> {
 public:
  /// Real seconds a probe may wait for its reply before it counts as offline.
  static constexpr double PROBE_TIMEOUT_SECONDS = 15;
  /// Game seconds between two looks at a probe in flight.
  static constexpr float PROBE_POLL_SECONDS = 1;
  /// Seconds within which a check counts as recent.
  static constexpr float RECENT_CHECK_SECONDS = 10;

  /// Game seconds between probes after a change of the answer, and the start value.
  float basePollConnectionInterval = 20;
  /// Upper bound of the interval while online, game seconds.
  float maxConnectedPollInterval = 80;
  /// Upper bound of the interval while offline, game seconds.
  float maxDisconnectedPollInterval = 40;
  /// Factor applied to the interval after an unchanged online answer.
  float connectedIntervalIncrement = 1.3f;
  /// Factor applied after an unchanged offline answer.
  float disconnectedIntervalIncrement = 1.25f;

  /// The stored answer; it turns false at once when the platform lost reachability.
  static bool IsConnected();
  /// Stores the answer (other services set it from their own network calls); a change
  /// resets the interval to the base value.
  static void SetIsConnected(bool value);
  /// Real seconds since the answer last changed or was confirmed.
  static float TimeSinceLastCheck();
  static bool WasRecentlyConnected();
  static bool WasRecentlyDisconnected();
  /// The current interval between probes, game seconds.
  static float currentInterval();

  /// Becomes the instance, takes the answer from reachability and starts the probe routine.
  void OnGameAwake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine Probe(engine::Ref<InternetConnectionChecker> checker, std::string url);
};

}  // namespace Zorvo
