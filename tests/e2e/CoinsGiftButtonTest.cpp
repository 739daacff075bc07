// The main menu's coins-gift button on the real first scene with a fresh data folder and
// an injected wall clock: it collects the gift and then counts down to the next one.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/currency/CurrencyManager.h"
#include "tests/gameplay/support/PlayWorld.h"
#include "tests/support/FixedWallClock.h"

namespace {

using gameplay_support::PlayWorld;
using namespace Zorvo;

// Boots the game for each test and presses the gift button as a player would, then reads the
// result from the menu's objects and the coin balance. Two clocks are involved: stepping the world
// runs frames and the menu's refreshes, while the gift's eight hours pass only when the test
// advances the injected wall clock. A test therefore advances the wall first and then steps the
// world, so that the menu can show the new time.
class CoinsGiftButton : public ::testing::Test {
 protected:
  void SetUp() override { w.Boot(); }
  // Hidden objects are searched too, because Ready and Countdown take turns being active and the
  // tests look at both. The path is matched by its ending, the first match wins, and the result is
  // empty when there is none.
  engine::Ref<engine::SceneObject> Part(const std::string& path) {
    for (const auto& o : w.t.world().FindObjectsOfType<engine::RectTransform>(true))
      if (o->sceneObject().Path().ends_with(path)) return engine::Ref<engine::SceneObject>(&o->sceneObject());
    return {};
  }
  std::string Countdown() { return Part("GiftButton/Countdown")->GetComponent<engine::Text>()->text; }

  PlayWorld w;
  // As a member it is in place before SetUp() boots the game, so the game sees the fixed time from
  // its first frame.
  testing_support::ScopedWallClock wall{testing_support::Utc(2026, 3, 2, 9, 0)};
};

TEST_F(CoinsGiftButton, CollectsTheGiftAndCountsDownToTheNextOne) {
  ASSERT_EQ(PlayWorld::Menu(), "MainMenu");
  auto button = Part("CoinsGiftButton/GiftButton");
  ASSERT_TRUE(button && button->activeInHierarchy());
  EXPECT_TRUE(Part("GiftButton/Ready")->activeInHierarchy());
  EXPECT_FALSE(Part("GiftButton/Countdown")->activeInHierarchy());
  const int before = CurrencyManager::GetBalance(Currency::Coins);

  button->GetComponent<engine::Button>()->Press();
  w.t.Step();
  EXPECT_FALSE(Part("GiftButton/Ready")->activeInHierarchy());
  ASSERT_TRUE(Part("GiftButton/Countdown")->activeInHierarchy());
  EXPECT_EQ(Countdown(), "GIFT IN 8:00:00");
  wall->Advance(std::chrono::seconds(61));
  // Just over a second of frames reaches the next refresh of the text. Eight hours are 28800
  // seconds; less 61 that leaves 28739, which is 7:58:59.
  w.t.StepSeconds(1.1);
  EXPECT_EQ(Countdown(), "GIFT IN 7:58:59") << "it counts down";
  const int paid = CurrencyManager::GetBalance(Currency::Coins) - before;
  EXPECT_GE(paid, 10);
  // The gift pays from 10 to 19 coins, so the exact amount is kept for the comparison after the
  // second press.
  EXPECT_LT(paid, 20);

  button->GetComponent<engine::Button>()->Press();
  w.t.StepSeconds(1.5);
  EXPECT_EQ(CurrencyManager::GetBalance(Currency::Coins) - before, paid) << "a closed gift pays nothing";
}

TEST_F(CoinsGiftButton, ShowsTheGiftReadyOnTheFrameItsCountdownRunsOutWithTheMenuStandingStill) {
  auto button = Part("CoinsGiftButton/GiftButton");
  ASSERT_TRUE(button);
  button->GetComponent<engine::Button>()->Press();
  w.t.StepSeconds(1.5);
  ASSERT_TRUE(Part("GiftButton/Countdown")->activeInHierarchy());
  // 28799 of the 28800 seconds pass, leaving the single second the text shows.
  wall->Advance(std::chrono::seconds(8 * 3600 - 1));
  w.t.StepSeconds(1.1);
  EXPECT_EQ(Countdown(), "GIFT IN 1");
  EXPECT_FALSE(Part("GiftButton/Ready")->activeInHierarchy()) << "not ready before its end";

  // The clock passes the end between two of the countdown's one-second refreshes.
  wall->Advance(std::chrono::seconds(3));
  // The wall clock is now two seconds past the end. Stepping three frames instead of a second
  // shows that the switch to Ready does not wait for the next refresh of the text.
  w.t.Step(3);
  EXPECT_TRUE(Part("GiftButton/Ready")->activeInHierarchy());
  EXPECT_FALSE(Part("GiftButton/Countdown")->activeInHierarchy());
  EXPECT_EQ(PlayWorld::Menu(), "MainMenu");

  const int before = CurrencyManager::GetBalance(Currency::Coins);
  button->GetComponent<engine::Button>()->Press();
  w.t.StepSeconds(1.5);
  EXPECT_GT(CurrencyManager::GetBalance(Currency::Coins), before) << "the ready gift is collected again";
  EXPECT_TRUE(Part("GiftButton/Countdown")->activeInHierarchy());
  EXPECT_FALSE(Part("GiftButton/Ready")->activeInHierarchy());
}

}  // namespace
