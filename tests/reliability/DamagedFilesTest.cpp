// The real game started on a data folder where one file it reads at start is damaged
// (cut short, a bit flipped, zero-filled, emptied, or JSON of the wrong type): it starts,
// keeps every good copy and loses at most the damaged record.
#include <gtest/gtest.h>

#include <functional>

#include "tests/reliability/Harness.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace reliability;

enum class Damage { Truncated, BitFlipped, ZeroFilled, Empty, WrongJsonType };

const char* NameOf(Damage damage) {
  switch (damage) {
    case Damage::Truncated: return "truncated";
    case Damage::BitFlipped: return "bit-flipped";
    case Damage::ZeroFilled: return "zero-filled";
    case Damage::Empty: return "empty";
    case Damage::WrongJsonType: return "wrong JSON type";
  }
  return "?";
}

constexpr Damage kDamages[] = {Damage::Truncated, Damage::BitFlipped, Damage::ZeroFilled, Damage::Empty,
                               Damage::WrongJsonType};

/// The bytes damaged: cut 5 bytes short of their end, one bit flipped in their middle (in
/// JSON, the colon nearest it), every byte zero, nothing, or JSON of the other kind
/// (`wrongType`).
std::string Damaged(const std::string& bytes, Damage damage, const std::string& wrongType, bool json = true) {
  std::string out = bytes;
  switch (damage) {
    case Damage::Truncated: out.resize(out.size() > 5 ? out.size() - 5 : 0); break;
    case Damage::BitFlipped: {
      // In a JSON text, the colon nearest the middle: a flip inside a text value would
      // leave valid JSON, which no reader can tell from the original.
      std::size_t at = out.size() / 2;
      if (json) {
        const std::size_t colon = out.find(':', at);
        if (colon != std::string::npos) at = colon;
      }
      if (!out.empty()) out[at] = static_cast<char>(out[at] ^ 0x10);
      break;
    }
    case Damage::ZeroFilled: out.assign(out.size(), '\0'); break;
    case Damage::Empty: out.clear(); break;
    case Damage::WrongJsonType: out = wrongType; break;
  }
  return out;
}

constexpr const char* kDocument = R"({"params":{"coinsMultiplier":1.5}})";

