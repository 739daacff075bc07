#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A bad application setting: an unknown name or an unreadable settings file.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The application's settings: hosts, application ids, SDK keys and signing keys. The
/// known names and their defaults come from "settings.json" in the resources; the file
/// "settings.json" in the data folder, then the environment (the running world's
/// environment prefix and the name in capitals with dots as underscores: with the prefix
/// "GAME_", "analytics.host" is GAME_ANALYTICS_HOST), then command-line overrides replace
/// them, in that order. Values named as secrets never
/// appear in logs or error texts. Loaded on first use from the running world's folders.
class AppSettings {
 public:
  /// The setting's value; SettingsError for a name the defaults do not know.
  static std::string Get(std::string_view name);
  static bool IsKnown(std::string_view name);
  static bool IsSecret(std::string_view name);
  /// Replaces one setting for this run (--set, tests); SettingsError for an unknown name.
  static void Override(std::string_view name, std::string value);
  /// Loads from these folders now (the app at start-up; tests).
  static void Load(const std::filesystem::path& resourcesFolder, const std::filesystem::path& dataFolder);
  /// Forgets everything; the next use loads again.
  static void Reset();
  /// The value as it may be shown: secrets masked.
  static std::string Printable(std::string_view name);
};

}  // namespace engine
