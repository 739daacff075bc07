/*
 * Routes game-services access to one slot and guards the generic social screens with a flag. An
 * SDK's Activate sets that flag, and until then the two Show calls do nothing.
 */
#include "platform/gameservices/GameServicesSdk.h"

#include "engine/core/PerWorld.h"
#include "platform/gameservices/SimulatedGameServicesSdk.h"
#include "platform/sdk/SdkSlot.h"

namespace platform {
namespace {
using Slot = detail::SdkSlot<IGameServicesSdk, SimulatedGameServicesSdk>;

bool& GameServicesActive() {
  static engine::PerWorld<bool> active(false);
  return *active;
}
}  // namespace

IGameServicesSdk& GameServices::Current() { return Slot::Current(); }

void GameServices::Install(std::unique_ptr<IGameServicesSdk> implementation) {
  // A null implementation throws here, before the flag is cleared, so a refused install leaves the
  // active state as it was.
  Slot::Install(std::move(implementation), "game-services SDK");
  GameServicesActive() = false;
}

SimulatedGameServicesSdk& GameServices::Simulated() { return Slot::Simulated("game-services SDK"); }

bool SocialPlatform::HasActivePlatform() { return GameServicesActive(); }

void SocialPlatform::ShowAchievementsUI() {
  if (GameServicesActive()) GameServices::Current().ShowAchievementsUI();
}

void SocialPlatform::ShowLeaderboardUI() {
  if (GameServicesActive()) GameServices::Current().ShowLeaderboardUI("");
}

void SocialPlatform::SetGameServicesActive(bool active) { GameServicesActive() = active; }

}  // namespace platform
