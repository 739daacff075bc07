/*
 * Works out the coin reward of a consecutive day, its place in the cycle, and a chance draw among
 * item rewards. Creating the component makes it the current instance, publishes its cycle length
 * and turns the item weights into cumulative chances, which ChooseReward relies on. The static
 * calls go through that instance, while granting and ownership are left to the subclass.
 */
#include "social/daily/DailyChallenge.h"

#include <stdexcept>

#include "base/maths/MathsUtils.h"
#include "base/random/RandomUtils.h"
#include "core/state/GameState.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {
namespace {

engine::PerWorldRef<DailyChallenge> instance;
engine::PerWorld<int> daysInCycle{7};

}  // namespace

void DailyChallenge::CoinReward::Fields(engine::FieldVisitor& v) {
  v("rewardImage", rewardImage);
  v("coinValue", coinValue);
}

void DailyChallenge::ItemReward::Fields(engine::FieldVisitor& v) {
  v("rewardImage", rewardImage);
  v("item", item);
  v("itemChance", itemChance);
  v("itemDescription", itemDescription);
}

void DailyChallenge::DefaultCoinConfig::Fields(engine::FieldVisitor& v) {
  v("initialAddition", initialAddition);
  v("increment", increment);
  v("defaultImage", defaultImage);
}

engine::Ref<DailyChallenge> DailyChallenge::Instance() { return instance; }

int DailyChallenge::DaysInCycle() { return daysInCycle; }

DailyChallenge& DailyChallenge::RequireInstance(const char* what) {
  engine::Ref<DailyChallenge> current = instance;
  if (!current) throw std::logic_error(std::string("DailyChallenge::") + what + ": no daily reward is in the scene");
  return *current;
}

void DailyChallenge::GrantDailyReward() { RequireInstance("GrantDailyReward")._GrantDailyReward(); }

void DailyChallenge::ChooseRewards() { RequireInstance("ChooseRewards")._ChooseRewards(); }

// Shifts to a count from 0 for the remainder and back again: with 7 days, day 7 gives 6 + 1 = 7
// and day 8 gives 0 + 1 = 1.
int DailyChallenge::GetDayInCycle(int consecutiveDay) { return MathsUtils::Mod(consecutiveDay - 1, daysInCycle) + 1; }

int DailyChallenge::GetCurrentDayInCycle() {
  return GetDayInCycle(static_cast<int>(GameState::Instance().ConsecutiveDailyVisits));
}

DailyChallenge::CoinReward DailyChallenge::GetReward(int day, bool) {
  return RequireInstance("GetReward").GetCoinReward(day);
}

// A visit count of 0 is below the first day and throws like any other day under 1.
DailyChallenge::CoinReward DailyChallenge::GetTodaysReward() const {
  return GetCoinReward(static_cast<int>(GameState::Instance().ConsecutiveDailyVisits));
}

DailyChallenge::CoinReward DailyChallenge::GetCoinReward(int day) const {
  if (day < 1)
    throw std::invalid_argument("DailyChallenge: coin reward of day " + std::to_string(day) + ", days count from 1");
  const int tableLength = static_cast<int>(dailyCoinValue.size());
  if (day <= tableLength) return dailyCoinValue[static_cast<std::size_t>(day - 1)];
  CoinReward reward;
  const int last = dailyCoinValue.empty() ? 0 : dailyCoinValue.back().coinValue;
  // With 7 table entries ending at 100, initialAddition 50 and increment 10, day 8 pays 100 + 50 +
  // 0 = 150 and day 9 pays 160. An empty table counts as ending at 0, so day 1 pays
  // initialAddition.
  reward.coinValue = last + defaultCoinConfig.initialAddition + defaultCoinConfig.increment * (day - tableLength - 1);
  reward.rewardImage = defaultCoinConfig.defaultImage;
  return reward;
}

const DailyChallenge::ItemReward* DailyChallenge::GetItemReward(int, bool) const { return nullptr; }

int DailyChallenge::ChooseReward(const std::vector<ItemReward>& rewards, int startIndex) {
  // One draw serves the whole pass, so the chance of an owned reward falls to the next one not
  // owned. With chances 0.25, 0.5 and 1, a draw of 0.4 picks index 1, or index 2 when that one is
  // owned.
  const float draw = RandomUtils::Range(MathsUtils::FloatRange{0, 1});
  for (int i = std::max(0, startIndex); i < static_cast<int>(rewards.size()); ++i) {
    const ItemReward& reward = rewards[static_cast<std::size_t>(i)];
    if (draw <= reward.itemChance && !IsRewardOwned(reward)) return i;
  }
  return -1;
}

// Weights 1, 1 and 2 become 0.25, 0.5 and 1. Run it once per list: a second pass would add up the
// cumulative values and shift the odds.
void DailyChallenge::NormalizeChance(std::vector<ItemReward>& rewards) {
  float sum = 0;
  for (const ItemReward& reward : rewards) sum += reward.itemChance;
  float running = 0;
  for (ItemReward& reward : rewards) {
    running += reward.itemChance;
    reward.itemChance = sum > 0 ? running / sum : 0;
  }
}

void DailyChallenge::OnCreate() {
  ZorvoBehaviour::OnCreate();
  instance = engine::Ref<DailyChallenge>(this);
  daysInCycle = _daysInCycle;
  NormalizeChance(miniRewards);
  NormalizeChance(grandRewards);
}

void DailyChallenge::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("_daysInCycle", _daysInCycle);
  v("miniRewardDays", miniRewardDays);
  v("defaultCoinConfig", defaultCoinConfig);
  v("dailyCoinValue", dailyCoinValue);
  v("miniRewards", miniRewards);
  v("grandRewards", grandRewards);
}

ENGINE_REGISTER_TYPE(DailyChallenge, "Zorvo.DailyChallenge");

}  // namespace Zorvo
