// The source tree against the layer order: a file may include only its own layer's
// folder and the folders of the layers below it; the SDK simulations are for tests; SDL is
// included only by the window backend; only the game names the product.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The layer folders, lowest first, as the build lists them.
std::vector<std::string> LayerFolders() {
  std::vector<std::string> folders;
  std::istringstream list(BRIMLOW_LAYER_FOLDERS);
  for (std::string folder; std::getline(list, folder, ',');) folders.push_back(folder);
  return folders;
}

int RankOf(const std::vector<std::string>& folders, const std::string& folder) {
  auto it = std::find(folders.begin(), folders.end(), folder);
  return it == folders.end() ? -1 : static_cast<int>(it - folders.begin());
}

struct Include {
  std::string file;
  int line;
  std::string target;
  bool quoted;
};

/// The target of an #include line ("a/b.h" or <a/b.h>), or nothing.
std::optional<Include> ParseInclude(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
  const char close = line[i] == '"' ? '"' : '>';
  const std::size_t end = line.find(close, i + 1);
  if (end == std::string::npos) return std::nullopt;
  return Include{{}, 0, line.substr(i + 1, end - i - 1), close == '"'};
}

/// The regular files under a project folder; a file that goes away while the tree is read
/// is left out instead of failing the scan.
std::vector<fs::path> FilesUnder(const fs::path& root, const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  return files;
}

/// Every #include of the C++ files under a project folder.
std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
  std::vector<Include> result;
  for (const fs::path& file : FilesUnder(root, folder)) {
    const std::string extension = file.extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (std::optional<Include> include = ParseInclude(line)) {
        include->file = fs::relative(file, root).string();
        include->line = number;
        result.push_back(std::move(*include));
      }
    }
  }
  return result;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(LayerOrder, NoFileIncludesALayerAboveItsOwn) {
  const fs::path root = BRIMLOW_SOURCE_DIR;
  const std::vector<std::string> folders = LayerFolders();
  ASSERT_GE(folders.size(), 2u);
  std::vector<std::string> faults;
  std::size_t checked = 0;
  for (const std::string& folder : folders) {
    const int own = RankOf(folders, folder);
    for (const Include& include : IncludesUnder(root, folder)) {
      if (!include.quoted) continue;
      ++checked;
      const std::string target = TopFolder(include.target);
      const int rank = RankOf(folders, target);
      if (rank > own || target == "app" || target == "tests")
        faults.push_back(include.file + ":" + std::to_string(include.line) + " includes \"" + include.target +
                         "\": " + target + " is above " + folder);
    }
  }
  EXPECT_GT(checked, 1000u) << "the scan found almost no includes under " << root;
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(LayerOrder, OnlyThePlatformLayerIncludesTheSdkSimulations) {
  const fs::path root = BRIMLOW_SOURCE_DIR;
  for (const std::string& folder : LayerFolders()) {
    if (folder == "platform") continue;
    for (const Include& include : IncludesUnder(root, folder))
      if (include.quoted && include.target.starts_with("platform/") &&
          fs::path(include.target).filename().string().starts_with("Simulated"))
        ADD_FAILURE() << include.file << ":" << include.line << " includes \"" << include.target
                      << "\": production code uses an SDK's interface and access point, tests its simulation";
  }
}

TEST(LayerOrder, OnlyTheWindowBackendIncludesSdl) {
  const fs::path root = BRIMLOW_SOURCE_DIR;
  for (const std::string& folder : LayerFolders())
    for (const Include& include : IncludesUnder(root, folder)) {
      const bool sdl = include.target.starts_with("SDL2/") || include.target.starts_with("SDL");
      if (sdl && !include.file.starts_with("engine/backend/sdl/"))
        ADD_FAILURE() << include.file << ":" << include.line << " includes <" << include.target
                      << ">: SDL belongs to engine/backend/sdl";
    }
}

TEST(LayerOrder, OnlyTheGameNamesTheProduct) {
  // The engine and the framework get the application's names from the app
  // (engine::World::Options), so the same code serves another game.
  const fs::path root = BRIMLOW_SOURCE_DIR;
  for (const std::string& folder : LayerFolders()) {
    if (folder == "gameplay") continue;
    for (const fs::path& file : FilesUnder(root, folder)) {
      std::ifstream in(file);
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        std::string lower(line.size(), ' ');
        std::transform(line.begin(), line.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("brimlow") != std::string::npos)
          ADD_FAILURE() << fs::relative(file, root).string() << ":" << number << " names the product: " << line;
      }
    }
  }
}

}  // namespace