/// A data folder as the game leaves it: two clean runs (a save file and its backup, the
/// cached document, the cache of events that could not be sent) and one run killed
/// mid-way (a journal with records).
class DamagedFiles : public ::testing::Test {
 protected:
  DamagedFiles() : servers(kDocument) {
    down = DownServer();
    for (int run = 0; run < 2; ++run) EXPECT_EQ(Run(baseline.path(), {"--frames", "240"}), 0);
    Game killed(baseline.path(), Arguments({"--frames", "100000"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    killed.Kill();
  }

  static std::string DownServer() {
    testing_support::LocalHttpServer closed;
    std::string url = closed.Start();
    closed.Stop();
    return url;
  }
  std::vector<std::string> Arguments(std::vector<std::string> arguments) const {
    for (const char* fixed : {"--fixed-fps", "60", "--set"}) arguments.push_back(fixed);
    arguments.push_back("remote_config.base_url=" + servers.base);
    for (const std::string& setting : {std::string("--set"), "analytics.url=" + down + "/events", std::string("--set"),
                                       std::string("analytics.key=") + kKey})
      arguments.push_back(setting);
    return arguments;
  }
  int Run(const fs::path& data, std::vector<std::string> arguments) const {
    return Game(data, Arguments(std::move(arguments))).Wait();
  }
  /// A copy of the baseline folder with one file replaced.
  std::unique_ptr<testing_support::TempFolder> CopyWith(const std::string& name, const std::string& bytes) const {
    auto folder = std::make_unique<testing_support::TempFolder>();
    fs::copy(baseline.path(), folder->path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    engine::Files::WriteAll(folder->path() / name, bytes);
    return folder;
  }
  static std::set<std::string> Identities(const std::vector<engine::JsonObject>& records) {
    std::set<std::string> identities;
    for (const auto& record : records) identities.insert(IdentityOf(record));
    return identities;
  }
  /// Every record the folder holds (cache and journal).
  static std::set<std::string> Records(const fs::path& data) {
    std::set<std::string> all = Identities(CacheRecords(data));
    for (const std::string& identity : Identities(JournalRecords(data))) all.insert(identity);
    return all;
  }
  static std::size_t Missing(const std::set<std::string>& wanted, const std::set<std::string>& found) {
    std::size_t missing = 0;
    for (const std::string& identity : wanted) missing += !found.count(identity);
    return missing;
  }
  static bool HasEvent(const fs::path& data, const std::string& name) {
    std::vector<engine::JsonObject> records = CacheRecords(data);
    for (const auto& record : JournalRecords(data)) records.push_back(record);
    for (const auto& record : records)
      if (const engine::Json* event = record.Find("event"); event && event->is_string() && event->AsString() == name)
        return true;
    return false;
  }

  testing_support::TestWorld world;  // decoding a state needs a running world
  Servers servers;
  std::string down;
  testing_support::TempFolder baseline;
};

TEST_F(DamagedFiles, ADamagedSaveFileOrBackupGivesWayToTheGoodCopy) {
  auto saved = SavedState(baseline.path() / "dat.a");
  auto backup = SavedState(baseline.path() / "dat.a.bak");
  ASSERT_TRUE(saved && backup);
  for (const char* name : {"dat.a", "dat.a.bak"}) {
    const std::string bytes = engine::Files::ReadAll(baseline.path() / name);
    for (Damage damage : kDamages) {
      SCOPED_TRACE(std::string(name) + " " + NameOf(damage));
      auto folder = CopyWith(name, Damaged(bytes, damage, "{}", false));
      ASSERT_EQ(Run(folder->path(), {"--frames", "60"}), 0);
      std::unique_ptr<Zorvo::GameState> now;
      ASSERT_NO_THROW(now = SavedState(folder->path() / "dat.a"));
      ASSERT_TRUE(now);
      EXPECT_EQ(now->Udid, saved->Udid);  // the same player, not a new one
      const Zorvo::GameState& good = std::string(name) == "dat.a" ? *backup : *saved;
      EXPECT_GE(now->Visits, good.Visits + 1);
      EXPECT_GE(now->Coins, good.Coins);
    }
  }
}

TEST_F(DamagedFiles, ADamagedCacheOrJournalLosesAtMostTheDamagedRecord) {
  const std::set<std::string> cached = Identities(CacheRecords(baseline.path()));
  const std::set<std::string> journalled = Identities(JournalRecords(baseline.path()));
  ASSERT_FALSE(cached.empty());
  ASSERT_FALSE(journalled.empty()) << "the killed run journalled nothing";
  for (const char* name : {"event.s", "event.j"}) {
    const std::string bytes = engine::Files::ReadAll(baseline.path() / name);
    const bool isCache = std::string(name) == "event.s";
    for (Damage damage : kDamages) {
      SCOPED_TRACE(std::string(name) + " " + NameOf(damage));
      auto folder = CopyWith(name, Damaged(bytes, damage, isCache ? R"({"event":1})" : "[1]\n"));
      ASSERT_EQ(Run(folder->path(), {"--frames", "60"}), 0);
      const std::set<std::string> now = Records(folder->path());
      const std::set<std::string>& damagedSet = isCache ? cached : journalled;
      const std::set<std::string>& goodSet = isCache ? journalled : cached;
      EXPECT_EQ(Missing(goodSet, now), 0u);  // the other file's records are all kept
      if (damage == Damage::Truncated || damage == Damage::BitFlipped) {
        EXPECT_LE(Missing(damagedSet, now), 1u);
      }
      if (isCache) {
        EXPECT_TRUE(engine::Files::Exists(folder->path() / "event.s.bad"));
      }
      EXPECT_TRUE(HasEvent(folder->path(), "ERROREventsCache"));
      ASSERT_TRUE(SavedState(folder->path() / "dat.a"));
    }
  }
}

TEST_F(DamagedFiles, ADamagedCachedDocumentIsReportedAndReplacedByTheNextDownload) {
  auto saved = SavedState(baseline.path() / "dat.a");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->SavedJsonConfig, kDocument);
  for (Damage damage : kDamages) {
    SCOPED_TRACE(NameOf(damage));
    Zorvo::GameState state;
    Zorvo::GameState::Deserialize(engine::Files::ReadAll(baseline.path() / "dat.a"), state);
    state.SavedJsonConfig = Damaged(kDocument, damage, "[1]");
    auto folder = CopyWith("dat.a", Zorvo::GameState::SerializeToBytes(state));
    ASSERT_EQ(Run(folder->path(), {"--seconds", "5"}), 0);
    auto now = SavedState(folder->path() / "dat.a");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->SavedJsonConfig, kDocument);
    if (damage != Damage::Empty) {
      EXPECT_TRUE(HasEvent(folder->path(), "ERRORRemoteConfig"));
    }
  }
}

TEST_F(DamagedFiles, ADamagedSettingsFileStopsTheGameWithAClearErrorAndTouchesNoOtherFile) {
  const std::string settings = R"({"remote_config.base_url":""})";
  for (Damage damage : kDamages) {
    SCOPED_TRACE(NameOf(damage));
    auto folder = CopyWith("settings.json", Damaged(settings, damage, "[1]"));
    const std::string save = engine::Files::ReadAll(folder->path() / "dat.a");
    const std::string cache = engine::Files::ReadAll(folder->path() / "event.s");
    EXPECT_EQ(Run(folder->path(), {"--frames", "30"}), 2) << "a bad setting is a usage error";
    EXPECT_EQ(engine::Files::ReadAll(folder->path() / "dat.a"), save);
    EXPECT_EQ(engine::Files::ReadAll(folder->path() / "event.s"), cache);
  }
}

}  // namespace
