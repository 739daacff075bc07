/*
 * Covers how ResourceUtils finds the game's private folder and reads text resources. The third
 * argument of TestWorld sets the engine's data folder and the second the resource folder.
 * PersistentInternalDataPath asks a replaceable query for the folder, falls back to a path derived
 * from the data folder, and logs what it did, so the tests check the log as well as the result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/system/ResourceUtils.h"
#include "engine/data/Fields.h"
#include "engine/io/Files.h"
#include "tests/support/TestWorld.h"

using Zorvo::ResourceUtils;

// The suffix runs from "/data/com." to the end, and the internal path is "/data" followed by it:
// "/data/com.example.game/files" becomes "/data/data/com.example.game/files". A path without such
// a suffix comes back unchanged.
TEST(ResourceUtils, StoragePathsTurnExternalFoldersIntoInternalOnes) {
  EXPECT_EQ(ResourceUtils::ToInternalStorage("/storage/emulated/0/Android/data/com.example.game/files"),
            "/data/data/com.example.game/files");
  EXPECT_EQ(ResourceUtils::ToInternalStorage("/home/player/.local/share/brimlow"), "/home/player/.local/share/brimlow");
  EXPECT_EQ(ResourceUtils::GetStorageSuffix("/x/data/com.a/y"), "/data/com.a/y");
  EXPECT_FALSE(ResourceUtils::GetStorageSuffix("/x/data/org.a").has_value());
  EXPECT_TRUE(ResourceUtils::IsInternalStorage("/data/data/com.a/files"));
  // The internal prefix counts only at the start of the path.
  EXPECT_FALSE(ResourceUtils::IsInternalStorage("/sdcard/data/data/com.a"));
}

TEST(ResourceUtils, ThePrivateFolderIsTheEnginesDataFolderOnTheDesktop) {
  testing_support::TempFolder data;
  testing_support::TestWorld t(60, {}, data.path());
  EXPECT_EQ(ResourceUtils::PersistentInternalDataPath(), data.path().string());
  EXPECT_EQ(t.logs().back().condition, "Got internal path: " + data.path().string());
  std::size_t logged = t.logs().size();
  EXPECT_EQ(ResourceUtils::PersistentInternalDataPath(), data.path().string());
  EXPECT_EQ(t.logs().size(), logged);  // computed once
}

TEST(ResourceUtils, FallsBackToTheInternalFormOfTheDataFolder) {
  testing_support::TempFolder data;
  std::string external = (data.path() / "Android/data/com.zorvo.brimlow/files").string();
  testing_support::TestWorld t(60, {}, external);
  // A query may give no folder or throw. Both lead to the same fallback path, but an exception is
  // logged with its own message.
  struct Case {
    ResourceUtils::FilesDirectoryQuery query;
    std::string log;
    std::string expected;
  } cases[] = {
      {[] { return std::nullopt; }, "Using fallback path", "/data/data/com.zorvo.brimlow/files"},
      {[]() -> std::optional<std::string> { throw std::runtime_error("no activity"); }, "no activity",
       "/data/data/com.zorvo.brimlow/files"},
      {[] { return std::string(); }, "Got internal path: ", external},
  };
  for (const Case& c : cases) {
    // Setting a query also drops the path kept from the round before; otherwise the next call
    // would neither log nor compute anything.
    ResourceUtils::SetFilesDirectoryQuery(c.query);
    t.ClearLogs();
    EXPECT_EQ(ResourceUtils::PersistentInternalDataPath(), c.expected) << c.log;
    // Fatal on a mismatch, because the next lines index both entries: first the data folder, then
    // the outcome.
    ASSERT_EQ(t.logs().size(), 2u);
    EXPECT_EQ(t.logs()[0].condition, external);
    EXPECT_EQ(t.logs()[1].condition, c.log);
  }
}

TEST(ResourceUtils, ReadsTextResourcesAndRefusesPathsOutsideThem) {
  testing_support::TempFolder resources;
  resources.Write("Texts/Tips.txt", "Tap to shoot");
  testing_support::TestWorld t(60, resources.path());
  // Resources are named without their extension. A missing one gives no value, whereas a path that
  // leaves the folder throws.
  EXPECT_EQ(ResourceUtils::ReadTextFromFile("Texts/Tips"), "Tap to shoot");
  EXPECT_FALSE(ResourceUtils::ReadTextFromFile("Texts/None").has_value());
  EXPECT_THROW(ResourceUtils::ReadTextFromFile("../secret"), engine::DataError);
}
