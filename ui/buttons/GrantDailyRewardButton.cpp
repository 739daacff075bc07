/*
 * Pays out the daily reward on a click, then updates the visit state and saves last, so that the
 * save includes the changes made here.
 */
#include "ui/buttons/GrantDailyRewardButton.h"

#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/data/TypeRegistry.h"
#include "social/daily/DailyChallenge.h"

namespace Zorvo {
namespace {
// Kept for each world, and shared by the buttons in it.
engine::PerWorld<bool> loggedMissingReward{false};
}  // namespace

void GrantDailyRewardButton::OnClick() {
  if (!DailyChallenge::Instance()) {
    if (!loggedMissingReward) engine::Log::Warning("GrantDailyRewardButton: no daily reward is in the scene");
    loggedMissingReward = true;
    return;
  }
  DailyChallenge::GrantDailyReward();
  GameState& state = GameState::Instance();
  // In a cycle of 7 days, visit counts 7 and 14 leave remainder 0 and choose anew; 8 leaves 1 and
  // does not.
  if (state.ConsecutiveDailyVisits % static_cast<uint32_t>(DailyChallenge::DaysInCycle()) == 0)
    DailyChallenge::ChooseRewards();
  state.FirstVisitToday = false;
  GameStateManager::Save();
}

ENGINE_REGISTER_TYPE(GrantDailyRewardButton, "Zorvo.GrantDailyRewardButton");

}  // namespace Zorvo
