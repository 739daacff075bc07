/*
 * Exercises the engine's random numbers, its two kinds of settings, event subscriptions and
 * whole-file writes, using real files in temporary folders. Random, StoredSettings and AppSettings
 * are reached through static calls, so a test first puts them in a known state: a seed, a
 * TestWorld on a given folder, or a Reset. Stored values travel from a setter into memory, to
 * prefs.json through a frame or the end of a world, and back through a second world on the same
 * folder. Application settings instead are layered by one Load call, which has to come after the
 * files and environment variables it reads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "engine/core/Event.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "engine/io/StoredSettings.h"
#include "engine/math/Random.h"
#include "tests/support/TestWorld.h"

using testing_support::TempFolder;
using testing_support::TestWorld;

TEST(Random, SeededSequencesRepeatAndTheStateRoundTrips) {
  engine::Random::InitState(42);
  float a = engine::Random::value();
  // The state is taken after the first draw, so restoring it resumes at the second draw, b,
  // whereas seeding with 42 again goes back to a.
  auto state = engine::Random::GetState();
  float b = engine::Random::value();
  engine::Random::InitState(42);
  EXPECT_EQ(engine::Random::value(), a);
  engine::Random::SetState(state);
  EXPECT_EQ(engine::Random::value(), b);
  EXPECT_THROW(engine::Random::SetState({0, 0, 0, 0}), std::invalid_argument);
}

TEST(Random, RangesKeepTheirEnds) {
  engine::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The integer form leaves out its second argument and the float form may return it. With 2000
    // draws over three values, a value missing from the set means the range is wrong, not bad
    // luck.
    int v = engine::Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    seen.insert(v);
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    float u = engine::Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    // The small excess over 1 leaves room for float rounding in the squared length of a point on
    // the rim.
    ASSERT_LE(engine::Random::insideUnitCircle().SqrMagnitude(), 1.0001f);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(engine::Random::Range(9, 9), 9);
  // With the ends reversed the first argument is still the included one: Range(6, 3) may give 6, 5
  // or 4 but not 3.
  int reversed = engine::Random::Range(6, 3);
  EXPECT_TRUE(reversed > 3 && reversed <= 6);
}

TEST(StoredSettings, PersistAcrossWorldsAndKeepTheirTypes) {
  // Declared outside the inner block so that the folder outlives the first world and the second
  // one finds the file there.
  TempFolder data;
  {
    TestWorld t(60, {}, data.path());
    engine::StoredSettings::SetInt("visits", 3);
    engine::StoredSettings::SetFloat("volume", 0.5f);
    engine::StoredSettings::SetString("state_path", "/dat.a");
    t.Step();  // written at the end of the frame
  }
  TestWorld t(60, {}, data.path());
  EXPECT_EQ(engine::StoredSettings::GetInt("visits"), 3);
  EXPECT_FLOAT_EQ(engine::StoredSettings::GetFloat("volume"), 0.5f);
  EXPECT_EQ(engine::StoredSettings::GetString("state_path"), "/dat.a");
  // A key belongs to the type it was set with: asking for the float "volume" as an integer gives
  // the caller's default, not 0.5 converted to 0.
  EXPECT_EQ(engine::StoredSettings::GetInt("volume", -1), -1);  // stored as another type
  EXPECT_FALSE(engine::StoredSettings::HasKey("missing"));
  engine::StoredSettings::DeleteKey("visits");
  EXPECT_FALSE(engine::StoredSettings::HasKey("visits"));
}

// The store is written by a thread of its own: a temporary file the writer cannot get
// past (a named pipe that no one reads yet) holds that thread, not the frame. Once its
// write has failed (a pipe cannot be flushed), a later frame logs it naming the file and
// writes the store, whole in memory, again; the world's end waits for that write.
TEST(StoredSettings, AreWrittenOffTheFrameAndAFailedWriteIsLoggedAndWrittenAgain) {
  using namespace std::chrono_literals;
  TempFolder data;
  const std::filesystem::path pipe = data.path() / "prefs.json.tmp";
  {
    TestWorld t(60, {}, data.path());
    // The pipe takes the temporary file's name before the first step, so the writer meets it on
    // its first save. Opening a named pipe for writing blocks until some reader opens it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Atomic because both threads use it while running. The two plain variables below are written
    // by the reader thread and read here only after join, which orders the accesses.
    std::atomic<bool> frameDone{false};
    bool frameWaited = false;
    std::string piped;
    std::thread reader([&] {
      // The deadline turns a hang into a failure: if the frame did wait for the writer, the reader
      // opens the pipe after five seconds anyway, and frameWaited records that the frame was still
      // not done.
      const auto deadline = std::chrono::steady_clock::now() + 5s;
      while (!frameDone && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
      frameWaited = !frameDone;
      // Opening the pipe for reading lets the writer's open go on.
      std::ifstream in(pipe);
      // Reads up to the end of the stream, which comes when the writer closes its end, so join
      // also waits for the writer to let go of the pipe.
      piped.assign(std::istreambuf_iterator<char>(in), {});
    });
    engine::StoredSettings::SetInt("visits", 3);
    t.Step();  // hands the store over at the frame's end
    frameDone = true;
    reader.join();
    EXPECT_FALSE(frameWaited) << "the frame waited for the disk";
    EXPECT_NE(piped.find("\"visits\": 3"), std::string::npos) << piped;

    // The failure happens on another thread and is logged by some later frame, so frames are
    // stepped until it shows up, for five seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (t.LogsOfType(engine::LogType::Error).empty() && std::chrono::steady_clock::now() < deadline) t.Step();
    auto errors = t.LogsOfType(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(
        errors[0].condition.find("stored settings " + (data.path() / "prefs.json").string() + " were not saved: "),
        std::string::npos)
        << errors[0].condition;
    EXPECT_EQ(engine::StoredSettings::GetInt("visits"), 3);
    // No step follows this call, so the value can reach the disk only through the write made when
    // the world ends.
    engine::StoredSettings::SetString("state_path", "/dat.a");
  }
  TestWorld t(60, {}, data.path());
  EXPECT_EQ(engine::StoredSettings::GetInt("visits"), 3);
  EXPECT_EQ(engine::StoredSettings::GetString("state_path"), "/dat.a");
  EXPECT_TRUE(t.LogsOfType(engine::LogType::Error).empty());
}

TEST(StoredSettings, AnUnreadableFileIsKeptAsideNotOverwritten) {
  TempFolder data;
  // Has to be in place before the world is built, because the store of that world is what finds
  // it.
  data.Write("prefs.json", "{ not json");
  TestWorld t(60, {}, data.path());
  EXPECT_FALSE(engine::StoredSettings::HasKey("anything"));
  EXPECT_EQ(engine::Files::ReadAll(data.path() / "prefs.json.unreadable"), "{ not json");
  ASSERT_EQ(t.LogsOfType(engine::LogType::Error).size(), 1u);
}

TEST(StoredSettings, AFileOfTheWrongShapeIsKeptAsideAndTheFaultLogged) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // The texts fail at successive depths: the root, a section, the kind of a value, and the number
  // syntax itself. 1e5 is refused although it equals 100000, because a number without a decimal
  // point has to be written as an integer.
  const Case cases[] = {
      {"[1]", "the file does not hold a JSON object"},
      {R"({"int": 3})", "section \"int\" is not an object"},
      {R"({"int": {"visits": "three"}})", "value \"visits\" in section \"int\" has the wrong kind"},
      {R"({"int": {"visits": 1e5}})", "JSON number 1e5 has no decimal point and is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh folder for each case keeps the copy set aside by one case from satisfying the check
    // of the next.
    TempFolder data;
    data.Write("prefs.json", c.text);
    TestWorld t(60, {}, data.path());
    EXPECT_FALSE(engine::StoredSettings::HasKey("visits"));
    EXPECT_EQ(engine::Files::ReadAll(data.path() / "prefs.json.unreadable"), c.text);
    auto errors = t.LogsOfType(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find(c.fault), std::string::npos) << errors[0].condition;
  }
}

TEST(AppSettings, LayersDefaultsLocalFileEnvironmentAndOverrides) {
  TestWorld t;  // the game's names: its environment variables start with BRIMLOW_
  TempFolder resources, data;
  // The resource file declares the known names with their defaults, and "secrets" lists the names
  // whose values Printable hides.
  resources.Write("settings.json",
                  R"({"settings": {"host.a": "a.example", "host.b": "b.example", "key": "k"}, "secrets": ["key"]})");
  // The local file is a flat object without the "settings" wrapper. It replaces host.b and leaves
  // host.a at its default.
  data.Write("settings.json", R"({"host.b": "local.example"})");
  setenv("BRIMLOW_KEY", "from-env", 1);
  engine::AppSettings::Reset();
  engine::AppSettings::Load(resources.path(), data.path());
  // Removed before the first Get, so "from-env" below shows that the environment is read during
  // Load and not at each lookup.
  unsetenv("BRIMLOW_KEY");
  EXPECT_EQ(engine::AppSettings::Get("host.a"), "a.example");
  EXPECT_EQ(engine::AppSettings::Get("host.b"), "local.example");
  EXPECT_EQ(engine::AppSettings::Get("key"), "from-env");
  EXPECT_EQ(engine::AppSettings::Printable("key"), "(secret)");
  engine::AppSettings::Override("host.a", "127.0.0.1");
  EXPECT_EQ(engine::AppSettings::Get("host.a"), "127.0.0.1");
  // Neither Override nor Get accepts a name the resource file did not declare. The same rule makes
  // Load fail below on a local file holding "no.such".
  EXPECT_THROW(engine::AppSettings::Override("host.c", "x"), engine::SettingsError);
  EXPECT_THROW(engine::AppSettings::Get("host.c"), engine::SettingsError);

  data.Write("settings.json", R"({"no.such": "x"})");
  EXPECT_THROW(engine::AppSettings::Load(resources.path(), data.path()), engine::SettingsError);
  engine::AppSettings::Reset();
}

TEST(AppSettings, AFileThatIsNotJsonIsASettingsErrorNamingTheFileAndTheFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {R"({"host.b": })", "invalid JSON: "},
      {R"({"host.b": 1e5})", "JSON number 1e5 has no decimal point and is not an integer"},
  };
  TempFolder resources, data;
  resources.Write("settings.json", R"({"settings": {"host.b": "b.example"}})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    data.Write("settings.json", c.text);
    engine::AppSettings::Reset();
    try {
      engine::AppSettings::Load(resources.path(), data.path());
      ADD_FAILURE() << "no error";
    } catch (const engine::SettingsError& e) {
      std::string message = e.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // path, colon, then the fault.
      EXPECT_EQ(message.rfind((data.path() / "settings.json").string() + ": " + c.fault, 0), 0u) << message;
    }
  }
  // The settings are static, so they are cleared to keep this test's values from reaching the next
  // one.
  engine::AppSettings::Reset();
}

TEST(Event, SubscriptionsEndWithTheirTokenAndDuringAnInvocation) {
  engine::Event<int> event;
  std::vector<int> calls;
  // Declared ahead of the first handler, which captures it by reference, and given its real token
  // only afterwards.
  engine::Subscription second;
  auto first = event.Subscribe([&](int v) {
    calls.push_back(v);
    second.Unsubscribe();  // removed during the invocation: skipped by it
  });
  second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  {
    auto scoped = event.Subscribe([&](int v) { calls.push_back(v * 100); });
    event.Invoke(2);
  }
  event.Invoke(3);
  // Traced: 1 comes from the first handler, which ends the second before its turn, so 10 never
  // appears. Invoke(2) adds 2 and 200, and the scoped token has ended by Invoke(3), which adds
  // just 3. The repeated Unsubscribe calls on the ended token do nothing.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 200, 3}));
  auto outlives = std::make_unique<engine::Event<>>();
  auto token = outlives->Subscribe([] {});
  outlives.reset();
  token.Unsubscribe();  // the event is gone: harmless
  EXPECT_FALSE(token.active());
}

TEST(Files, AKeptCopyHoldsTheBytesOfItsMomentAndReplacesTheOldOne) {
  TempFolder folder;
  auto file = folder.path() / "state";
  auto kept = folder.path() / "state.bak";
  engine::Files::WriteAtomic(file, "one");
  engine::Files::KeepCopyAtomic(file, kept);
  // Replacing the file after the copy was kept must not reach the kept bytes, whatever the two
  // files share on disk.
  engine::Files::WriteAtomic(file, "two");
  EXPECT_EQ(engine::Files::ReadAll(kept), "one") << "replacing the file leaves the kept bytes alone";
  engine::Files::KeepCopyAtomic(file, kept);
  engine::Files::WriteAtomic(file, "three");
  EXPECT_EQ(engine::Files::ReadAll(kept), "two");
  EXPECT_EQ(engine::Files::ReadAll(file), "three");
  EXPECT_FALSE(engine::Files::Exists(folder.path() / "state.bak.tmp"));
  // A missing source is reported by an exception, and the earlier kept copy has to survive it.
  EXPECT_THROW(engine::Files::KeepCopyAtomic(folder.path() / "missing", kept), engine::FileError);
  EXPECT_EQ(engine::Files::ReadAll(kept), "two") << "a failed copy keeps the old one";
}

TEST(Files, AtomicWritesReplaceWholeFiles) {
  TempFolder folder;
  auto file = folder.path() / "state";
  engine::Files::WriteAtomic(file, "one");
  engine::Files::WriteAtomic(file, "two");
  EXPECT_EQ(engine::Files::ReadAll(file), "two");
  EXPECT_FALSE(engine::Files::Exists(folder.path() / "state.tmp"));
  engine::Files::Copy(file, folder.path() / "state.bak");
  engine::Files::Delete(file);
  engine::Files::Delete(file);  // deleting a missing file is not an error
  EXPECT_FALSE(engine::Files::Exists(file));
  EXPECT_EQ(engine::Files::ReadAll(folder.path() / "state.bak"), "two");
  try {
    engine::Files::ReadAll(file);
    // Reached only if reading the deleted file succeeded. The error has to carry the path so that
    // a log entry tells which file was missing.
    FAIL();
  } catch (const engine::FileError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
  }
}
