// The names an app gives the engine through World::Options: the neutral defaults, the
// checks, and where each name shows (data folders, environment variables, resources).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "tests/support/TestWorld.h"

using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

/// Sets an environment variable (or unsets it, for nullptr) for its lifetime.
class ScopedEnv {
 public:
  // Copies the old value, because the pointer from getenv may not survive a change to the
  // environment. The name is kept as a bare pointer and must outlive this object, as the string
  // literals used here do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was unset before is unset again, not left as an empty one. Nested objects for
  // the same name unwind correctly, as the last made is destroyed first.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the same variable a second time, perhaps over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Builds options with a hand-driven clock, so the worlds here do not depend on real time. The
// clock is uniquely owned, so the options can be moved into a world but not copied.
engine::World::Options Named(std::string applicationName, std::string shortName, std::string prefix) {
  engine::World::Options options;
  options.clock = std::make_unique<engine::ManualClock>(60);
  options.applicationName = std::move(applicationName);
  options.shortName = std::move(shortName);
  options.environmentPrefix = std::move(prefix);
  return options;
}

TEST(WorldOptions, TheEngineNamesItselfNeutrallyUnlessTheAppGivesItsNames) {
  {
    engine::World::Options options;
    options.clock = std::make_unique<engine::ManualClock>(60);
    engine::World world(std::move(options));
    EXPECT_EQ(world.applicationName(), "Engine");
    EXPECT_EQ(world.shortName(), "engine");
    EXPECT_EQ(world.environmentPrefix(), "ENGINE_");
    // The temporary data folder is named after the short name.
    EXPECT_TRUE(world.dataFolder().filename().string().starts_with("engine-data-")) << world.dataFolder();
  }
  // Declared outside the block so the path can still be checked once the world is gone.
  fs::path temporary;
  {
    engine::World world(Named("Puzzle Town", "puzzletown", "PUZZLE_"));
    EXPECT_EQ(world.applicationName(), "Puzzle Town");
    EXPECT_EQ(world.shortName(), "puzzletown");
    EXPECT_EQ(world.environmentPrefix(), "PUZZLE_");
    temporary = world.dataFolder();
    EXPECT_TRUE(temporary.filename().string().starts_with("puzzletown-data-")) << temporary;
    EXPECT_TRUE(fs::is_directory(temporary));
  }
  // The temporary folder is removed together with its world.
  EXPECT_FALSE(fs::exists(temporary));
}

TEST(WorldOptions, ANameNotOfItsFormIsRefusedNamingTheOption) {
  struct Case {
    const char* applicationName;
    const char* shortName;
    const char* prefix;
    const char* option;
  };
  // Each case spoils one name and keeps the other two good, so the message can only be right by
  // naming the option at fault.
  for (const Case& c :
       {Case{"", "game", "GAME_", "applicationName"}, Case{"Game", "", "GAME_", "shortName"},
        Case{"Game", "my/game", "GAME_", "shortName"}, Case{"Game", "..", "GAME_", "shortName"},
        Case{"Game", "my game", "GAME_", "shortName"}, Case{"Game", "game", "game_", "environmentPrefix"},
        Case{"Game", "game", "GAME-", "environmentPrefix"}}) {
    try {
      engine::World world(Named(c.applicationName, c.shortName, c.prefix));
      // Reached only when the constructor accepted the bad name without throwing.
      ADD_FAILURE() << c.option << " was taken: " << c.applicationName << " " << c.shortName << " " << c.prefix;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.option), std::string::npos) << e.what();
    }
  }
  // These are all good, an empty prefix included (the environment is then not read).
  EXPECT_NO_THROW(engine::World(Named("My Game 2", "my-game_2.b", "MY_GAME2_")));
  EXPECT_NO_THROW(engine::World(Named("Game", "game", "")));
}

