// The pacing of the "having fun" popup, on the real first-scene assets and the game's
// popup layouts.
#include <gtest/gtest.h>

#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/io/Files.h"
#include "tests/monetisation/ShopWorld.h"
#include "ui/interstitial/InterstitialPopupsController.h"
#include "ui/mvc/UIMessages.h"

using namespace Zorvo;
using shop_testing::ShopWorld;

namespace {

class HavingFunPacing : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    // Hide uses this menu name by default. If the asset named another one, the tests that expect a
    // refusal would pass for the wrong reason.
    ASSERT_EQ(
        world.Asset<InterstitialPopupsController>("Assets/Menus/InterstitialPopupsController")->ShowHavingFunAfterMenu,
        "GameOverMenu");
  }
  // Replaces the unlocked items instead of adding to them, so successive cases do not build on
  // each other.
  void Player(int unlocked, int games) {
    auto& state = GameState::Instance();
    state.UnlockedItems.clear();
    for (int i = 0; i < unlocked; ++i) state.UnlockedItems.push_back("gun" + std::to_string(i));
    GameState::SetGames(games);
  }
  /// Hides the named UI; true when the popup was asked for (it is then closed again).
  bool Hide(const std::string& ui = "GameOverMenu") {
    GlobalMessagesHub::Instance().Dispatch(RootUIHiddenMessage(ui));
    world.Run(0.1);
    const bool shown = world.ui->IsPopupShown("HavingFunPopup");
    if (shown) world.ui->HidePopup("HavingFunPopup", true);
    // Lets the closing finish, so the next call starts without the popup on screen.
    world.Run(0.5);
    return shown;
  }

  ShopWorld world;
};

TEST_F(HavingFunPacing, TheFirstShowingNeedsFiveGunsAndAGameThenTwentyGamesMore) {
  Player(5, 12);
  EXPECT_FALSE(Hide("MainMenu")) << "another UI";
  EXPECT_TRUE(Hide());
  EXPECT_EQ(GameState::Instance().LastGameHavingFunShown, 12u);
  // The save is pending until flushed; without this the file could still hold the older state.
  GameStateManager::FlushPendingSave();
  EXPECT_EQ(GameState::Deserialize(engine::Files::ReadAll(GameStateManager::Path()))->LastGameHavingFunShown, 12u);
  // The popup was shown at game 12, so 13 and 31 are 1 and 19 games later, both short of twenty;
  // 32 is exactly twenty.
  for (int games : {13, 31}) {
    GameState::SetGames(games);
    EXPECT_FALSE(Hide()) << games;
  }
  GameState::SetGames(32);
  EXPECT_TRUE(Hide());
}

TEST_F(HavingFunPacing, PlayersWhoDoNotQualifyNeverSeeIt) {
  struct Case {
    const char* name;
    int unlocked, games;
    bool rated, feedback;
    uint32_t lastShown;
  };
  // Each row breaks one condition and meets the others. In the last, 10 games minus 50 is negative
  // and must not count as a long wait, as it would if it wrapped around unsigned.
  for (const Case& c : {Case{"four guns", 4, 100, false, false, 0}, Case{"no game yet", 9, 0, false, false, 0},
                        Case{"rated", 9, 100, true, false, 0}, Case{"sent feedback", 9, 100, false, true, 0},
                        Case{"shown later than now", 9, 10, false, false, 50}}) {
    Player(c.unlocked, c.games);
    auto& state = GameState::Instance();
    state.RatedGame = c.rated;
    state.SentFeedback = c.feedback;
    state.LastGameHavingFunShown = c.lastShown;
    EXPECT_FALSE(Hide()) << c.name;
    // A refusal must leave the stamp alone, or it would postpone the next showing.
    EXPECT_EQ(state.LastGameHavingFunShown, c.lastShown) << c.name;
  }
}

}  // namespace
