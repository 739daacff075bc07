#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class BackgroundFileWriter;

/// The engine's small key-value store (the game's own stored settings), kept in one
/// file of the data folder. Changes are written atomically at the end of the frame that
/// made them, on Save() and at shutdown, by a BackgroundFileWriter's thread, so the frame
/// never waits on the disk; Save() and the store's end wait for what was handed over. A
/// write that failed is logged as an error naming the file at the next frame's end (or at
/// the store's end) and the store is written again: the values stay in memory. A value
/// read as another type than it was stored with gives the caller's default. Static calls
/// reach the running world's store.
class StoredSettings {
 public:
  explicit StoredSettings(std::filesystem::path file);
  /// Waits for the writes handed over, logging those that failed.
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes the store now and waits until it is on disk (or the write failed and was logged).
  static void Save();

  // The world's own calls.
  /// Hands the whole store to the writer.
  void Flush();
  /// Logs the writes that failed since the last call, then hands the store over when it changed.
  void FlushIfChanged();
  /// Blocks until every write handed over is done, logging those that failed.
  void WaitForWrites();
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  static StoredSettings& Current();
  void Load();
  void ReportFailedWrites();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  // Made at the first write; its destructor waits for what it was given.
  std::unique_ptr<BackgroundFileWriter> writer_;
};

}  // namespace engine
