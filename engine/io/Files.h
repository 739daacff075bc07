#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A file operation that failed; the message names the path and the reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// File operations on the local file system. Every failure names the path.
class Files {
 public:
  static bool Exists(const std::filesystem::path& path);
  /// The whole file; FileError when it cannot be read.
  static std::string ReadAll(const std::filesystem::path& path);
  /// The whole file, or nothing when it does not exist or cannot be read.
  static std::optional<std::string> TryReadAll(const std::filesystem::path& path);
  /// Creates or truncates the file and writes `data`.
  static void WriteAll(const std::filesystem::path& path, std::string_view data);
  /// Appends `data` at the end of the file (made when missing) in one write. The bytes are
  /// in the system's hands when it returns, so a kill of the program keeps them; a power
  /// cut keeps them only after a later Flush.
  static void Append(const std::filesystem::path& path, std::string_view data);
  /// Flushes the file's written bytes to disk; FileError when it cannot.
  static void Flush(const std::filesystem::path& path);
  /// Writes through a temporary file beside the target (its name + ".tmp"), flushed to
  /// disk, renamed over the target, then flushes the folder, so a crash leaves either the
  /// old or the new content. On failure the temporary file is removed and the target kept.
  static void WriteAtomic(const std::filesystem::path& path, std::string_view data);
  /// Gives the file's present content a second name, `to`, replaced atomically: a hard
  /// link where the file system has them (nothing is read or flushed; a later WriteAtomic
  /// of `from` leaves `to` holding the old bytes), else a copy written like WriteAtomic.
  /// FileError when `from` is missing or the name cannot be made.
  static void KeepCopyAtomic(const std::filesystem::path& from, const std::filesystem::path& to);
  /// Copies, replacing the target when it exists.
  static void Copy(const std::filesystem::path& from, const std::filesystem::path& to);
  static void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  /// Deletes the file; deleting a missing file is not an error.
  static void Delete(const std::filesystem::path& path);
};

/// The app's folders.
class Paths {
 public:
  /// The data folder of the application of this short name (World::Options::shortName):
  /// $XDG_DATA_HOME/<shortName>, else ~/.local/share/<shortName>, else ./.<shortName>;
  /// std::invalid_argument when the name is empty or not one folder's name.
  static std::filesystem::path DefaultDataFolder(std::string_view shortName);
  /// The running world's data folder (the engine's persistent data path).
  static std::filesystem::path persistentDataPath();
};

}  // namespace engine
