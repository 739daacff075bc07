// Every data file the game ships loads without errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/DataLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "tests/support/TestWorld.h"

namespace {

// Gives the form in which resources are named: root/Menus/Main.json becomes "Menus/Main". The
// generic form uses forward slashes on every platform, which the prefix checks below rely on.
std::string RelativeWithoutExtension(const std::filesystem::path& file, const std::filesystem::path& root) {
  std::filesystem::path relative = std::filesystem::relative(file, root);
  relative.replace_extension();
  return relative.generic_string();
}

}  // namespace

TEST(ResourceFiles, EverySceneAssetAndLayoutLoads) {
  testing_support::TestWorld t;
  const std::filesystem::path root = t.world().resources().folder();
  // Stops here with the folder's name when it is missing, before the directory walk could throw.
  ASSERT_TRUE(std::filesystem::is_directory(root / "Scenes")) << root;
  int loaded = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string path = RelativeWithoutExtension(entry.path(), root);
    SCOPED_TRACE(path);
    // The folder decides which loader a file gets. Only settings.json directly under the root
    // matches this name.
    if (path == "settings") {
      EXPECT_NO_THROW(engine::AppSettings::Load(root, t.world().dataFolder()));
    } else if (path.starts_with("Scenes/")) {
      std::string text = engine::Files::ReadAll(entry.path());
      // Parsing happens inside the checked expression too, so bad JSON and a failed build are both
      // reported under this path and the walk goes on.
      EXPECT_NO_THROW(engine::DataLoader::BuildObjects(t.world(), engine::DataLoader::ParseDocument(text, path), path));
    } else if (path.starts_with("Menus/") || path.starts_with("Gui/") || path.starts_with("Entities/")) {
      EXPECT_NO_THROW(t.world().resources().LoadTemplate(path));
    } else {
      EXPECT_NO_THROW(t.world().resources().LoadAssetObject(path));
    }
    ++loaded;
  }
  // Without this, a folder with no JSON files would pass.
  EXPECT_GT(loaded, 0);
}
