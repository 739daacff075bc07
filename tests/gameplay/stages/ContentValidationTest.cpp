// Content that could never be played, or would keep a run waiting for ever, is refused
// when it loads, with the file and the field named.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataLoader.h"
#include "engine/data/Resources.h"
#include "gameplay/spawning/SpawningModel.h"
#include "gameplay/stages/StageSettingsModel.h"
#include "tests/support/TestWorld.h"

namespace {

// One row of bad content. `file` is the asset path without its extension: the test adds ".json" to
// write it, loads by the bare path, and looks for that same path in the error text.
struct Case {
  const char* name;
  const char* file;
  const char* content;
  const char* message;
};

// The smallest entity kind the stages here can refer to. It has to load without complaint, or a
// refusal could come from it instead of from the content under test.
const char* const kMonster = R"({ "format": 1, "type": "Zorvo.EntityTypeModel" })";

class ContentValidation : public ::testing::TestWithParam<Case> {};

TEST_P(ContentValidation, IsRefusedNamingTheFileAndTheField) {
  const Case& c = GetParam();
  testing_support::TempFolder resources;
  resources.Write("Assets/Monster.json", kMonster);
  // A stage with a monster kind but no figures for its entities. It is written for each row,
  // though StageWithoutEntities is the one that refers to it, through `ftueStages`.
  resources.Write("Assets/Empty.json",
                  R"({ "format": 1, "type": "Zorvo.StageModel", "MonsterType": { "asset": "Assets/Monster" } })");
  resources.Write(std::string(c.file) + ".json", c.content);
  testing_support::TempFolder data;
  testing_support::TestWorld t(60, resources.path(), data.path());
  try {
    t.world().resources().LoadAssetObject(c.file);
    // Reached when the load did not throw. An exception of another type is not caught below, so it
    // fails the test as well.
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
}

// Rows differ from loadable content by small numbers: one sector with one taken by blobs leaves 1
// - 1 = 0 for monsters, while the later rows give two sectors so that another field is the one
// refused. The lambda turns `name` into the test's name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, ContentValidation,
    ::testing::Values(
        Case{"StageWithoutEntities", "Assets/Settings",
             R"({ "format": 1, "type": "Zorvo.StageSettingsModel", "ftueStages": [ { "asset": "Assets/Empty" } ] })",
             "ftueStages"},
        Case{"SectorsAllTakenByBlobs", "Assets/Ring",
             R"({ "format": 1, "type": "Zorvo.SpawningModel", "sectorAngles": [ { "min": 0, "max": 90 } ],
                  "blobsSectorsToSelect": 1 })",
             "blobsSectorsToSelect"},
        Case{"NoSectors", "Assets/Ring", R"({ "format": 1, "type": "Zorvo.SpawningModel" })", "sectorAngles"},
        Case{
            "SectorsWithoutPoints", "Assets/Ring",
            R"({ "format": 1, "type": "Zorvo.SpawningModel", "sectorAngles": [ { "min": 0, "max": 90 }, { "min": 180, "max": 270 } ],
                  "blobsSectorsToSelect": 1, "spawnPointsPerSector": { "min": 0, "max": 1 } })",
            "spawnPointsPerSector"},
        Case{
            "BlobsBeforeTheFirstPosition", "Assets/Ring",
            R"({ "format": 1, "type": "Zorvo.SpawningModel", "sectorAngles": [ { "min": 0, "max": 90 }, { "min": 180, "max": 270 } ],
                  "blobsSectorsToSelect": 1, "minBlobSpawnIndex": -2 })",
            "minBlobSpawnIndex"},
        Case{"AKindThatNeverArrives", "Assets/Kind",
             R"({ "format": 1, "type": "Zorvo.EntityTypeModel", "timeToReachCenter": 0 })", "timeToReachCenter"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The parameterised suite is registered with the prefix "Gameplay/", so this plain test can share
// its name.
TEST(ContentValidation, PresetPointsLackingMonstersAreRefused) {
  testing_support::TempFolder resources;
  resources.Write("Assets/Monster.json", kMonster);
  // Random points are off and the single preset point spawns blobs, which leaves no place for a
  // monster. The settings name this stage in `fixedStages`, so loading the settings has to reach
  // the stage and refuse it.
  resources.Write("Assets/BlobsOnly.json", R"({ "format": 1, "type": "Zorvo.StageModel",
      "GenerateRandomSpawnPoints": false, "MonsterType": { "asset": "Assets/Monster" },
      "DifficultyModel": { "afterBlobReactionTime": { "min": 1, "max": 1 }, "afterMonsterReactionTime": { "min": 1, "max": 1 } },
      "SpawningPoints": [ { "SpawnPosition": { "x": 1, "y": 0 }, "IsSpawningBlobs": true } ] })");
  resources.Write(
      "Assets/Settings.json",
      R"({ "format": 1, "type": "Zorvo.StageSettingsModel", "fixedStages": [ { "asset": "Assets/BlobsOnly" } ] })");
  testing_support::TempFolder data;
  testing_support::TestWorld t(60, resources.path(), data.path());
  try {
    t.world().resources().LoadAssetObject("Assets/Settings");
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("at least one monster point"), std::string::npos) << e.what();
  }
}

}  // namespace
