#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/PerWorld.h"

namespace Zorvo {

/// The game's text resources and the app's private files folder, which holds the save
/// file and the analytics cache.
class ResourceUtils {
 public:
  static constexpr std::string_view INTERNAL_STORAGE_PREFIX = "/data";

  /// Asks the platform for its private files folder: the path, nothing when the
  /// platform has none, or an exception when the query fails.
  using FilesDirectoryQuery = std::function<std::optional<std::string>()>;

  /// The text of the resource at a resource path ("Config/Levels"), or nothing when there
  /// is none; engine::DataError for a path that leaves the resources folder.
  static std::optional<std::string> ReadTextFromFile(std::string_view path);
  /// The app's private internal files folder, computed on first use and kept: the
  /// platform's files folder, else the internal form of the engine's data folder.
  static std::string PersistentInternalDataPath();
  /// "/data" followed by GetStorageSuffix(path), or the path unchanged without a suffix.
  static std::string ToInternalStorage(std::string_view path);
  /// The part of the path from the first "/data/com." on; nothing when it has none.
  static std::optional<std::string> GetStorageSuffix(std::string_view path);
  /// Whether the path starts with "/data/data/com.".
  static bool IsInternalStorage(std::string_view path);

  /// Replaces how the platform's files folder is asked for (the desktop's answer is the
  /// engine's data folder). Every new world restores the default and clears the cache.
  static void SetFilesDirectoryQuery(FilesDirectoryQuery query);

  // ---- sprites ----

  /// Loads the sprite sheet at `atlasPath` (its sprites are registered for images) and
  /// returns the name of its first sprite named `imageName`, or the empty name (no
  /// sprite) when it has none; engine::DataError when there is no such sheet or it is bad.
  static std::string GetImageInAtlas(std::string_view atlasPath, std::string_view imageName);

 private:
  // A new world asks the desktop query again.
  static engine::PerWorld<std::optional<std::string>> _persistentInternalDataPath;
  static engine::PerWorld<FilesDirectoryQuery> filesDirectoryQuery;
};

}  // namespace Zorvo
