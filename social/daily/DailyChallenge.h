#pragma once

#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// The base of a daily reward that grows with the player's consecutive days of play
/// (GameState.ConsecutiveDailyVisits) in cycles of `_daysInCycle` days: a coin amount
/// per day from `dailyCoinValue`, extended beyond it by `defaultCoinConfig`, and item
/// rewards drawn by chance. A game subclass grants the reward and says which items the
/// player owns; the component that was created last is the instance the statics use.
class DailyChallenge : public ZorvoBehaviour {
 public:
  struct RewardBase {
    /// The reward's picture (a sprite name).
    std::string rewardImage;
  };
  struct CoinReward : RewardBase {
    int coinValue = 0;
    void Fields(engine::FieldVisitor& v);
  };
  struct ItemReward : RewardBase {
    std::string item;
    /// A weight in the data; the cumulative chance once the component is created.
    float itemChance = 0;
    std::string itemDescription;
    void Fields(engine::FieldVisitor& v);
  };
  /// The coin rule for the days beyond the table.
  struct DefaultCoinConfig {
    int initialAddition = 0;
    int increment = 0;
    std::string defaultImage;
    void Fields(engine::FieldVisitor& v);
  };

  int _daysInCycle = 7;
  /// Component data that nothing reads.
  std::vector<int> miniRewardDays;
  DefaultCoinConfig defaultCoinConfig;
  std::vector<CoinReward> dailyCoinValue;
  std::vector<ItemReward> miniRewards;
  std::vector<ItemReward> grandRewards;

  /// The component created last, or unset.
  static engine::Ref<DailyChallenge> Instance();
  /// The days in a cycle, copied from the instance at its creation (7 before any).
  static int DaysInCycle();

  /// Grants the day's reward through the instance; std::logic_error without one.
  static void GrantDailyReward();
  /// Chooses the next cycle's rewards through the instance (nothing to choose here);
  /// std::logic_error without one.
  static void ChooseRewards();
  /// The day 1 to DaysInCycle() of a consecutive day, starting again after the last.
  static int GetDayInCycle(int consecutiveDay);
  /// GetDayInCycle of the player's consecutive daily visits.
  static int GetCurrentDayInCycle();
  /// The instance's coin reward of day `day` (1 or more); std::logic_error without an instance.
  static CoinReward GetReward(int day, bool dayInFuture);

  /// The coin reward of today's consecutive visit count.
  CoinReward GetTodaysReward() const;
  /// The coin reward of day `day` (1 or more): the table's entry, or beyond it the last
  /// entry plus initialAddition plus increment for each further day; std::invalid_argument below 1.
  CoinReward GetCoinReward(int day) const;
  /// No item reward is given by day.
  const ItemReward* GetItemReward(int day, bool dayInFuture) const;
  /// From `startIndex` on, the first reward whose cumulative chance reaches one uniform
  /// draw and that the player does not own; -1 when none qualifies.
  int ChooseReward(const std::vector<ItemReward>& rewards, int startIndex);
  /// Turns the weights into cumulative chances ending at 1 (all 0 when the weights sum to 0).
  static void NormalizeChance(std::vector<ItemReward>& rewards);

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Pays the day's reward (the game's subclass).
  virtual void _GrantDailyReward() = 0;
  /// Whether the player already owns the item of that reward (the game's subclass).
  virtual bool IsRewardOwned(const ItemReward& reward) = 0;
  /// Chooses the next cycle's rewards: nothing here; a game subclass may.
  virtual void _ChooseRewards() {}

 private:
  static DailyChallenge& RequireInstance(const char* what);
};

}  // namespace Zorvo
