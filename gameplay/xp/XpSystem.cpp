/*
 * Holds level tables loaded as data, an event for level-ups and menu elements that build on them.
 * A redraw element subscribes to the event whenever it is asked whether to draw, and unsubscribes
 * when destroyed. The event and the current level are kept per world.
 */
#include "gameplay/xp/XpSystem.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::XpSystem, "Zorvo.XpSystem");
ENGINE_REGISTER_TYPE(Zorvo::RedrawOnLevelUp, "Zorvo.RedrawOnLevelUp");
ENGINE_REGISTER_TYPE(Zorvo::ShowAtXpLevelUI, "Zorvo.ShowAtXpLevelUI");

namespace Zorvo {

engine::PerWorldEvent<> XpSystem::OnLevelUp;

XpSystem::Level& XpSystem::currentLevel() {
  // Built on the first call and returned by reference, so callers share it; nothing here fills it
  // from the levels table.
  static engine::PerWorld<Level> level;
  return *level;
}

void XpSystem::Level::Fields(engine::FieldVisitor& v) {
  v("points", points);
  v("reward", reward);
  v("rewardValue", rewardValue);
}

void XpSystem::RewardValueAfterAllLevels::Fields(engine::FieldVisitor& v) {
  v("reward", reward);
  v("baseRewardValue", baseRewardValue);
  v("additionalRewardValue", additionalRewardValue);
}

void XpSystem::Fields(engine::FieldVisitor& v) {
  v("basePointsAfterAllLevels", basePointsAfterAllLevels);
  v("additionalPointsPerLevel", additionalPointsPerLevel);
  v("rewardsAfterAllLevels", rewardsAfterAllLevels);
  v("startingLevel", startingLevel);
  v("levels", levels);
}

bool RedrawOnLevelUp::ShouldDraw() {
  // The handler holds a Ref and tests it before use; a captured raw pointer would offer no such
  // test.
  engine::Ref<RedrawOnLevelUp> self(this);
  levelUp_ = XpSystem::OnLevelUp.Subscribe([self] {
    if (self) self->CheckShouldDrawAgain();
  });
  return DrawableBase::ShouldDraw();
}

void RedrawOnLevelUp::OnDestroy() {
  // Unsubscribes before the base teardown, so that no level-up asks for a redraw of an element
  // already being taken apart.
  levelUp_.Unsubscribe();
  DrawableBase::OnDestroy();
}

void ShowAtXpLevelUI::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("fromLevel", fromLevel);
  v("toLevel", toLevel);
}

}  // namespace Zorvo
