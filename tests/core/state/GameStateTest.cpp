/*
 * Checks the rules of the game state record, apart from its byte format: narrowing the age range,
 * comparing versions, and moving data between the record's lists and the tables shared by the
 * whole process. Init loads those lists into the tables, and BeforeSerialization writes the tables
 * back. The fixture makes a fresh world and installs a new record as the current one, which the
 * static functions then act on. Constructing a record empties the tables, so tests fill them after
 * the fixture has made its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/state/GameState.h"
#include "tests/support/TestWorld.h"

using Zorvo::GameState;

namespace {

// A world (so process-wide state starts fresh) and a current state made by hand.
class GameStateRecord : public testing::Test {
 protected:
  // Runs after the world member is built, so the record is made in a process state that is already
  // fresh.
  GameStateRecord() {
    GameState::SetInstance(std::make_unique<GameState>());
    // A plain pointer into the record that SetInstance took over; it stays valid as long as no
    // other instance replaces that one.
    state = GameState::TryInstance();
  }
  testing_support::TestWorld world;
  GameState* state;
};

std::shared_ptr<GameState::Timeout> MakeTimeout(const char* id, double time) {
  return std::make_shared<GameState::Timeout>(GameState::Timeout{id, time});
}

}  // namespace

// The steps share one record and build on each other. A minimum must exceed the old one and lie
// below a known maximum; a maximum must be below the old one and above the minimum. With 25 to 28,
// a minimum of 30 or 28 is refused and 27 is taken; after that a maximum of 27 is refused for
// touching the minimum.
TEST_F(GameStateRecord, AgesOnlyNarrowFromTheirOwnSide) {
  struct Step {
    enum { Min, Max, SetMax } what;
    int age;
    uint32_t min, max;  // expected after the step
  };
  const Step steps[] = {
      {Step::Min, 25, 25, 0},  {Step::Min, 20, 25, 0},  {Step::Min, 0, 25, 0},   {Step::SetMax, 28, 25, 28},
      {Step::Min, 30, 25, 28}, {Step::Min, 28, 25, 28}, {Step::Min, 27, 27, 28}, {Step::Max, 30, 27, 28},
      {Step::Max, 27, 27, 28}, {Step::Max, 0, 27, 28},  {Step::Max, -1, 27, 28}, {Step::Min, -1, 27, 28},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.age));
    if (step.what == Step::Min) GameState::UpdateMinAge(step.age);
    if (step.what == Step::Max) GameState::UpdateMaxAge(step.age);
    // Written straight into the field, past UpdateMaxAge, to set up the upper bound for the
    // following steps.
    if (step.what == Step::SetMax) state->MaxAge = static_cast<uint32_t>(step.age);
    EXPECT_EQ(state->MinAge, step.min);
    EXPECT_EQ(state->MaxAge, step.max);
  }
}

// A maximum of 0 stands for unknown, and the first value replaces it without a look at the
// minimum: 18 is taken although the minimum is 25. From then on the usual rule holds.
TEST_F(GameStateRecord, AnUnknownUpperBoundIsTakenWhateverTheLowerOne) {
  state->MinAge = 25;
  GameState::UpdateMaxAge(18);
  EXPECT_EQ(state->MaxAge, 18u);
  GameState::UpdateMaxAge(30);  // not below 18
  EXPECT_EQ(state->MaxAge, 18u);
}

TEST_F(GameStateRecord, ANegativeAgeIsNoAge) {
  GameState::UpdateMinAge(-3);
  GameState::UpdateMaxAge(-3);
  EXPECT_EQ(state->MinAge, 0u);
  EXPECT_EQ(state->MaxAge, 0u);
}

// Each case sets NewVersion and OldVersion and asks all four questions. "2.0.35" comes before
// "2.0.4" because '3' sorts before '4' at the first difference. Without an update, or with an old
// version that is null or empty, all four answers are no.
TEST_F(GameStateRecord, VersionsCompareAsText) {
  struct Case {
    bool newVersion;
    std::optional<std::string> oldVersion;
    const char* other;
    bool before, beforeOrAt, after, afterOrAt;
  };
  const Case cases[] = {
      {true, "2.0.35", "2.0.4", true, true, false, false},  // text order, not numbers
      {true, "2.0.4", "2.0.4", false, true, false, true},  {true, "2.1", "2.0.4", false, false, true, true},
      {true, "", "2.0.4", false, false, false, false},     {true, std::nullopt, "2.0.4", false, false, false, false},
      {false, "1.0", "2.0.4", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldVersion.value_or("(null)") + " vs " + c.other);
    state->NewVersion = c.newVersion;
    state->OldVersion = c.oldVersion;
    EXPECT_EQ(state->HasUpdatedFromBeforeVersion(c.other), c.before);
    EXPECT_EQ(state->HasUpdatedFromBeforeOrAtVersion(c.other), c.beforeOrAt);
    EXPECT_EQ(state->HasUpdatedFromAfterVersion(c.other), c.after);
    EXPECT_EQ(state->HasUpdatedFromAfterOrAtVersion(c.other), c.afterOrAt);
  }
  state->Version = "2.0.35";
  EXPECT_TRUE(state->IsBeforeOrAtVersion("2.0.4"));
  EXPECT_FALSE(state->IsAfterOrAtVersion("2.0.4"));
  EXPECT_TRUE(state->IsAfterOrAtVersion("2.0.35"));
  // A null version sorts before the empty text, hence at or before "" but not at or after it.
  state->Version.reset();
  EXPECT_TRUE(state->IsBeforeOrAtVersion(""));
  EXPECT_FALSE(state->IsAfterOrAtVersion(""));
}

// FirstSession follows from Visits on each Init: true at 1, false at 2. The event is raised by
// both calls, so listeners must cope with hearing it again.
TEST_F(GameStateRecord, InitSetsTheFirstSessionAndTellsListeners) {
  int raised = 0;
  auto subscription = GameState::OnStateLoaded.Subscribe([&] { ++raised; });
  state->Visits = 1;
  state->Init();
  EXPECT_TRUE(state->FirstSession);
  state->Visits = 2;
  state->Init();
  EXPECT_FALSE(state->FirstSession);
  EXPECT_EQ(raised, 2);
}

// Init adds to the count when the flag is set and leaves it alone otherwise: it stays 0 after the
// first call and becomes 1 after the second.
TEST_F(GameStateRecord, AFirstVisitTodayCountsOneDailyVisitPerInit) {
  state->FirstVisitToday = false;
  state->Init();
  EXPECT_EQ(state->DailyVisitsNumber, 0u);
  state->FirstVisitToday = true;
  state->Init();
  EXPECT_EQ(state->DailyVisitsNumber, 1u);
}

TEST_F(GameStateRecord, TheLaterTimeoutOfAnIdWinsAndOnlyItIsWrittenBack) {
  auto first = MakeTimeout("gift", 10);
  auto later = MakeTimeout("gift", 20);
  state->_Timeouts = {first, MakeTimeout("other", 5), later};
  state->Init();
  ASSERT_EQ(GameState::Timeouts->size(), 2u);
  // Compares pointers: the table holds the very object from the list, not a copy of it.
  EXPECT_EQ(*GameState::Timeouts->Find("gift"), later);
  state->BeforeSerialization();
  ASSERT_EQ(state->_Timeouts.size(), 2u);
  EXPECT_EQ(state->_Timeouts[0], later);  // in the place the id was first met
  EXPECT_EQ(state->_Timeouts[1]->Id, "other");
}

// Owned games follow another rule than timeouts. Writing back updates known entries where they
// stand and appends new ones, but an entry removed from the table remains in the list with its old
// version.
TEST_F(GameStateRecord, OwnedGamesAreUpdatedInPlaceAndNoneIsDropped) {
  state->_ZorvoGamesOwned = {{"Kept", "1"}, {"Updated", "1"}};
  state->Init();
  GameState::ZorvoGamesOwned->Remove("Kept");
  GameState::ZorvoGamesOwned->Set("Updated", "2");
  GameState::ZorvoGamesOwned->Set("New", "5");
  state->BeforeSerialization();
  ASSERT_EQ(state->_ZorvoGamesOwned.size(), 3u);
  EXPECT_EQ(state->_ZorvoGamesOwned[0].Game, "Kept");
  EXPECT_EQ(state->_ZorvoGamesOwned[0].Version, "1");
  EXPECT_EQ(state->_ZorvoGamesOwned[1].Version, "2");
  EXPECT_EQ(state->_ZorvoGamesOwned[2].Game, "New");
  EXPECT_EQ(state->_ZorvoGamesOwned[2].Version, "5");
}

// The table accepts a null version; it is the write-back that refuses it, by throwing before a
// save can go on.
TEST_F(GameStateRecord, ASaveFailsOnAGameWithoutVersion) {
  GameState::ZorvoGamesOwned->Set("Broken", std::nullopt);
  EXPECT_THROW(state->BeforeSerialization(), std::invalid_argument);
}

// The id or game name is the key in its table, so Init throws for an element without one instead
// of skipping it.
TEST_F(GameStateRecord, ElementsWithoutTheirKeyFailInit) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> damage;
  };
  const Case cases[] = {
      {"game",
       [](GameState& s) {
         s._ZorvoGamesOwned = {{std::nullopt, "1"}};
       }},
      {"timeout", [](GameState& s) { s._Timeouts = {std::make_shared<GameState::Timeout>()}; }},
      {"item",
       [](GameState& s) {
         s._RvsWatchedPerItem = {{std::nullopt, 1}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new record per case; making it also empties the shared tables, so what a failed Init left
    // there does not reach the next case.
    GameState s;
    c.damage(s);
    EXPECT_THROW(s.Init(), std::invalid_argument);
  }
}

// Init adds to the purchases already in the table. "earlier" keeps its place, the second "b" is
// dropped as a duplicate, and a later "c" goes to the end. Written back, the list is that table,
// not the one that was loaded.
TEST_F(GameStateRecord, PurchasesKeepTheirOrderAndAreNotClearedByInit) {
  GameState::IAPIds->Add("earlier");
  state->_IapIds = {"b", "a", "b"};
  state->Init();
  EXPECT_EQ(GameState::IAPIds->Items(), (std::vector<std::string>{"earlier", "b", "a"}));
  GameState::IAPIds->Add("c");
  state->BeforeSerialization();
  EXPECT_EQ(state->_IapIds, (std::vector<std::string>{"earlier", "b", "a", "c"}));
}

TEST_F(GameStateRecord, VideoCountsSurviveTheTableWhateverTheirSize) {
  // 4294967295 is the largest uint32_t and does not fit a signed 32-bit integer. It has to come
  // back from the table unchanged.
  state->_RvsWatchedPerItem = {{"gun", 4294967295u}, {"hat", 2}};
  state->Init();
  EXPECT_EQ(*GameState::RvsWatchedPerItem->Find("hat"), 2);
  GameState::RvsWatchedPerItem->Set("hat", 3);
  state->BeforeSerialization();
  ASSERT_EQ(state->_RvsWatchedPerItem.size(), 2u);
  EXPECT_EQ(state->_RvsWatchedPerItem[0].RvsWatched, 4294967295u);
  EXPECT_EQ(state->_RvsWatchedPerItem[1].RvsWatched, 3u);
}

// The tables belong to the class, not to one record, so even a temporary record that is not
// installed as the current one clears them. Code that makes a second GameState loses unsaved table
// entries.
TEST_F(GameStateRecord, MakingAnyRecordEmptiesTheTables) {
  GameState::IAPIds->Add("x");
  GameState::Timeouts->Set("t", MakeTimeout("t", 1));
  GameState::ZorvoGamesOwned->Set("g", "1");
  GameState::RvsWatchedPerItem->Set("i", 1);
  GameState::LocalToday = 5;
  GameState other;
  EXPECT_TRUE(GameState::IAPIds->empty());
  EXPECT_TRUE(GameState::Timeouts->empty());
  EXPECT_TRUE(GameState::ZorvoGamesOwned->empty());
  EXPECT_TRUE(GameState::RvsWatchedPerItem->empty());
  EXPECT_EQ(*GameState::LocalToday, 0);
}

// The static accessors work on the _Games field of the installed record; there is no second
// counter to keep in step.
TEST_F(GameStateRecord, GamesIsTheCurrentStatesCounter) {
  GameState::SetGames(12);
  EXPECT_EQ(state->_Games, 12u);
  EXPECT_EQ(GameState::Games(), 12);
  EXPECT_TRUE(GameState::IsInitialized());
}
