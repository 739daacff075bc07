/*
 * Checks how the daily reward turns a visit count into a day of the cycle, a coin value and a
 * drawn item, and how the two buttons use it. A counting subclass replaces granting, ownership and
 * choosing, so tests can steer the draw and see the calls. The static functions answer from the
 * component placed in the scene, and the visit count and first-visit flag sit in the shared
 * GameState, so a test builds its world before touching either.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/random/RandomUtils.h"
#include "core/state/GameState.h"
#include "engine/ui/Button.h"
#include "social/daily/DailyChallenge.h"
#include "tests/support/TestWorld.h"
#include "ui/buttons/GrantDailyRewardButton.h"
#include "ui/menus/DailyRewardConditionalMenuButton.h"

namespace {

using Zorvo::DailyChallenge;

/// A daily reward that counts its grants and choices and owns the items it is told.
class CountingDailyChallenge : public DailyChallenge {
 public:
  int grants = 0;
  int choices = 0;
  std::set<std::string> owned;
  using DailyChallenge::ChooseReward;

 protected:
  void _GrantDailyReward() override { ++grants; }
  // The draw asks this for ownership, so filling `owned` decides which rewards can come out.
  bool IsRewardOwned(const ItemReward& reward) override { return owned.contains(reward.item); }
  void _ChooseRewards() override { ++choices; }
};

struct DailyWorld {
  testing_support::TestWorld t;

  CountingDailyChallenge& Add(int daysInCycle) {
    // Inactive until the cycle length is set, so the component wakes with the value already in
    // place.
    auto object = t.Make("Daily", false);
    auto& daily = object->AddComponent<CountingDailyChallenge>();
    daily._daysInCycle = daysInCycle;
    object->SetActive(true);
    return daily;
  }
  engine::Ref<engine::Button> AddGrantButton() {
    auto object = t.Make("Grant");
    auto& button = object->AddComponent<engine::Button>();
    object->AddComponent<Zorvo::GrantDailyRewardButton>();
    return engine::Ref<engine::Button>(&button);
  }
};

TEST(DailyChallenge, DaysRunInCycles) {
  DailyWorld w;
  w.Add(7);
  // Days count from 1 and the last day of a cycle is 7, not 0: 14 gives 7 and 15 starts again at
  // 1. By the same rule nine visits in a row give day 2.
  for (auto [day, inCycle] : {std::pair{1, 1}, {7, 7}, {8, 1}, {14, 7}, {15, 1}})
    EXPECT_EQ(DailyChallenge::GetDayInCycle(day), inCycle) << day;
  Zorvo::GameState::Instance().ConsecutiveDailyVisits = 9;
  EXPECT_EQ(DailyChallenge::GetCurrentDayInCycle(), 2);
}

TEST(DailyChallenge, CoinsFollowTheTableThenTheLinearRule) {
  DailyWorld w;
  CountingDailyChallenge& daily = w.Add(7);
  // Starts at 5 and adds 10 a day, but counts only where the table ends. With three table days,
  // day 4 is 5 + 3 * 10 = 35 and day 6 is 5 + 5 * 10 = 55; the linear rule counts from day 1, not
  // from the end of the table.
  daily.defaultCoinConfig = {5, 10, "coins"};
  for (int value : {10, 20, 30}) daily.dailyCoinValue.push_back({{"day"}, value});
  for (auto [day, coins] : {std::pair{1, 10}, {3, 30}, {4, 35}, {6, 55}})
    EXPECT_EQ(DailyChallenge::GetReward(day, false).coinValue, coins) << day;
  EXPECT_EQ(daily.GetCoinReward(3).rewardImage, "day");
  EXPECT_EQ(daily.GetCoinReward(4).rewardImage, "coins");
  Zorvo::GameState::Instance().ConsecutiveDailyVisits = 6;
  EXPECT_EQ(daily.GetTodaysReward().coinValue, 55);
  daily.dailyCoinValue.clear();
  EXPECT_EQ(daily.GetCoinReward(1).coinValue, 5);
  EXPECT_EQ(daily.GetCoinReward(2).coinValue, 15);
  // Days start at 1, so 0 is refused with an exception.
  EXPECT_THROW(daily.GetCoinReward(0), std::invalid_argument);
}

TEST(DailyChallenge, ChancesAccumulateAndOwnedRewardsPassTheirShareOn) {
  DailyWorld w;
  auto object = w.t.Make("Daily", false);
  auto& daily = object->AddComponent<CountingDailyChallenge>();
  // Written as weights 1, 1 and 2 before activation, which turns them into running shares of the
  // total 4: 1/4, 2/4 and 4/4.
  daily.miniRewards = {{{""}, "a", 1, ""}, {{""}, "b", 1, ""}, {{""}, "c", 2, ""}};
  object->SetActive(true);
  ASSERT_EQ(daily.miniRewards.size(), 3u);
  EXPECT_FLOAT_EQ(daily.miniRewards[0].itemChance, 0.25f);
  EXPECT_FLOAT_EQ(daily.miniRewards[1].itemChance, 0.5f);
  EXPECT_FLOAT_EQ(daily.miniRewards[2].itemChance, 1.0f);
  daily.owned = {"a", "b"};
  // The draw is random, so it is repeated to make a lucky pass unlikely. With "a" and "b" owned,
  // their shares fall to "c" at index 2.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(daily.ChooseReward(daily.miniRewards, 0), 2);
  daily.owned = {"c"};
  // -1 is no index into the list and stands for no reward. With 2 as the second argument it comes
  // back each time, although "a" and "b" are not owned.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(daily.ChooseReward(daily.miniRewards, 2), -1);
}

TEST(GrantDailyRewardButton, GrantsEndsTheFirstVisitAndChoosesOnTheLastDayOfACycle) {
  DailyWorld w;
  CountingDailyChallenge& daily = w.Add(7);
  auto button = w.AddGrantButton();
  Zorvo::GameState& state = Zorvo::GameState::Instance();
  // In a cycle of 7, day 13 is the sixth and day 14 the seventh. The counters run on through both
  // presses, so both grant and just the second chooses.
  for (auto [day, choices] : {std::pair{13u, 0}, {14u, 1}}) {
    state.ConsecutiveDailyVisits = day;
    state.FirstVisitToday = true;
    button->Press();
    EXPECT_FALSE(state.FirstVisitToday) << day;
    EXPECT_EQ(daily.choices, choices) << day;
  }
  EXPECT_EQ(daily.grants, 2);
}

TEST(GrantDailyRewardButton, WithoutADailyRewardAClickDoesNothingAndIsLoggedOnce) {
  DailyWorld w;
  auto button = w.AddGrantButton();
  Zorvo::GameState::Instance().FirstVisitToday = true;
  button->Press();
  button->Press();
  EXPECT_TRUE(Zorvo::GameState::Instance().FirstVisitToday);
  int warnings = 0;
  // Each matching log entry adds 1, so two presses must leave a single warning.
  for (const auto& e : w.t.logs()) warnings += e.condition == "GrantDailyRewardButton: no daily reward is in the scene";
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(w.t.LogsOfType(engine::LogType::Exception).empty());
}

TEST(DailyRewardConditionalMenuButton, ItsConditionIsTheFirstVisitOfTheDay) {
  DailyWorld w;
  auto object = w.t.Make("Menu", false);
  auto& button = object->AddComponent<Zorvo::DailyRewardConditionalMenuButton>();
  for (bool first : {true, false}) {
    Zorvo::GameState::Instance().FirstVisitToday = first;
    EXPECT_EQ(button.Condition(), first);
  }
}

}  // namespace
