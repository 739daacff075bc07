// The game's cheats button: unlocked by the first cheat, shown again by the second.
#include <gtest/gtest.h>

#include "gameplay/glue/GameCheats.h"
#include "tests/ui/UiFixture.h"

namespace {

using Region = Zorvo::Cheats::Tap;

TEST(GameCheats, TheFirstCheatUnlocksTheButtonAndTheSecondShowsItOnlyAfterThat) {
  ui_fixture::UiWorld w({}, 1000, 1000);
  auto button = w.Rect("CheatsButton", 0, 0, 10, 10, {}, false, true);
  auto o = w.Rect("Cheats", 0, 0, 1000, 1000);
  auto& cheats = o->AddComponent<Zorvo::GameCheats>();
  cheats.cheatsButton = button;
  // On the screen of 1000 by 1000 the taps below fall into these regions: x 100 is Left, x 900 is
  // Right, and y 900 at x 500 is Top.
  cheats.cheats = {{"unlock", {Region::Left, Region::Right}, 0}, {"show", {Region::Top}, 0}};
  // Activated only now, so the component wakes with its button and cheats already set.
  o->SetActive(true);
  w.Step();
  EXPECT_FALSE(button->activeSelf()) << "hidden when created";

  w.Tap(500, 900);  // "show" before the unlock
  EXPECT_FALSE(button->activeSelf());
  w.Tap(100, 500);
  w.Tap(900, 500);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(cheats.cheatsButtonUnlocked);

  // Switching off and on hides the button but keeps the unlock, so the second cheat alone is
  // enough from here.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(button->activeSelf()) << "hidden again when enabled";
  w.Tap(500, 900);
  EXPECT_TRUE(button->activeSelf()) << "the second cheat shows the unlocked button";
}

}  // namespace
