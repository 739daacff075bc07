/*
 * Answers the conditional button's question from the shared game state, read afresh whenever the
 * button applies its condition.
 */
#include "ui/menus/DailyRewardConditionalMenuButton.h"

#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {

bool DailyRewardConditionalMenuButton::Condition() { return GameState::Instance().FirstVisitToday; }

ENGINE_REGISTER_TYPE(DailyRewardConditionalMenuButton, "Zorvo.DailyRewardConditionalMenuButton");

}  // namespace Zorvo
