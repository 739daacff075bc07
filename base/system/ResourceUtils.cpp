/*
 * Finds the app's private files folder and gives access to text resources and sprite sheets. The
 * folder comes from a replaceable query; when that gives nothing or throws, the engine's data path
 * is rewritten to its internal form instead. The answer is kept per world, and replacing the query
 * discards it.
 */
#include "base/system/ResourceUtils.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "engine/ui/SpriteRegistry.h"

namespace Zorvo {
namespace {

// On the desktop the app's private storage is the engine's data folder.
std::optional<std::string> DesktopFilesDirectory() { return engine::Paths::persistentDataPath().string(); }

}  // namespace

engine::PerWorld<std::optional<std::string>> ResourceUtils::_persistentInternalDataPath;
engine::PerWorld<ResourceUtils::FilesDirectoryQuery> ResourceUtils::filesDirectoryQuery{
    ResourceUtils::FilesDirectoryQuery(DesktopFilesDirectory)};

void ResourceUtils::SetFilesDirectoryQuery(FilesDirectoryQuery query) {
  // An empty function restores the desktop query, so the stored query can be called without a
  // check.
  filesDirectoryQuery = query ? std::move(query) : FilesDirectoryQuery(DesktopFilesDirectory);
  *_persistentInternalDataPath = std::nullopt;
}

std::optional<std::string> ResourceUtils::ReadTextFromFile(std::string_view path) {
  return engine::Resources::Current().ReadText(path);
}

std::string ResourceUtils::PersistentInternalDataPath() {
  if (_persistentInternalDataPath) return **_persistentInternalDataPath;
  std::string persistent = engine::Paths::persistentDataPath().string();
  engine::Log::Info(persistent);
  std::string result;
  try {
    // A path from the query is used as it is; only the fallback is rewritten.
    std::optional<std::string> files = (*filesDirectoryQuery)();
    if (files) {
      result = *files;
      engine::Log::Info("Got internal path: " + result);
    } else {
      engine::Log::Info("Using fallback path");
      result = ToInternalStorage(persistent);
    }
  } catch (const std::exception& e) {
    engine::Log::Info(e.what());
    result = ToInternalStorage(persistent);
  }
  // An empty answer from the query also ends at the engine's data folder, in its original form.
  if (result.empty()) result = persistent;
  _persistentInternalDataPath = result;
  return result;
}

std::string ResourceUtils::ToInternalStorage(std::string_view path) {
  // "/storage/0/Android/data/com.a.b/files" has the suffix "/data/com.a.b/files" and becomes
  // "/data/data/com.a.b/files". A path already in that form comes out unchanged.
  std::optional<std::string> suffix = GetStorageSuffix(path);
  return suffix ? std::string(INTERNAL_STORAGE_PREFIX) + *suffix : std::string(path);
}

std::optional<std::string> ResourceUtils::GetStorageSuffix(std::string_view path) {
  std::size_t at = path.find("/data/com.");
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(path.substr(at));
}

bool ResourceUtils::IsInternalStorage(std::string_view path) { return path.starts_with("/data/data/com."); }

// ---- sprites ----

std::string ResourceUtils::GetImageInAtlas(std::string_view atlasPath, std::string_view imageName) {
  std::vector<engine::Sprite> sprites = engine::SpriteRegistry::ReadSheet(atlasPath);
  // The search must precede the registration loop, which moves the sprites out of the vector. The
  // whole sheet is registered even when the name is not found.
  const bool found = std::any_of(sprites.begin(), sprites.end(),
                                 [&](const engine::Sprite& sprite) { return sprite.name == imageName; });
  // Loaded sprites are registered, so images can show the one handed back.
  for (engine::Sprite& sprite : sprites) engine::SpriteRegistry::Register(std::move(sprite));
  return found ? std::string(imageName) : std::string();
}

}  // namespace Zorvo
