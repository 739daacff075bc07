// The texts of the game's menus on the real first scene: the framework's text views and the
// wallet's counter show the play models and the balance, and follow them as they change.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "gameplay/glue/AutoPlayer.h"
#include "monetisation/currency/CurrencyManager.h"
#include "tests/gameplay/support/PlayWorld.h"

namespace {

using gameplay_support::PlayWorld;

/// The text shown by the object whose path ends with `path` (empty when there is none).
std::string TextAt(PlayWorld& w, const std::string& path) {
  for (const auto& text : w.t.world().FindObjectsOfType<engine::Text>(true))
    if (text->sceneObject().Path().ends_with(path)) return text->text;
  return "<no " + path + ">";
}

std::string Coins() { return std::to_string(Zorvo::CurrencyManager::GetBalance(Zorvo::Currency::Coins)); }

TEST(MenuTexts, TheMenusShowTheBestStageTheStageAndTheBalanceAsTheyChange) {
  PlayWorld w;
  w.Boot();
  EXPECT_EQ(TextAt(w, "MainMenu/Panel/BestStage"), "Best stage: 0");
  EXPECT_EQ(TextAt(w, "MainMenu/Panel/Coins"), "Coins: " + Coins());

  // The in-game stage text follows each stage's start while the menu stays up.
  Zorvo::AutoPlayer player({});
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 1; }, 90));
  w.t.Step();
  EXPECT_EQ(TextAt(w, "GameGuiMenu/Panel/Stage"), "Stage 1");
  ASSERT_TRUE(w.PlayUntil(
      player, [] { return PlayWorld::Stage().StageNumber == 2; }, 90));
  w.t.Step();
  EXPECT_EQ(TextAt(w, "GameGuiMenu/Panel/Stage"), "Stage 2");

  // Coins earned in the run count up to the balance.
  const std::string before = TextAt(w, "GameGuiMenu/Panel/Coins");
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return "Coins: " + Coins() != before; }, 120))
      << "no coin was earned";
  ASSERT_TRUE(w.PlayUntil(
      player, [&] { return TextAt(w, "GameGuiMenu/Panel/Coins") == "Coins: " + Coins(); }, 30))
      << TextAt(w, "GameGuiMenu/Panel/Coins") << " while the balance is " << Coins();
}

}  // namespace
