// The real game killed with SIGKILL at random instants while the scripted player plays
// against local servers: after every restart the save file decodes, visits, the best stage
// and the coins never go back, and no analytics record is lost or sent twice but the one
// in flight at each kill. BRIMLOW_SOAK_KILLS sets the number of kills (30 by default),
// BRIMLOW_SOAK_SEED the seed (printed, so a failure can be played again).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/reliability/Harness.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace reliability;

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

TEST(KillSoak, NothingEarnedOrRecordedIsLostAcrossKills) {
  testing_support::TestWorld world;  // decoding a state needs a running world
  testing_support::TempFolder data;
  Servers servers;
  const int kills = EnvInt("BRIMLOW_SOAK_KILLS", 30);
  const char* seedText = std::getenv("BRIMLOW_SOAK_SEED");
  const unsigned seed = seedText && *seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                              : static_cast<unsigned>(std::random_device()());
  std::printf("kill soak: %d kills, seed %u (BRIMLOW_SOAK_SEED=%u plays it again)\n", kills, seed, seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifetimeMs(150, 1500);

  std::set<std::string> queued;  // every record the game had made durable at some kill
  uint32_t visits = 0, best = 0, coins = 0;
  bool saved = false;
  for (int kill = 1; kill <= kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + " of seed " + std::to_string(seed));
    std::vector<std::string> arguments = {"--autoplay", "--runs", "100000", "--seed", std::to_string(random())};
    for (const std::string& setting : ServerSettings(servers.base)) arguments.push_back(setting);
    {
      Game game(data.path(), arguments);
      std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
      game.Kill();
    }
    for (const auto& record : CacheRecords(data.path())) queued.insert(IdentityOf(record));
    for (const auto& record : JournalRecords(data.path())) queued.insert(IdentityOf(record));

    std::unique_ptr<Zorvo::GameState> state;
    ASSERT_NO_THROW(state = SavedState(data.path() / "dat.a"));
    if (!state) {
      ASSERT_FALSE(saved) << "the save file went away";
      continue;
    }
    saved = true;
    EXPECT_GE(state->Visits, visits);
    EXPECT_GE(state->MaxStage, best);
    EXPECT_GE(state->Coins, coins);  // the scripted player spends none
    EXPECT_EQ(state->TotalCoinsSpent, 0u);
    visits = std::max(visits, state->Visits);
    best = std::max(best, state->MaxStage);
    coins = std::max(coins, state->Coins);
  }
  EXPECT_TRUE(saved);

  // A last clean run sends what waits; what it cannot send stays in the cache.
  std::vector<std::string> last = {"--fixed-fps", "60", "--seconds", "20"};
  for (const std::string& setting : ServerSettings(servers.base)) last.push_back(setting);
  ASSERT_EQ(Game(data.path(), last).Wait(), 0);
  std::unique_ptr<Zorvo::GameState> final = SavedState(data.path() / "dat.a");
  ASSERT_TRUE(final);
  EXPECT_GT(final->Visits, visits);
  EXPECT_GE(final->Coins, coins);

  std::map<std::string, int> received;
  for (const std::string& body : servers.bodies()) {
    Ext::Dictionary parsed = Ext::DictionaryFromJson(body);
    ASSERT_TRUE(parsed) << body;
    received[IdentityOf(*Ext::DictionaryFromJson(parsed->At("data").AsString()))] += 1;
  }
  std::set<std::string> left;
  for (const auto& record : CacheRecords(data.path())) left.insert(IdentityOf(record));
  int lost = 0, resent = 0;
  for (const std::string& identity : queued)
    if (!received.count(identity) && !left.count(identity)) {
      ++lost;
      ADD_FAILURE() << "lost: " << identity;
    }
  for (const auto& [identity, count] : received) resent += count - 1;
  EXPECT_EQ(lost, 0);
  // At most the upload in flight at each kill reaches the server twice.
  EXPECT_LE(resent, kills) << "records sent more than once";
  std::printf("kill soak: %zu records made durable, %zu received, %d sent twice\n", queued.size(), received.size(),
              resent);
}

}  // namespace
