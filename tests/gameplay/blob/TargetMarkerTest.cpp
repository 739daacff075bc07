// The aim marker on the real game: it belongs to a run, never to the menus around it.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/glue/AutoPlayer.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::PlayWorld;

/// True when the scene's target marker is drawn: its object active and its renderer on.
bool MarkerShown(PlayWorld& w) {
  engine::Ref<engine::SceneObject> field = w.t.world().FindRoot("Field");
  if (!field) return false;
  for (std::size_t i = 0; i < field->childCount(); ++i) {
    engine::SceneObject& child = field->childAt(i);
    if (child.name() != "TargetMarker") continue;
    engine::Ref<engine::SpriteRenderer> renderer = child.GetComponent<engine::SpriteRenderer>();
    return child.activeInHierarchy() && renderer && renderer->enabled();
  }
  ADD_FAILURE() << "no Field/TargetMarker in the scene";
  return false;
}

TEST(TargetMarker, IsHiddenOnTheMenusAndShownDuringARunWithATarget) {
  PlayWorld w;
  w.Boot();
  ASSERT_EQ(PlayWorld::Menu(), "MainMenu");
  EXPECT_FALSE(MarkerShown(w)) << "on the main menu";

  Zorvo::AutoPlayer player({});
  auto targeting = Zorvo::ServiceLocator::Get<Zorvo::TargetingModel>();
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return PlayWorld::Run().IsGameRunning && targeting->currentTargetEntity; }, 30));
  EXPECT_TRUE(MarkerShown(w)) << "during a run with a target";

  // Lost and over: on the game-over menu the marker is gone again.
  player.holdFire = true;
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Menu() == "GameOverMenu"; }, 120));
  w.t.StepSeconds(1);
  EXPECT_FALSE(MarkerShown(w)) << "on the game-over menu";
}

}  // namespace
