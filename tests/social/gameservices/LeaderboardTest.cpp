// The in-memory score table: descending order, ties, moves and the player's entry.
#include <gtest/gtest.h>

#include "base/collections/CollectionErrors.h"
#include "social/gameservices/Leaderboard.h"
#include "tests/support/TestWorld.h"

namespace {

using Zorvo::Leaderboard;

// Walks the ranks through GetID, so the result shows the board's order from rank 0, not the order
// of insertion.
std::vector<std::string> Order(const Leaderboard& board) {
  std::vector<std::string> ids;
  for (int i = 0; i < board.Count(); ++i) ids.push_back(board.GetID(i));
  return ids;
}

struct Table : ::testing::Test {
  testing_support::TestWorld t;  // a fresh world resets the class-wide player id
  Leaderboard board;
};

TEST_F(Table, KeepsDescendingOrderAndMovesAChangedScore) {
  board.SetScore("a", 5);
  board.SetScore("b", 9);
  board.SetScore("c", 7);
  EXPECT_EQ(Order(board), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(board.smallestScore, 5u);
  // The score 8 lies between b (9) and c (7), so a moves up one place. That leaves c last, and
  // smallestScore has to rise from 5 to 7.
  board.SetScore("a", 8);
  EXPECT_EQ(Order(board), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(board.smallestScore, 7u);
  board.SetScore("d", 9);  // a new score goes ahead of an equal one
  EXPECT_EQ(Order(board), (std::vector<std::string>{"d", "b", "a", "c"}));
  board.SetScore("e", 7);  // not above the smallest: behind it
  EXPECT_EQ(Order(board), (std::vector<std::string>{"d", "b", "a", "c", "e"}));
  board.SetScore("b", 8);  // still between its neighbours: replaced in place
  EXPECT_EQ(Order(board), (std::vector<std::string>{"d", "b", "a", "c", "e"}));
  EXPECT_EQ(board.GetScore("b"), 8u);
  // Ranks count from 0, so in d, b, a, c, e the entry c has rank 3.
  EXPECT_EQ(board.GetRank("c"), 3);
  EXPECT_EQ(board.GetRank("nobody"), -1);
  // An integer argument is a rank and a string is an id; rank 0 is d with 9.
  EXPECT_EQ(board.GetScore(0), 9u);
}

TEST_F(Table, ASingleEntryIsReplacedInPlaceWhateverItsScore) {
  board.SetScore("a", 5);
  // This value is above 2147483647, so a signed 32-bit score would turn negative here. As the sole
  // entry is also the smallest, smallestScore has to follow it up.
  board.SetScore("a", 4000000000u);
  EXPECT_EQ(Order(board), std::vector<std::string>{"a"});
  EXPECT_EQ(board.smallestScore, 4000000000u);
  board.SetScore("b", 1);
  EXPECT_EQ(Order(board), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Table, ThePlayersEntryFollowsItsId) {
  EXPECT_EQ(*Leaderboard::playerId, Leaderboard::defaultPlayerId);
  board.SetScore("x", 10);
  board.SetPlayerScore(3);
  EXPECT_EQ(board.GetPlayerRank(), 1);
  // The stored score has to move to the new id: 3 stays readable and the old key is gone.
  board.SetPlayerId("g-42");
  EXPECT_EQ(*Leaderboard::playerId, "g-42");
  EXPECT_FALSE(board.Contains("player"));
  EXPECT_EQ(board.GetPlayerScore(), 3u);
  // 11 passes x's 10, so the renamed entry goes to the front, and a leftover under the old id
  // would show up as a third element.
  board.SetPlayerScore(11);
  EXPECT_EQ(Order(board), (std::vector<std::string>{"g-42", "x"}));
}

TEST_F(Table, LookupsOutsideTheTable) {
  EXPECT_EQ(board.GetID(0), "");
  EXPECT_EQ(board.GetID(-1), "");
  EXPECT_THROW(board.GetScore("nobody"), Zorvo::KeyNotFoundError);
  EXPECT_THROW(board.GetPlayerScore(), Zorvo::KeyNotFoundError);
  EXPECT_THROW(board.GetScore(0), Zorvo::IndexOutOfRangeError);
  board.Log();
  EXPECT_EQ(board.Count(), 0);
}

TEST_F(Table, SetTakesACopyOfTheMap) {
  Leaderboard::Table given;
  given.Add("p", 20);
  given.Add("q", 6);
  board.Set(given);
  EXPECT_EQ(board.smallestScore, 6u);
  // Dropping p from 20 to 1 puts it behind q (6) on the board, while the given map still reads 20.
  board.SetScore("p", 1);
  EXPECT_EQ(given.GetValue("p"), 20u);
  EXPECT_EQ(Order(board), (std::vector<std::string>{"q", "p"}));
  // An empty map has to reset smallestScore too, or the 1 left by p would remain.
  board.Set(Leaderboard::Table{});
  EXPECT_EQ(board.Count(), 0);
  EXPECT_EQ(board.smallestScore, Leaderboard::EMPTY_SMALLEST_SCORE);
}

}  // namespace