TEST(WorldOptions, TheDefaultDataFolderIsNamedAfterTheShortName) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
    // When XDG_DATA_HOME is set, the short name is put directly under it.
    EXPECT_EQ(engine::Paths::DefaultDataFolder("puzzletown"), fs::path("/data/home/puzzletown"));
    EXPECT_EQ(engine::Paths::DefaultDataFolder("brimlow"), fs::path("/data/home/brimlow"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    // Without it, the folder goes to .local/share under HOME.
    EXPECT_EQ(engine::Paths::DefaultDataFolder("puzzletown"), fs::path("/home/someone/.local/share/puzzletown"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    // With neither variable set, a hidden folder in the current directory is used.
    EXPECT_EQ(engine::Paths::DefaultDataFolder("puzzletown"), fs::current_path() / ".puzzletown");
  }
  for (const char* bad : {"", ".", "..", "a/b"}) {
    try {
      engine::Paths::DefaultDataFolder(bad);
      ADD_FAILURE() << "\"" << bad << "\" was taken";
    } catch (const std::invalid_argument& e) {
      // The message must quote the refused name, so even an empty one can be seen in it.
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
    }
  }
}

TEST(WorldOptions, SettingsAreOverriddenByTheEnvironmentUnderTheWorldsPrefixOnly) {
  TempFolder resources, data;
  resources.Write("settings.json", R"({"settings": {"host.a": "default"}})");
  // The setting host.a is looked up as the prefix followed by HOST_A: the dot becomes an
  // underscore and the letters upper case. All four variables stay set for the whole test, so only
  // the prefix decides which one counts.
  ScopedEnv game("GAME_HOST_A", "from-game");
  ScopedEnv other("OTHER_HOST_A", "from-other");
  ScopedEnv bare("HOST_A", "from-bare");
  ScopedEnv neutral("ENGINE_HOST_A", "from-engine");
  struct Case {
    const char* prefix;
    const char* value;
  };
  // No variable starts with NONE_, so the file's value stands. The empty prefix gives the same
  // result although a bare HOST_A is set.
  for (const Case& c :
       {Case{"GAME_", "from-game"}, Case{"OTHER_", "from-other"}, Case{"NONE_", "default"}, Case{"", "default"}}) {
    engine::World world(Named("Game", "game", c.prefix));
    // Loaded while the world is alive, because the prefix is taken from the running world.
    engine::AppSettings::Load(resources.path(), data.path());
    EXPECT_EQ(engine::AppSettings::Get("host.a"), c.value) << "prefix \"" << c.prefix << "\"";
  }
  // Loaded with no world running: the engine's own prefix.
  engine::AppSettings::Load(resources.path(), data.path());
  EXPECT_EQ(engine::AppSettings::Get("host.a"), "from-engine");
  // The settings are shared by the whole process, so they are cleared for the tests that follow.
  engine::AppSettings::Reset();
}

TEST(WorldOptions, TheResourcesFolderMayBeNamedByTheEnvironmentUnderThePrefix) {
  TempFolder resources;
  // The variable's name is the prefix followed by RESOURCES, here PUZZLE_RESOURCES.
  ScopedEnv named("PUZZLE_RESOURCES", resources.path().c_str());
  ScopedEnv bare("RESOURCES", resources.path().c_str());
  {
    engine::World world(Named("Puzzle Town", "puzzletown", "PUZZLE_"));
    EXPECT_EQ(world.resources().folder(), resources.path());
  }
  // Neither prefix finds the folder: nothing is set under OTHER_, and an empty prefix does not
  // read the bare RESOURCES. Both fall back to a folder named resources.
  for (const char* prefix : {"OTHER_", ""}) {
    engine::World world(Named("Game", "game", prefix));
    EXPECT_NE(world.resources().folder(), resources.path()) << "prefix \"" << prefix << "\"";
    EXPECT_EQ(world.resources().folder().filename(), "resources") << world.resources().folder();
  }
  // A folder the app gives wins over the environment.
  TempFolder given;
  engine::World::Options options = Named("Puzzle Town", "puzzletown", "PUZZLE_");
  // PUZZLE_RESOURCES is still set at this point, so the two sources really compete.
  options.resourcesFolder = given.path();
  engine::World world(std::move(options));
  EXPECT_EQ(world.resources().folder(), given.path());
}

}  // namespace
