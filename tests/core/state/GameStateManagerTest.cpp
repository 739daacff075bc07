/*
 * Drives the game state manager through whole runs of the game and checks what it leaves in
 * memory, on disk and in the analytics queue. The fixture keeps one temporary folder and replaces
 * the world and wall clock on it, so data passes from run to run through files and stored
 * settings. A typical test places state files in the folder, calls Load, changes the shared
 * GameState instance, then calls Save, pauses or quits. Saves are handed to a writer and finish
 * later, so the file helpers wait for them before they look at the disk. World time is stepped by
 * hand, which makes the one-second limit on saves exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/analytics/BI.h"
#include "core/config/RemoteConfigManager.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "engine/io/StoredSettings.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "tests/core/state/StateSamples.h"
#include "tests/support/FixedWallClock.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

using testing::HasSubstr;
using testing::StartsWith;
using testing_support::Bytes;
using testing_support::ScopedWallClock;
using testing_support::TempFolder;
using testing_support::TestWorld;
using testing_support::Utc;
using Zorvo::BI;
using Zorvo::GameState;
using Zorvo::GameStateManager;
namespace fs = std::filesystem;

namespace {

// Must stay the instant StartRun gives the clock, because tests compare InstallTime and
// StateSaveTime with it directly.
constexpr double kNow = 1709294400;  // 2024-03-01 12:00:00 UTC
constexpr double kDay = 86400;

// An absent or empty id gives false. The pattern must match the whole text and accepts lower-case
// hex digits alone.
bool IsGuid(const std::optional<std::string>& text) {
  static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  return text && std::regex_match(*text, guid);
}

// A data folder that outlives the worlds run on it: each world is one run of the game.
class StateFiles : public testing::Test {
 protected:
  StateFiles() { StartRun(); }
  // Left to themselves the members would go in reverse order, the clock before the world. EndRun
  // takes the world down first, while the clock is still in place.
  ~StateFiles() override { EndRun(); }

  /// Starts a new run (a new process, as far as the game can tell) on the same folder.
  void StartRun(std::chrono::seconds offset = std::chrono::seconds(0)) {
    // The old world must be gone before the next is built; otherwise make_unique would construct
    // the new one while the old one still lived.
    EndRun();
    world = std::make_unique<TestWorld>(60, fs::path(), folder.path());
    clock = std::make_unique<ScopedWallClock>(Utc(2024, 3, 1, 12), offset);
  }
  void EndRun() {
    // Resetting an empty pointer does nothing, so this also works on the first StartRun and again
    // in the destructor after KillRun.
    world.reset();
    clock.reset();
  }
  /// Ends the run as a crash would: no quit notice, the folder as it was once the saves
  /// and stored settings handed to their writers were done.
  void KillRun() {
    // Both waits need the live world, and both must come before the snapshot, or it could miss
    // writes that were already on their way.
    GameStateManager::WaitForSaves();
    world->world().storedSettings().WaitForWrites();
    // The snapshot is kept in memory by full path. Empty folders are not recorded and do not come
    // back.
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
      if (entry.is_regular_file()) files[entry.path()] = engine::Files::ReadAll(entry.path());
    // Ending the world may itself write files, which a crash would not do. That is why the
    // snapshot is taken before this and put back after it.
    EndRun();
    // Emptying the folder first also removes files that were created while the world ended;
    // writing the snapshot back would merely overwrite files of the same name.
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    for (const auto& [path, bytes] : files) {
      // Files in subfolders lost their parent folder in the clean-up above, so it is made again
      // before the write.
      fs::create_directories(path.parent_path());
      engine::Files::WriteAll(path, bytes);
    }
  }

  std::string PathOf(const std::string& name) const { return (folder.path() / name).string(); }
  /// Whether the file exists once the saves handed to the writer are done.
  bool Exists(const std::string& name) const {
    GameStateManager::WaitForSaves();
    return engine::Files::Exists(PathOf(name));
  }

  /// Writes a state to a file of the folder, shaped by `shape`.
  void WriteState(const std::string& name, const std::function<void(GameState&)>& shape) {
    // The defaults make a file that loads without complaint: Version is needed to serialize at
    // all, and a missing id would be reported. `shape` runs last and can undo any of them. The ids
    // contain the file name, so a test can tell which copy was loaded. The bytes go straight to
    // the file, past the manager, so no backup is made.
    GameState state;
    state.Version = Zorvo::CurrentBundleVersion::version;
    state.Udid = "udid-" + name;
    state.UserId = "user-" + name;
    state.StateSaveTime = kNow;
    shape(state);
    engine::Files::WriteAll(PathOf(name), GameState::SerializeToBytes(state));
  }
  /// The state in the file once the saves handed to the writer are done.
  std::unique_ptr<GameState> ReadState(const std::string& name) {
    // Reads the disk and leaves the shared instance alone, which lets a test tell what was saved
    // from what is just in memory.
    GameStateManager::WaitForSaves();
    return GameState::Deserialize(engine::Files::ReadAll(PathOf(name)));
  }

  static std::vector<BI::Record> Events(const std::string& name) {
    std::vector<BI::Record> found;
    // Keeps the order of the queue, so tests may compare a list of events by position.
    for (const auto& record : BI::EventsQueue())
      if (record->At("event").AsString() == name) found.push_back(record);
    return found;
  }
  static std::vector<std::string> ErrorTexts() {
    std::vector<std::string> texts;
    // A record without an "error" entry still adds an empty string, so the size of the list is the
    // number of reports.
    for (const auto& record : Events("ERRORState"))
      texts.push_back(record->Contains("error") ? record->At("error").AsString() : std::string());
    return texts;
  }

  /// The information popup shown by the UI manager, or nothing.
  std::optional<std::string> PopupText() const {
    // Three cases give nothing: no UI manager, a popup that was never given parameters, and one
    // that has parameters but is not shown.
    engine::Ref<Zorvo::UIManager> ui = Zorvo::UIManager::instance;
    if (!ui) return std::nullopt;
    const auto* parameters = ui->PopupParameters("InformationPopup");
    if (!parameters || !ui->IsPopupShown("InformationPopup")) return std::nullopt;
    return parameters->at("text");
  }
  void AddUIManager() { world->Make("UI")->AddComponent<Zorvo::UIManager>(); }

  // Declared first so that it exists before the constructor body starts a run, and is destroyed
  // after the world and the clock that use it.
  TempFolder folder;
  std::unique_ptr<TestWorld> world;
  std::unique_ptr<ScopedWallClock> clock;
};

}  // namespace

// ---- a new install and the next start ----

TEST_F(StateFiles, ANewInstallMakesAStateWithIdsAndSavesItAtOnce) {
  GameStateManager::Load();
  GameState& s = GameState::Instance();
  // Finding no file still counts as a visit, so a new install starts at 1 and not 0, while
  // LastVisitDate below stays 0 because there was no earlier visit.
  EXPECT_EQ(s.Visits, 1u);
  EXPECT_TRUE(s.FirstSession);
  EXPECT_TRUE(s.NewVersion);
  EXPECT_EQ(s.Version, Zorvo::CurrentBundleVersion::version);
  EXPECT_TRUE(s.IsSoundEnabled);
  EXPECT_TRUE(s.IsMusicEnabled);
  EXPECT_EQ(s.ShopEngagement, GameState::ShopEngagementType::Stranger);
  EXPECT_EQ(s.InstallTime, kNow);
  EXPECT_EQ(s.LastVisitDate, 0);
  EXPECT_TRUE(IsGuid(s.Udid));
  EXPECT_TRUE(IsGuid(s.UserId));
  EXPECT_NE(s.Udid, s.UserId);
  EXPECT_TRUE(Zorvo::RemoteConfigManager::IsInitialized());

  ASSERT_TRUE(Exists("dat.a"));
  const std::string& version = Zorvo::CurrentBundleVersion::version;
  // The version text follows its own length. One byte is enough for a length below 128; a longer
  // version string would need a two-byte length here.
  std::string expectedStart = Bytes({0x08, 0x01, 0x12, static_cast<int>(version.size())}) + version;
  EXPECT_THAT(engine::Files::ReadAll(PathOf("dat.a")), StartsWith(expectedStart));
  EXPECT_FALSE(Exists("dat.a.bak"));  // nothing to back up yet
  // The path of the save is remembered in the stored settings, from which a later run can find the
  // file even if the data folder has changed.
  EXPECT_EQ(engine::StoredSettings::GetString("state_path"), PathOf("dat.a"));

  ASSERT_EQ(Events("new").size(), 1u);
  const auto& event = *Events("new")[0];
  EXPECT_EQ(event.At("res").AsString(), "720x1280");  // height first
  EXPECT_TRUE(event.Contains("osRepVersion"));
  EXPECT_LE(event.At("osRepVersion").AsString().size(), 45u);
  ASSERT_EQ(Events("State").size(), 1u);
  EXPECT_EQ(Events("State")[0]->At("data").AsString(), PathOf("dat.a"));
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(StateFiles, TheNextStartLoadsTheSameIdsAndCountsTheVisit) {
  GameStateManager::Load();
  // Copied, not referenced, because StartRun ends the run whose state holds them.
  const auto udid = GameState::Instance().Udid;
  const auto userId = GameState::Instance().UserId;
  StartRun();
  GameStateManager::Load();
  GameState& s = GameState::Instance();
  EXPECT_EQ(s.Udid, udid);
  EXPECT_EQ(s.UserId, userId);
  EXPECT_EQ(s.Visits, 2u);
  EXPECT_FALSE(s.FirstSession);
  EXPECT_FALSE(s.NewVersion);
  // The version number grows with saves, not with loads: the file was saved once, so it is still 1
  // although this is the second visit.
  EXPECT_EQ(s.StateVersion, 1u);
  EXPECT_TRUE(Events("new").empty());
  EXPECT_TRUE(Events("update").empty());
  ASSERT_EQ(Events("StateLoad").size(), 1u);
  EXPECT_EQ(Events("StateLoad")[0]->At("index").AsInt64(), 1);
  EXPECT_EQ(Events("StateLoad")[0]->At("time").AsInt64(), static_cast<int64_t>(kNow));
  // A load saves nothing.
  EXPECT_EQ(ReadState("dat.a")->Visits, 1u);
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(StateFiles, AnotherApplicationVersionIsReportedAndKept) {
  // Any text other than the current version will do. Load moves it to OldVersion and puts the
  // current one in its place.
  WriteState("dat.a", [](GameState& s) { s.Version = "0.9"; });
  GameStateManager::Load();
  GameState& s = GameState::Instance();
  EXPECT_TRUE(s.NewVersion);
  EXPECT_EQ(s.OldVersion, "0.9");
  EXPECT_EQ(s.Version, Zorvo::CurrentBundleVersion::version);
  EXPECT_EQ(Events("update").size(), 1u);
}

TEST_F(StateFiles, MissingIdsAreMadeAndReported) {
  WriteState("dat.a", [](GameState& s) {
    // An absent id and an empty one take different paths to the same result: each is replaced by a
    // new GUID, but the reports differ, and the one for Udid comes first.
    s.Udid.reset();
    s.UserId = "";
  });
  GameStateManager::Load();
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"Null Udid", "Empty UserId"}));
  EXPECT_TRUE(IsGuid(GameState::Instance().Udid));
  EXPECT_TRUE(IsGuid(GameState::Instance().UserId));
  // The new ids live in memory for now. The file still lacks its Udid because loading writes
  // nothing.
  EXPECT_FALSE(ReadState("dat.a")->Udid.has_value());  // written by the next save
}

TEST_F(StateFiles, IdsReachNoLogLine) {
  GameStateManager::Load();
  GameStateManager::Save();
  // The Save above falls inside the second opened by the new state's own save, so it waits; two
  // seconds are enough for it to run and log.
  world->StepSeconds(2);
  StartRun();
  GameStateManager::Load();
  const std::string udid = *GameState::Instance().Udid, userId = *GameState::Instance().UserId;
  for (const auto& entry : world->logs()) {
    EXPECT_THAT(entry.condition, testing::Not(HasSubstr(udid)));
    EXPECT_THAT(entry.condition, testing::Not(HasSubstr(userId)));
  }
}

TEST_F(StateFiles, IdsDoNotDrawFromTheGamesGenerator) {
  // A known seed gives a state to compare with. If NewGuid drew from this generator, the state
  // would move and so would every random number the game draws afterwards.
  engine::Random::InitState(42);
  const auto before = engine::Random::GetState();
  const std::string a = GameStateManager::NewGuid(), b = GameStateManager::NewGuid();
  EXPECT_EQ(engine::Random::GetState(), before);
  EXPECT_TRUE(IsGuid(a));
  EXPECT_NE(a, b);
}

// ---- days and visits ----

TEST_F(StateFiles, DailyVisitsFollowLocalMidnights) {
  using namespace std::chrono;
  using testing_support::Local;
  struct Case {
    const char* what;
    Zorvo::LocalDateTime lastVisit;  // a local midnight, as a load stores it
    Zorvo::UtcDateTime now;
    hours offset;
    bool firstToday;
    uint32_t consecutive;  // from 5
  };
  // The count starts at 5. The day after the last visit makes it 6, the same day leaves it, and a
  // gap puts it back to 1: 29 February is two days before 2 March in a leap year. Going west,
  // 03:00 UTC on the 3rd less five hours is 22:00 on the 2nd, so it is still the same day.
  const Case cases[] = {
      {"yesterday", Local(2024, 3, 1), Utc(2024, 3, 2, 0, 10), hours(0), true, 6},
      {"earlier today", Local(2024, 3, 2), Utc(2024, 3, 2, 23, 59), hours(0), false, 5},
      {"two days ago", Local(2024, 2, 29), Utc(2024, 3, 2, 9), hours(0), true, 1},
      // 23:30 UTC is already the next day two hours east.
      {"east of Greenwich", Local(2024, 3, 2), Utc(2024, 3, 2, 23, 30), hours(2), true, 6},
      {"west of Greenwich", Local(2024, 3, 2), Utc(2024, 3, 3, 3), hours(-5), false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto zone = std::make_shared<testing_support::FixedWallClock>(c.now, c.offset);
    // Must come before the conversion of lastVisit below, since a local time becomes a timestamp
    // through the offset of the current source.
    Zorvo::TimeUtils::SetSource(zone);
    GameState s;
    s.LastVisitDate = Zorvo::TimeUtils::ConvertToUnixTimestamp(c.lastVisit);
    s.ConsecutiveDailyVisits = 5;
    s.Visits = 3;
    s.Version = Zorvo::CurrentBundleVersion::version;
    // Called directly on a local state, so the day logic is tested without files or the shared
    // instance.
    GameStateManager::BeforeInit(s);
    EXPECT_EQ(s.FirstVisitToday, c.firstToday);
    EXPECT_EQ(s.ConsecutiveDailyVisits, c.consecutive);
    EXPECT_EQ(s.Visits, 4u);
    // What is stored is the start of the local day and not the time of the visit, even when the
    // visit is at 23:59.
    EXPECT_EQ(s.LastVisitDate, *GameState::LocalToday);
    EXPECT_EQ(Zorvo::TimeUtils::ToLocal(Zorvo::TimeUtils::ConvertFromUnixTimestamp(*GameState::LocalToday)),
              floor<days>(Zorvo::TimeUtils::LocalNow()));
  }
}

TEST_F(StateFiles, YesterdayAcrossAClockChangeIsStillYesterday) {
  using namespace std::chrono;
  // One hour east until 01:00 UTC on the last Sunday of March, two hours after.
  auto zone = std::make_shared<testing_support::FixedWallClock>(Utc(2024, 3, 31, 10), hours(1));
  zone->ChangeOffsetAt(floor<seconds>(Utc(2024, 3, 31, 1)), hours(2));
  Zorvo::TimeUtils::SetSource(zone);
  GameState s;
  s.LastVisitDate = Zorvo::TimeUtils::ConvertToUnixTimestamp(testing_support::Local(2024, 3, 30));
  s.ConsecutiveDailyVisits = 2;
  // Today's midnight was 23:00 UTC on the 30th, when the offset was still one hour, exactly 24
  // hours after the stored one. Using the present two-hour offset would put it at 22:00, a 23-hour
  // day, and a plain comparison with 24 hours would go wrong.
  GameStateManager::BeforeInit(s);
  EXPECT_TRUE(s.FirstVisitToday);
  EXPECT_EQ(s.ConsecutiveDailyVisits, 3u);
}

TEST_F(StateFiles, ADayWhoseMidnightIsSkippedStartsAtItsFirstExistingInstant) {
  using namespace std::chrono;
  // Four hours west until 04:00 UTC on 8 September, three hours after: the clock goes
  // from 23:59:59 on the 7th to 01:00 on the 8th. On 5 April it goes back from 01:00 to
  // 00:00, so that day's midnight happens twice.
  auto zone = std::make_shared<testing_support::FixedWallClock>(Utc(2024, 9, 7, 15), hours(-4));
  zone->ChangeOffsetAt(floor<seconds>(Utc(2024, 9, 8, 4)), hours(-3));
  zone->ChangeOffsetAt(floor<seconds>(Utc(2025, 4, 5, 4)), hours(-4));
  Zorvo::TimeUtils::SetSource(zone);
  struct Start {
    const char* what;
    Zorvo::UtcDateTime now;
    bool firstToday;
    uint32_t consecutive;
  };
  // The 8th starts at 04:00 UTC and the 9th at 03:00, so that day has 23 hours, yet the 9th still
  // follows it and the count goes to 3. On 5 April, 03:00 and 04:00 UTC are both local 00:00; the
  // first begins the day and the second must not begin it again. The 6th then starts 25 hours
  // after the first midnight. The row at 01:00 goes back in time within the 8th and also counts
  // nothing.
  const Start starts[] = {
      {"the day before", Utc(2024, 9, 7, 15), true, 1},
      {"the skipped midnight's day, 07:00", Utc(2024, 9, 8, 10), true, 2},
      {"the same day, 17:00", Utc(2024, 9, 8, 20), false, 2},
      {"the same day, 01:00", Utc(2024, 9, 8, 4), false, 2},
      {"the day after", Utc(2024, 9, 9, 12), true, 3},
      {"the day after, again", Utc(2024, 9, 9, 22), false, 3},
      {"the day before the clock goes back", Utc(2025, 4, 4, 15), true, 1},
      {"the first midnight", Utc(2025, 4, 5, 3), true, 2},
      {"the second midnight", Utc(2025, 4, 5, 4), false, 2},
      {"the day after it", Utc(2025, 4, 6, 4), true, 3},
  };
  // One state passes through all the rows, so each starts from the last visit and count the row
  // before it left. The order of the rows matters, and a failure can carry into later ones.
  GameState s;
  s.Version = Zorvo::CurrentBundleVersion::version;
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    zone->Set(start.now);
    GameStateManager::BeforeInit(s);
    EXPECT_EQ(s.FirstVisitToday, start.firstToday);
    EXPECT_EQ(s.ConsecutiveDailyVisits, start.consecutive);
  }
}

TEST_F(StateFiles, ALoadedFirstVisitOfTheDayCountsInTheDailyVisits) {
  WriteState("dat.a", [](GameState& s) {
    // Three days back is a gap that would reset the consecutive count, but DailyVisitsNumber adds
    // up days with a visit and goes from 4 to 5 regardless.
    s.LastVisitDate = kNow - 3 * kDay;
    s.DailyVisitsNumber = 4;
  });
  GameStateManager::Load();
  EXPECT_TRUE(GameState::Instance().FirstVisitToday);
  EXPECT_EQ(GameState::Instance().DailyVisitsNumber, 5u);
}

// ---- the candidates ----

TEST_F(StateFiles, TheBestCandidateWins) {
  struct Side {
    uint32_t version;
    double savedAgo;  // seconds before now
    bool udid = true;
  };
  struct Case {
    const char* what;
    Side first, second;  // "dat.a", then "dat.a.bak"
    const char* winner;
  };
  // The order of the files matters. The second candidate takes over with a higher version, or an
  // equal one saved no earlier, but not when it was saved two days before the first; twenty hours
  // is still accepted. The first is not held to that limit: in the second row its version 11 is
  // two days older and it still beats version 10. A candidate with no device id loses to one that
  // has it, whatever its version.
  const Case cases[] = {
      {"a higher version saved two days before loses", {10, 0}, {11, 2 * kDay}, "dat.a"},
      {"a lower version never wins", {11, 2 * kDay}, {10, 0}, "dat.a"},
      {"a higher version saved twenty hours before wins", {10, 0}, {11, 20 * 3600}, "dat.a.bak"},
      {"at equal versions the later time wins", {10, 60}, {10, 0}, "dat.a.bak"},
      {"at equal versions the earlier time loses", {10, 0}, {10, 60}, "dat.a"},
      {"at equal versions and times the later candidate wins", {10, 0}, {10, 0}, "dat.a.bak"},
      {"a higher version without device id loses", {10, 0}, {11, 0, false}, "dat.a"},
      {"a first candidate without device id can lose to one with", {10, 0, false}, {11, 0}, "dat.a.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Comes before the files are written, so anything the previous run leaves as it ends is
    // replaced by this case's two files.
    StartRun();
    for (const auto& entry : {std::pair{"dat.a", c.first}, std::pair{"dat.a.bak", c.second}}) {
      const std::string name = entry.first;
      const Side side = entry.second;
      WriteState(name, [&](GameState& s) {
        s.StateVersion = side.version;
        s.StateSaveTime = kNow - side.savedAgo;
        // Marks the state with its file name; this is how the winner is recognized after the load.
        s.TestId = name;
        if (!side.udid) s.Udid.reset();
      });
    }
    GameStateManager::Load();
    EXPECT_EQ(GameState::Instance().TestId, c.winner);
    EXPECT_TRUE(ErrorTexts().empty());
  }
}

TEST_F(StateFiles, ACopyCutShortNeverOutranksAWholeOne) {
  WriteState("dat.a.bak", [](GameState& s) {
    s.StateVersion = 5;
    s.TestId = "whole";
  });
  // The newer copy ends before its save time, at a field boundary: it reads without error.
  GameState newer;
  // Serializing fails without a Version, so even this throwaway state needs one.
  newer.Version = "1";
  newer.StateVersion = 6;
  std::string bytes = GameState::SerializeToBytes(newer);
  // Cuts just before the first match of the two bytes. If they were not found, find would return
  // npos, substr would keep the whole text, and the file would not be cut at all.
  engine::Files::WriteAll(PathOf("dat.a"), bytes.substr(0, bytes.find(Bytes({0xC9, 0x03}))));

  GameStateManager::Load();
  EXPECT_EQ(GameState::Instance().TestId, "whole");

  // Alone, it is used, and reads as saved now.
  engine::Files::Delete(PathOf("dat.a.bak"));
  StartRun();
  GameStateManager::Load();
  EXPECT_EQ(GameState::Instance().StateVersion, 6u);
  EXPECT_EQ(GameState::Instance().StateSaveTime, kNow);
}

TEST_F(StateFiles, TheCandidateListHoldsEachPathOnce) {
  const std::string d = folder.path().string();
  // Each folder gives the save file first and its backup second, an order the choice between equal
  // candidates depends on.
  EXPECT_EQ(GameStateManager::GetPossibleStatePaths(), (std::vector<std::string>{d + "/dat.a", d + "/dat.a.bak"}));

  TempFolder other;
  // The overriding folder goes ahead of the default one, which stays in the list, and the
  // remembered path comes last: three places with two files each make six.
  engine::AppSettings::Override("state.persistent_data_folder", other.path().string());
  const std::string p = other.path().string();
  engine::StoredSettings::SetString("state_path", d + "/older/dat.a");
  EXPECT_EQ(GameStateManager::GetPossibleStatePaths(),
            (std::vector<std::string>{p + "/dat.a", p + "/dat.a.bak", d + "/dat.a", d + "/dat.a.bak",
                                      d + "/older/dat.a", d + "/older/dat.a.bak"}));
  // The remembered path now names a file already in the list, so it adds nothing and four entries
  // remain.
  engine::StoredSettings::SetString("state_path", p + "/dat.a");
  EXPECT_EQ(GameStateManager::GetPossibleStatePaths().size(), 4u);
}

TEST_F(StateFiles, AStoredPathOutsideTheDataFoldersIsIgnored) {
  const std::string d = folder.path().string();
  TempFolder outside;
  // Five ways to be refused: another folder, a path that climbs out through "..", a different file
  // name, a relative path, and a name with an extra ending. The count of 2 below is the default
  // pair alone.
  const std::string rejected[] = {outside.path().string() + "/dat.a", d + "/../elsewhere/dat.a", d + "/notes.txt",
                                  "dat.a", d + "/dat.a.old"};
  for (const std::string& stored : rejected) {
    SCOPED_TRACE(stored);
    engine::StoredSettings::SetString("state_path", stored);
    EXPECT_EQ(GameStateManager::GetPossibleStatePaths().size(), 2u);
  }
  // Nothing outside is read, let alone deleted.
  outside.Write("dat.a", "\x18\x02");
  engine::StoredSettings::SetString("state_path", outside.path().string() + "/dat.a");
  GameStateManager::Delete(false, false);
  EXPECT_TRUE(engine::Files::Exists(outside.path() / "dat.a"));
}

TEST_F(StateFiles, AStateSavedAtAnEarlierLocationIsFound) {
  fs::create_directories(folder.path() / "older");
  WriteState("older/dat.a", [](GameState& s) { s.Coins = 77; });
  // Without this setting the search would cover the two files directly in the data folder and
  // never look in "older".
  engine::StoredSettings::SetString("state_path", PathOf("older/dat.a"));
  GameStateManager::Load();
  EXPECT_EQ(GameState::Instance().Coins, 77u);
}

// ---- damaged candidates ----

TEST_F(StateFiles, ADamagedSaveFileGivesWayToItsBackupAndIsKeptAside) {
  WriteState("dat.a.bak", [](GameState& s) {
    s.StateVersion = 5;
    s.Coins = 50;
  });
  // Counting from 0, byte 3 is the last one, the value 2 that the report below rejects as a
  // boolean.
  engine::Files::WriteAll(PathOf("dat.a"), Bytes({0x08, 0x06, 0x18, 0x02}));

  GameStateManager::Load();
  GameState& s = GameState::Instance();
  EXPECT_EQ(s.Coins, 50u);
  EXPECT_EQ(s.Udid, "udid-dat.a.bak");
  EXPECT_EQ(s.UserId, "user-dat.a.bak");
  EXPECT_TRUE(Exists("dat.a.bad"));
  // The damaged file is moved and not rewritten: its bytes are the same under the new name and
  // nothing is left under the old one.
  EXPECT_EQ(engine::Files::ReadAll(PathOf("dat.a.bad")), Bytes({0x08, 0x06, 0x18, 0x02}));
  EXPECT_FALSE(Exists("dat.a"));
  ASSERT_EQ(ErrorTexts().size(), 1u);
  // The report is shortened: " at " becomes "@", " (" becomes "(".
  EXPECT_THAT(ErrorTexts()[0], HasSubstr("Invalid boolean value 2 in field 3(NewVersion)@byte 3"));

  // The next save cannot copy the damaged bytes over the good backup.
  GameStateManager::Save();
  // With dat.a moved away there was nothing to back up, so the backup keeps version 5. The save
  // continues from the loaded state and writes version 6.
  EXPECT_EQ(ReadState("dat.a.bak")->StateVersion, 5u);
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 6u);
}

TEST_F(StateFiles, ADamagedBackupIsReportedOnceAndTheSaveFileIsUsed) {
  WriteState("dat.a", [](GameState& s) { s.Coins = 9; });
  // The bytes stop before the field they begin is complete. The backup is read, reported and set
  // aside even though the save file alone would have been enough.
  engine::Files::WriteAll(PathOf("dat.a.bak"), Bytes({0x12, 0x40, 'x'}));
  GameStateManager::Load();
  EXPECT_EQ(GameState::Instance().Coins, 9u);
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_THAT(ErrorTexts()[0], HasSubstr("Stream ended too early"));
  EXPECT_TRUE(Exists("dat.a.bak.bad"));
}

TEST_F(StateFiles, AStateThatFailsToStartGivesWayToTheNextBest) {
  // Version 9 holds a timeout without id, which the lookup table cannot take.
  WriteState("dat.a", [](GameState& s) { s.StateVersion = 9; });
  // Appending fields to a serialized message gives another readable message, so this file passes
  // the scan and fails later, when the state is started.
  engine::Files::WriteAll(PathOf("dat.a"), engine::Files::ReadAll(PathOf("dat.a")) +
                                               Bytes({0xA2, 0x03, 0x09, 0x11, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  WriteState("dat.a.bak", [](GameState& s) {
    s.StateVersion = 8;
    s.Coins = 8;
    s._IapIds = {"kept"};
  });
  int loadErrors = 0;
  auto subscription = GameStateManager::OnStateLoadingError().Subscribe([&] { ++loadErrors; });
  GameStateManager::Load();
  EXPECT_EQ(GameState::Instance().Coins, 8u);
  // The lookup lists belong to the backup's state; nothing of the failed version 9 may remain in
  // them.
  EXPECT_EQ(GameState::IAPIds->Items(), std::vector<std::string>{"kept"});
  EXPECT_TRUE(Exists("dat.a.bad"));
  EXPECT_EQ(loadErrors, 1);
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_THAT(ErrorTexts()[0], HasSubstr("has no Id"));
}

TEST_F(StateFiles, WhenNoCandidateCanBeUsedANewStateIsMadeAndSaved) {
  // Neither byte can be read as a state, so both candidates drop out during the scan and none is
  // left to start.
  engine::Files::WriteAll(PathOf("dat.a"), Bytes({0x00}));
  engine::Files::WriteAll(PathOf("dat.a.bak"), Bytes({0x0F}));
  GameStateManager::Load();
  EXPECT_EQ(GameState::Instance().Visits, 1u);
  EXPECT_EQ(Events("new").size(), 1u);
  EXPECT_EQ(ErrorTexts().size(), 1u);  // the first failure of the scan
  EXPECT_TRUE(Exists("dat.a.bad"));
  EXPECT_TRUE(Exists("dat.a.bak.bad"));
  EXPECT_EQ(ReadState("dat.a")->Visits, 1u);
}

TEST_F(StateFiles, ACrashBeforeTheRenameLeavesTheOldFileLoadable) {
  GameStateManager::Load();
  GameState::Instance().Coins = 10;
  // Gets past the second opened by the new state's save, so the Save below is written straight
  // away and not delayed.
  world->StepSeconds(1.1);
  GameStateManager::Save();  // version 2, 10 coins
  GameStateManager::WaitForSaves();
  // The next save died after writing part of its temporary file.
  GameState::Instance().Coins = 20;
  std::string next = GameState::SerializeToBytes(GameState::Instance());
  engine::Files::WriteAll(PathOf("dat.a.tmp"), next.substr(0, next.size() / 2));

  // An ordinary end of the run would save the 20 coins still in memory and hide what this test
  // looks for.
  KillRun();
  StartRun();
  GameStateManager::Load();
  EXPECT_EQ(GameState::Instance().Coins, 10u);
  EXPECT_EQ(GameState::Instance().StateVersion, 2u);
  EXPECT_TRUE(ErrorTexts().empty());
  GameStateManager::Save();
  // The half-written file was not taken for a candidate, and the next save both replaces it and
  // renames it away.
  EXPECT_FALSE(Exists("dat.a.tmp"));
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 3u);
}

// ---- saving ----

TEST_F(StateFiles, SavesAreAtMostOnePerSecond) {
  GameStateManager::Load();  // the new state's save opens the window at real time 0
  ASSERT_EQ(ReadState("dat.a")->StateVersion, 1u);
  world->StepSeconds(0.3);
  GameStateManager::Save();
  EXPECT_TRUE(GameStateManager::IsSavePending());
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 1u);
  world->StepSeconds(0.2);
  GameStateManager::Save();  // nothing more while one is pending
  world->StepSeconds(0.5);   // real time 1.0: the window is just over
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 1u);
  world->StepSeconds(0.1);  // 0.05 s after the window
  EXPECT_FALSE(GameStateManager::IsSavePending());
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 2u);
  EXPECT_EQ(ReadState("dat.a.bak")->StateVersion, 1u);
  // Two calls to Save ended in one write, so the version is 2 and not 3.
  EXPECT_EQ(GameState::Instance().StateVersion, 2u);
}

TEST_F(StateFiles, TheDelayedSaveRunsOnTheGameControllerWhenThereIsOne) {
  world->Make("GameController")->AddComponent<Zorvo::GameController>();
  GameStateManager::Load();
  world->StepSeconds(0.3);
  GameStateManager::Save();
  EXPECT_TRUE(GameStateManager::IsSavePending());
  // Brings real time to 1.1, past the end of the window, so the delayed save has had its turn.
  world->StepSeconds(0.8);
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 2u);
}

TEST_F(StateFiles, ADelayedSaveWhoseHostWentAwayStillHappens) {
  auto controller = world->Make("GameController");
  controller->AddComponent<Zorvo::GameController>();
  GameStateManager::Load();
  world->StepSeconds(0.3);
  GameStateManager::Save();
  // Destroys the object the delayed save runs on while it waits. The save must not vanish with it,
  // nor stay pending for good, which would swallow later calls to Save.
  world->world().Destroy(*controller);
  world->StepSeconds(1);
  EXPECT_FALSE(GameStateManager::IsSavePending());
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 2u);
}

TEST_F(StateFiles, APendingSaveIsWrittenOnPause) {
  GameStateManager::Load();
  world->StepSeconds(0.3);
  GameState::Instance().Coins = 3;
  GameStateManager::Save();
  // At 0.3 s the window is still open; a pause does not wait for it, as the game may not get
  // another frame.
  world->world().NotifyPause(true);
  EXPECT_FALSE(GameStateManager::IsSavePending());
  EXPECT_EQ(ReadState("dat.a")->Coins, 3u);
  // Reaches 1.8 s, past the time the delayed save would have run, to show that the pause took its
  // place.
  world->StepSeconds(1.5);
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 2u);  // no second write
}

TEST_F(StateFiles, APendingSaveIsWrittenOnQuit) {
  GameStateManager::Load();
  world->StepSeconds(0.3);
  GameState::Instance().Coins = 4;
  GameStateManager::Save();
  // Quitting at 0.3 s, still inside the window, writes the waiting save instead of dropping it.
  world->world().Shutdown();
  EXPECT_EQ(ReadState("dat.a")->Coins, 4u);
}

TEST_F(StateFiles, PauseAndQuitWriteNothingWhenNoSaveIsPending) {
  GameStateManager::Load();
  world->StepSeconds(0.3);
  GameStateManager::Save();
  // Lets the delayed save run at about 1.05 s. After that the state equals its file, so neither
  // notice has anything to write.
  world->StepSeconds(1);
  ASSERT_EQ(ReadState("dat.a")->StateVersion, 2u);
  world->world().NotifyPause(true);
  world->world().Shutdown();
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 2u);
}

TEST_F(StateFiles, AQuitWritesOnceWhatTheSessionChangedWithoutASave) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> change;
    std::function<bool(const GameState&)> kept;
  };
  const std::vector<Case> cases = {
      {"coins of runs that set no new best", [](GameState& s) { s.Coins += 7; },
       [](const GameState& s) { return s.Coins == 7; }},
      {"a downloaded configuration document", [](GameState& s) { s.SavedJsonConfig = R"({"a":1})"; },
       [](const GameState& s) { return s.SavedJsonConfig == R"({"a":1})"; }},
      {"only the visit the load counted", [](GameState&) {}, [](const GameState&) { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The run must end before the folder is emptied, or what it writes on its way out could land
    // in the folder meant to be clean.
    EndRun();
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    StartRun();
    GameStateManager::Load();  // a new state, saved at once
    StartRun();
    GameStateManager::Load();  // the second visit, counted in memory
    ASSERT_EQ(ReadState("dat.a")->Visits, 1u);
    world->StepSeconds(0.3);  // inside the one-write-per-second window
    c.change(GameState::Instance());
    world->world().Shutdown();
    std::unique_ptr<GameState> saved = ReadState("dat.a");
    EXPECT_TRUE(c.kept(*saved));
    // The load raised the visits from 1 to 2 in memory. That alone counts as a change, which is
    // why the case with an empty change is saved too.
    EXPECT_EQ(saved->Visits, 2u);
    EXPECT_EQ(saved->StateVersion, 2u);  // written once
    EXPECT_EQ(ReadState("dat.a.bak")->StateVersion, 1u);
  }
}

TEST_F(StateFiles, APauseWritesAChangedStateOnceAndAnUnchangedOneNever) {
  GameStateManager::Load();  // a new state, saved at once
  world->world().NotifyPause(true);
  world->world().NotifyPause(false);
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 1u);
  // A second save would have created a backup, so its absence confirms that the pause wrote
  // nothing.
  EXPECT_FALSE(Exists("dat.a.bak"));

  world->StepSeconds(0.3);
  GameState::Instance().Coins = 3;
  world->world().NotifyPause(true);  // inside the window: the one exception to it
  EXPECT_EQ(ReadState("dat.a")->Coins, 3u);
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 2u);
  world->world().NotifyPause(false);
  world->StepSeconds(0.3);
  world->world().NotifyPause(true);
  world->world().NotifyPause(false);
  world->world().Shutdown();
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 2u);  // nothing changed since
  EXPECT_FALSE(GameStateManager::IsSavePending());
}

TEST_F(StateFiles, AFailedBackupWritesNothingAndSaysSo) {
  AddUIManager();
  GameStateManager::Load();
  // Version 1 on disk first: a save still queued would collapse into the next one, which
  // then has no file to back up.
  GameStateManager::WaitForSaves();
  // A folder with something in it cannot be replaced by a file, so the backup step fails.
  fs::create_directories(folder.path() / "dat.a.bak" / "in-the-way");
  world->StepSeconds(1.1);
  GameState::Instance().Coins = 5;
  GameStateManager::Save();
  // The backup comes first, and when it fails the save stops there: version 1 stays on disk
  // untouched and the 5 coins remain in memory.
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 1u);
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_THAT(ErrorTexts()[0], StartsWith("Backup "));
  auto popup = PopupText();
  ASSERT_TRUE(popup);
  EXPECT_THAT(*popup, StartsWith("Backup Failed: cannot replace " + PathOf("dat.a.bak")));
  const auto& parameters = *Zorvo::UIManager::instance->PopupParameters("InformationPopup");
  EXPECT_EQ(parameters.at("dismissible"), "True");
  EXPECT_EQ(parameters.at("yes_btn"), "OK");
  EXPECT_EQ(parameters.count("no_btn"), 0u);
}

TEST_F(StateFiles, AFailedWriteKeepsTheBackupAsTheNewestCopy) {
  AddUIManager();
  GameStateManager::Load();
  world->StepSeconds(1.1);
  // Version is a required field, so turning the state into bytes fails. By then the old file has
  // already become the backup, which is why dat.a is missing below and its version 1 is found in
  // dat.a.bak.
  GameState::Instance().Version.reset();
  GameStateManager::Save();
  EXPECT_FALSE(Exists("dat.a"));
  EXPECT_EQ(ReadState("dat.a.bak")->StateVersion, 1u);
  EXPECT_EQ(GameState::Instance().StateVersion, 2u);  // kept in memory
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_THAT(ErrorTexts()[0], StartsWith("Save "));
  EXPECT_EQ(PopupText(),
            "Save Failed: Required by proto spec"
            "ification. (Parameter 'Version')");
}

TEST_F(StateFiles, AWriteThatFailsOnTheWriterIsReportedAndKeepsWhatWasStored) {
  AddUIManager();
  GameStateManager::Load();  // version 1, saved at once
  world->StepSeconds(1.1);
  GameState::Instance().Coins = 5;
  GameStateManager::Save();  // version 2
  world->StepSeconds(1.1);
  ASSERT_EQ(ReadState("dat.a")->Coins, 5u);
  // A folder where the writer makes its temporary file: the next write cannot happen.
  fs::create_directories(folder.path() / "dat.a.tmp" / "in-the-way");
  GameState::Instance().Coins = 9;
  // The error count below must cover this save alone.
  world->ClearLogs();
  GameStateManager::Save();  // version 3, handed to the writer
  world->StepSeconds(0.1);   // a frame after the write: the failure is reported
  GameStateManager::WaitForSaves();

  const std::string named = "cannot create " + PathOf("dat.a.tmp");
  auto errors = world->LogsOfType(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].condition, HasSubstr(named));
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_THAT(ErrorTexts()[0], StartsWith("Save "));
  EXPECT_THAT(ErrorTexts()[0], HasSubstr(named));
  EXPECT_THAT(PopupText().value_or(""), StartsWith("Save Failed: " + named));
  // Nothing stored is lost: the file and its backup hold the two saves before.
  EXPECT_EQ(ReadState("dat.a")->StateVersion, 2u);
  EXPECT_EQ(ReadState("dat.a")->Coins, 5u);
  // The backup was made before the write failed, so version 2 is now in both places and version 1
  // is no longer kept.
  EXPECT_EQ(ReadState("dat.a.bak")->StateVersion, 2u);

  // The state is still unsaved, so the quit writes it once the way is clear.
  fs::remove_all(folder.path() / "dat.a.tmp");
  world->world().Shutdown();
  // Read directly, without ReadState, because the shutdown has already waited for the writer.
  std::unique_ptr<GameState> saved = GameState::Deserialize(engine::Files::ReadAll(PathOf("dat.a")));
  EXPECT_EQ(saved->Coins, 9u);
  // The failed save had used up version 3 in memory, so the one written on quit is 4.
  EXPECT_EQ(saved->StateVersion, 4u);
}

TEST_F(StateFiles, PauseAndQuitReturnWithEverySaveOnDisk) {
  struct Case {
    const char* what;
    std::function<void(engine::World&)> notice;
  };
  const std::vector<Case> cases = {
      {"pause", [](engine::World& w) { w.NotifyPause(true); }},
      {"quit", [](engine::World& w) { w.Shutdown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRun();
    GameStateManager::Load();
    // Past the window of a new state's save, so the Save below goes to the writer at once and the
    // notice has a real write to wait for.
    world->StepSeconds(1.1);
    // A save file large enough that writing it takes a while.
    GameState::Instance().SavedJsonConfig = std::string(8 << 20, 'x');
    GameStateManager::Save();  // handed to the writer, not waited for
    c.notice(world->world());
    // Read without waiting: the notice itself waited.
    std::unique_ptr<GameState> saved = GameState::Deserialize(engine::Files::ReadAll(PathOf("dat.a")));
    EXPECT_EQ(saved->SavedJsonConfig.value_or("").size(), std::size_t{8 << 20});
    // Compared with memory and not with a fixed number, because the second case loads the file the
    // first one left and continues its count.
    EXPECT_EQ(saved->StateVersion, GameState::Instance().StateVersion);
  }
}

TEST_F(StateFiles, FailuresWithoutAUIManagerAreOnlyReported) {
  GameStateManager::Load();
  world->StepSeconds(1.1);
  GameState::Instance().Version.reset();
  GameStateManager::Save();
  // The same failure as with a UI manager: the report still reaches the queue, and the popup is
  // simply left out.
  EXPECT_EQ(ErrorTexts().size(), 1u);
  EXPECT_FALSE(PopupText());
}

TEST_F(StateFiles, ServerSavesSpaceOutWhenAskedForOftenAndSettleWhenNot) {
  GameStateManager::Load();
  auto saveAt = [&](double realSeconds, bool request) {
    // Moves the clock to an absolute real time without stepping frames. The calls below lie more
    // than a second apart, so the limit on local saves does not hold them back.
    world->clock().Advance(realSeconds - engine::Time::realtimeSinceStartup());
    if (request) GameStateManager::RequestSaveToServer();
    GameStateManager::Save();
  };
  saveAt(10.0, true);  // too early: no server save is wanted yet
  saveAt(11.1, true);
  EXPECT_FLOAT_EQ(GameStateManager::SaveDelayInSeconds(), 1.0f);
  saveAt(25.0, true);  // the first server save
  EXPECT_FLOAT_EQ(GameStateManager::SaveDelayInSeconds(), 1.0f);
  // The next server save is due at the last one plus the delay. 25.0 + 1.0 is 26.0, so 26.1 is
  // just late and adds 0.23; 26.1 + 1.23 is 27.33, so 27.4 adds it again. 27.4 + 1.46 is 28.86, so
  // 28.5 comes too early and changes nothing. At 40.0 the wait was far longer than the delay, and
  // 0.23 is taken off.
  saveAt(26.1, true);  // right after the next was due: spaced out
  EXPECT_FLOAT_EQ(GameStateManager::SaveDelayInSeconds(), 1.23f);
  saveAt(27.4, true);
  EXPECT_FLOAT_EQ(GameStateManager::SaveDelayInSeconds(), 1.46f);
  saveAt(28.5, true);  // before the next was due: nothing happens to the spacing
  EXPECT_FLOAT_EQ(GameStateManager::SaveDelayInSeconds(), 1.46f);
  saveAt(40.0, false);  // the request of 28.5 s is still wanted, and late now: back down
  EXPECT_FLOAT_EQ(GameStateManager::SaveDelayInSeconds(), 1.23f);
}

// ---- deleting ----

TEST_F(StateFiles, DeleteRemovesEveryCopyAndStartsAnUnsavedState) {
  AddUIManager();
  GameStateManager::Load();
  world->StepSeconds(1.1);
  // This second save creates dat.a.bak, so that Delete has a backup to remove as well.
  GameStateManager::Save();
  const auto oldUdid = GameState::Instance().Udid;
  engine::Files::WriteAll(PathOf("dat.a.bad"), "x");
  world->StepSeconds(0.2);
  GameStateManager::Save();  // pending: must not bring the old state back
  GameStateManager::Delete(false, true);
  EXPECT_FALSE(Exists("dat.a"));
  EXPECT_FALSE(Exists("dat.a.bak"));
  EXPECT_FALSE(Exists("dat.a.bad"));
  EXPECT_EQ(GameState::Instance().Visits, 1u);
  EXPECT_NE(GameState::Instance().Udid, oldUdid);
  EXPECT_EQ(Events("Delete").size(), 1u);
  EXPECT_EQ(PopupText(), "DATA DELETED!\nWait a while for server data to\nbe purged, then restart the game");
  // Passes the time when the cancelled save would have run, and then quits. Neither may write, so
  // the new state is not treated as changed until something touches it.
  world->StepSeconds(2);
  world->world().Shutdown();
  EXPECT_FALSE(Exists("dat.a"));
}

TEST_F(StateFiles, DeleteWithoutAUIManagerShowsNothingAndMayQuit) {
  GameStateManager::Load();
  // The first argument asks for the quit checked below. The second asks for the popup, which has
  // no UI manager to show it here.
  GameStateManager::Delete(true, true);
  EXPECT_FALSE(Exists("dat.a"));
  EXPECT_FALSE(PopupText());
  EXPECT_TRUE(world->world().quitRequested());
}

TEST_F(StateFiles, TheFirstUseOfTheStateLoadsIt) {
  WriteState("dat.a", [](GameState& s) { s.MaxStage = 12; });
  EXPECT_FALSE(GameState::IsInitialized());
  // Nobody called Load: asking for the instance does it, so the 12 comes from the file and not
  // from a default state.
  EXPECT_EQ(GameState::Instance().MaxStage, 12u);
  EXPECT_TRUE(GameState::IsInitialized());
}
