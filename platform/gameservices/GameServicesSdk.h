#pragma once

#include <memory>

#include "platform/gameservices/IGameServicesSdk.h"

namespace platform {

// What Simulated() hands out; tests script it through "platform/gameservices/SimulatedGameServicesSdk.h".
class SimulatedGameServicesSdk;

/// The game services in use: a fresh simulation for each new engine world unless
/// another was installed. Main thread only.
class GameServices {
 public:
  /// The SDK in use; owned by the platform layer, do not keep it past the world.
  static IGameServicesSdk& Current();
  /// Replaces the SDK in use for the running world; std::invalid_argument for a null one.
  static void Install(std::unique_ptr<IGameServicesSdk> implementation);
  /// The SDK in use as the simulation; std::logic_error when another kind was installed.
  static SimulatedGameServicesSdk& Simulated();
};

/// The generic social screens of the device: they open the screens of the game-services
/// SDK in use once it was activated, and nothing before. A new world or a newly
/// installed SDK starts inactive. Main thread only.
class SocialPlatform {
 public:
  /// Whether a game-services SDK has been activated since the world began.
  static bool HasActivePlatform();
  /// Opens the active platform's achievements screen.
  static void ShowAchievementsUI();
  /// Opens the active platform's list of leaderboards.
  static void ShowLeaderboardUI();
  /// Called by an SDK's Activate.
  static void SetGameServicesActive(bool active);
};

}  // namespace platform
