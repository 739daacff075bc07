#pragma once

#include <cstdint>
#include <string>

#include "base/collections/OrderedMap.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {

/// An in-memory score table kept in descending order of score (all comparisons
/// unsigned): a new or raised score goes ahead of equal scores already there, a score
/// not above the smallest goes behind them. The local player's score is stored under
/// the class-wide `playerId`. Main thread only.
class Leaderboard {
 public:
  using Table = OrderedMap<std::string, uint32_t>;

  /// The smallest score of an empty table: all bits set.
  static constexpr uint32_t EMPTY_SMALLEST_SCORE = 4294967295u;
  static const std::string defaultPlayerId;
  /// The id of the local player's entry; starts as defaultPlayerId.
  static engine::PerWorld<std::string> playerId;

  /// The table, highest score first.
  Table leaderboard;
  /// The score of the last entry; EMPTY_SMALLEST_SCORE while the table is empty.
  uint32_t smallestScore = EMPTY_SMALLEST_SCORE;

  /// The number of entries.
  int Count() const { return leaderboard.Count(); }
  /// Takes a copy of `map` (already in descending order) as the table.
  void Set(const Table& map);
  /// Enters or moves `id` to its place for `score`.
  void SetScore(const std::string& id, uint32_t score);
  /// Moves the local player's score in this table under `id` and makes `id` the
  /// class-wide player id; nothing when `id` is the player id already.
  void SetPlayerId(const std::string& id);
  /// SetScore under playerId.
  void SetPlayerScore(uint32_t score);
  /// Whether `id` has an entry.
  bool Contains(const std::string& id) const { return leaderboard.Contains(id); }
  /// The score of `id`; KeyNotFoundError when the table has no such id.
  uint32_t GetScore(const std::string& id) const;
  /// The local player's score; KeyNotFoundError when the player has none.
  uint32_t GetPlayerScore() const;
  /// The 0-based position of `id`; -1 when absent.
  int GetRank(const std::string& id) const;
  /// GetRank of playerId.
  int GetPlayerRank() const;
  /// The score at a position; IndexOutOfRangeError outside 0 to Count - 1.
  uint32_t GetScore(int rank) const;
  /// The id at a position; the empty string outside 0 to Count - 1.
  std::string GetID(int rank) const;
  /// Walks the table; reports nothing.
  void Log() const;

 private:
  /// smallestScore from the last entry, or EMPTY_SMALLEST_SCORE for an empty table.
  void RefreshSmallest();
};

}  // namespace Zorvo
