#include "engine/io/AppSettings.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

struct SettingsState {
  bool loaded = false;
  std::map<std::string, std::string, std::less<>> values;
  std::set<std::string, std::less<>> secrets;
  std::map<std::string, std::string, std::less<>> overrides;
};

SettingsState& State() {
  static PerWorld<SettingsState> state;
  return *state;
}

std::string EnvironmentName(std::string_view prefix, std::string_view name) {
  std::string env(prefix);
  for (char c : name)
    env += c == '.' || c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env;
}

Json ReadSettingsFile(const std::filesystem::path& file) {
  std::string text = Files::ReadAll(file);
  try {
    Json root = Json::Parse(text);
    if (!root.is_object()) throw SettingsError(file.string() + ": settings must be a JSON object");
    return root;
  } catch (const JsonError& e) {
    std::string where = e.offset() ? " at byte " + std::to_string(*e.offset()) : "";
    throw SettingsError(file.string() + ": " + e.what() + where);
  }
}

void EnsureLoaded() {
  SettingsState& s = State();
  if (s.loaded) return;
  World& world = World::Current();
  AppSettings::Load(world.resources().folder(), world.dataFolder());
}

}  // namespace

void AppSettings::Load(const std::filesystem::path& resourcesFolder, const std::filesystem::path& dataFolder) {
  SettingsState& s = State();
  s.values.clear();
  s.secrets.clear();
  std::filesystem::path defaults = resourcesFolder / "settings.json";
  if (Files::Exists(defaults)) {
    Json root = ReadSettingsFile(defaults);
    if (const Json* values = root.AsObject().Find("settings")) {
      if (!values->is_object()) throw SettingsError(defaults.string() + ": \"settings\" must be an object");
      for (const auto& [name, value] : values->AsObject()) {
        if (!value.is_string()) throw SettingsError(defaults.string() + ": settings." + name + " must be text");
        s.values[name] = value.AsString();
      }
    }
    if (const Json* secrets = root.AsObject().Find("secrets")) {
      if (!secrets->is_array()) throw SettingsError(defaults.string() + ": \"secrets\" must be an array");
      for (const Json& name : secrets->AsArray())
        if (name.is_string()) s.secrets.insert(name.AsString());
    }
  }
  std::filesystem::path local = dataFolder / "settings.json";
  if (Files::Exists(local)) {
    Json root = ReadSettingsFile(local);
    for (const auto& [name, value] : root.AsObject()) {
      if (!s.values.contains(name)) throw SettingsError(local.string() + ": unknown setting \"" + name + "\"");
      if (!value.is_string()) throw SettingsError(local.string() + ": setting \"" + name + "\" must be text");
      s.values[name] = value.AsString();
    }
  }
  const World* world = World::TryCurrent();
  const std::string prefix = world ? world->environmentPrefix() : World::Options{}.environmentPrefix;
  if (!prefix.empty()) {
    for (auto& [name, value] : s.values)
      if (const char* env = std::getenv(EnvironmentName(prefix, name).c_str())) value = env;
  }
  for (const auto& [name, value] : s.overrides) s.values[name] = value;
  s.loaded = true;
}

std::string AppSettings::Get(std::string_view name) {
  EnsureLoaded();
  SettingsState& s = State();
  auto it = s.values.find(name);
  if (it == s.values.end()) throw SettingsError("unknown setting \"" + std::string(name) + "\"");
  return it->second;
}

bool AppSettings::IsKnown(std::string_view name) {
  EnsureLoaded();
  return State().values.contains(name);
}

bool AppSettings::IsSecret(std::string_view name) {
  EnsureLoaded();
  return State().secrets.contains(name);
}

void AppSettings::Override(std::string_view name, std::string value) {
  EnsureLoaded();
  SettingsState& s = State();
  auto it = s.values.find(name);
  if (it == s.values.end()) throw SettingsError("unknown setting \"" + std::string(name) + "\"");
  it->second = value;
  s.overrides.insert_or_assign(std::string(name), std::move(value));
}

void AppSettings::Reset() { State() = SettingsState{}; }

std::string AppSettings::Printable(std::string_view name) {
  return IsSecret(name) ? std::string("(secret)") : Get(name);
}

}  // namespace engine
