/*
 * Keeps scores in a table ordered from highest to lowest, so that an entry's position is its rank.
 * SetScore does the placing and uses smallestScore to choose between appending and searching from
 * the top, so edits that can change the last entry have to bring smallestScore up to date. The
 * player methods work through the shared playerId.
 */
#include "social/gameservices/Leaderboard.h"

namespace Zorvo {

const std::string Leaderboard::defaultPlayerId = "player";
engine::PerWorld<std::string> Leaderboard::playerId{Leaderboard::defaultPlayerId};

void Leaderboard::RefreshSmallest() {
  // An emptied table must not keep a score it no longer holds as its smallest.
  smallestScore = leaderboard.Count() > 0 ? leaderboard.GetValueAtIndex(leaderboard.Count() - 1) : EMPTY_SMALLEST_SCORE;
}

void Leaderboard::Set(const Table& map) {
  // Copies the entries: the map's own pairs stay the caller's.
  Table table;
  for (const auto& pair : map.Pairs()) table.UnsafeAdd(pair->Key, pair->Value);
  leaderboard = std::move(table);
  RefreshSmallest();
}

void Leaderboard::SetScore(const std::string& id, uint32_t score) {
  if (leaderboard.Contains(id)) {
    const int p = leaderboard.IndexOf(id);
    // The neighbours bound the scores that need no move; at the two ends the largest and smallest
    // uint32_t stand in for them. With 50, 40, 30 the middle entry can become 45 in place, but 60
    // has to move.
    const uint32_t above = p == 0 ? EMPTY_SMALLEST_SCORE : leaderboard.GetValueAtIndex(p - 1);
    const uint32_t below = p == leaderboard.Count() - 1 ? 0u : leaderboard.GetValueAtIndex(p + 1);
    if (above >= score && score >= below) {
      leaderboard.Set(id, score);
      RefreshSmallest();
      return;
    }
    leaderboard.Remove(id);
    RefreshSmallest();
  }
  if (smallestScore < score) {
    int position = 0;
    while (position < leaderboard.Count() && leaderboard.GetValueAtIndex(position) > score) ++position;
    leaderboard.Insert(position, id, score);
    return;
  }
  // An empty table ends up here too, since no score exceeds EMPTY_SMALLEST_SCORE.
  leaderboard.Add(id, score);
  smallestScore = score;
}

void Leaderboard::SetPlayerId(const std::string& id) {
  if (id == *playerId) return;
  if (leaderboard.Contains(*playerId)) {
    const uint32_t score = leaderboard.GetValue(*playerId);
    leaderboard.Remove(*playerId);
    RefreshSmallest();
    SetScore(id, score);
  }
  // Assigned last, because the lookup and removal above need the old id.
  playerId = id;
}

void Leaderboard::SetPlayerScore(uint32_t score) { SetScore(*playerId, score); }

uint32_t Leaderboard::GetScore(const std::string& id) const { return leaderboard.GetValue(id); }

uint32_t Leaderboard::GetPlayerScore() const { return GetScore(*playerId); }

int Leaderboard::GetRank(const std::string& id) const { return leaderboard.IndexOf(id); }

int Leaderboard::GetPlayerRank() const { return GetRank(*playerId); }

uint32_t Leaderboard::GetScore(int rank) const { return leaderboard.GetValueAtIndex(rank); }

std::string Leaderboard::GetID(int rank) const {
  if (rank < 0 || rank >= leaderboard.Count()) return {};
  return leaderboard.KeyAt(rank);
}

void Leaderboard::Log() const {
  for (const auto& pair : leaderboard.Pairs()) (void)pair;
}

}  // namespace Zorvo
