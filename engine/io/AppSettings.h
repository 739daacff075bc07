#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A bad application setting: an unknown name, a value not of its form or an unreadable
/// settings file.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The application's settings: hosts, application ids, SDK keys and signing keys. The
/// known names and their defaults come from "settings.json" in the resources; the file
/// "settings.json" in the data folder, then the environment (the running world's
/// environment prefix and the name in capitals with dots as underscores: with the prefix
/// "GAME_", "analytics.host" is GAME_ANALYTICS_HOST), then command-line overrides replace
/// them, in that order. Every value is checked against its declared form as it is read
/// from each of these sources; a bad one is a SettingsError naming the setting and the
/// source ("setting \"analytics.url\" from --set: must be ..."), and what was stored
/// before stays. An empty value is always of its form (it means off). Secrets are the
/// names listed under "secrets" in the defaults, those declared secret, and those whose
/// last part ends in "key", "token", "password" or "secret"; their values never appear in
/// logs or error texts. Loaded on first use from the running world's folders.
class AppSettings {
 public:
  /// What a setting's value must look like: `accepts` tells a good non-empty value and
  /// `rule` ends the error text ("must be ..."); `secret` marks its value as never shown.
  struct Form {
    std::function<bool(std::string_view)> accepts;
    std::string rule;
    bool secret = false;
  };
  /// Declares a setting's form; once per process, from a static initialiser (a later
  /// declaration of the same name replaces it).
  static void DeclareForm(std::string name, Form form);
  /// SettingsError "setting \"<name>\" from <source>: <rule>" when a non-empty `value` is
  /// not of the declared form of `name`; never shows the value.
  static void Check(std::string_view name, std::string_view value, std::string_view source);
  /// The setting's value; SettingsError for a name the defaults do not know.
  static std::string Get(std::string_view name);
  static bool IsKnown(std::string_view name);
  static bool IsSecret(std::string_view name);
  /// Replaces one setting for this run (--set, tests); SettingsError for an unknown name
  /// or a value not of its form, named as coming from `source`; the old value then stays.
  static void Override(std::string_view name, std::string value, std::string_view source = "an override");
  /// Loads from these folders now (the app at start-up; tests). On a SettingsError the
  /// settings loaded before stay as they were.
  static void Load(const std::filesystem::path& resourcesFolder, const std::filesystem::path& dataFolder);
  /// Forgets everything; the next use loads again.
  static void Reset();
  /// The value as it may be shown: secrets masked.
  static std::string Printable(std::string_view name);
};

}  // namespace engine
