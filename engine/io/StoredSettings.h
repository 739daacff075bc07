#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The engine's small key-value store (the game's own stored settings), kept in one
/// file of the data folder. Changes are written atomically at the end of the frame that
/// made them, on Save() and at shutdown. A value read as another type than it was
/// stored with gives the caller's default. Static calls reach the running world's store.
class StoredSettings {
 public:
  explicit StoredSettings(std::filesystem::path file);

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes the store now.
  static void Save();

  // The world's own calls.
  void Flush();
  void FlushIfChanged();
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  static StoredSettings& Current();
  void Load();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
