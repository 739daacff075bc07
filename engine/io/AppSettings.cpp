/*
 * Merges settings from several sources into one map per world, each later source replacing the
 * earlier ones. Load builds a fresh state from the defaults file, the local file and the
 * environment, lays the kept overrides on top and only then puts it in place. Lookups load on
 * first use through EnsureLoaded. The defaults file decides which names the local file and the
 * environment may set, while the declared forms that Check uses belong to the whole process and
 * outlive Reset.
 */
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
  // Kept apart from `values` so that a later Load can apply them again over what it reads.
  std::map<std::string, std::string, std::less<>> overrides;
};

SettingsState& State() {
  static PerWorld<SettingsState> state;
  return *state;
}

// The declared forms: registered once per process from static initialisers, so a plain
// static, not one per world.
std::map<std::string, AppSettings::Form, std::less<>>& Forms() {
  // A function-local static is built on first call, so DeclareForm works from static initialisers
  // whatever order the translation units start in.
  static std::map<std::string, AppSettings::Form, std::less<>> forms;
  return forms;
}

// Only `text` is lowered, so `end` must already be in lower case.
bool EndsWith(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
  return true;
}

// Keys, tokens, passwords and secrets by their name's last part ("analytics_c.api_key").
bool NamedLikeASecret(std::string_view name) {
  std::size_t dot = name.rfind('.');
  // Only the part after the last dot counts: "analytics_c.api_key" is tested as "api_key" and
  // matches "key", while "key.host" is tested as "host" and does not match.
  std::string_view last = dot == std::string_view::npos ? name : name.substr(dot + 1);
  for (std::string_view end : {"key", "token", "password", "secret"})
    if (EndsWith(last, end)) return true;
  return false;
}

// The prefix is taken as it is and only the name is changed: "GAME_" with "ads.app-id" gives
// GAME_ADS_APP_ID. Names that differ only in '.' against '-' or in letter case share one variable.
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
    // The reader's text may end with the characters it last read, which may be part of
    // a secret's value: that part is left out.
    std::string what = e.what();
    if (std::size_t read = what.find("; last read:"); read != std::string::npos) what.erase(read);
    throw SettingsError(file.string() + ": " + what + where);
  }
}

// Load sets `loaded` only on success, so after a failed first load the next lookup tries again and
// throws again while the cause remains.
void EnsureLoaded() {
  SettingsState& s = State();
  if (s.loaded) return;
  World& world = World::Current();
  AppSettings::Load(world.resources().folder(), world.dataFolder());
}

}  // namespace

void AppSettings::Load(const std::filesystem::path& resourcesFolder, const std::filesystem::path& dataFolder) {
  // Read into a fresh state, kept only when every source reads well.
  SettingsState fresh;
  std::filesystem::path defaults = resourcesFolder / "settings.json";
  if (Files::Exists(defaults)) {
    Json root = ReadSettingsFile(defaults);
    if (const Json* secrets = root.AsObject().Find("secrets")) {
      if (!secrets->is_array()) throw SettingsError(defaults.string() + ": \"secrets\" must be an array");
      for (const Json& name : secrets->AsArray())
        if (name.is_string()) fresh.secrets.insert(name.AsString());
    }
    // The defaults nest their values under "settings", unlike the local file, whose top-level
    // members are the settings themselves.
    if (const Json* values = root.AsObject().Find("settings")) {
      if (!values->is_object()) throw SettingsError(defaults.string() + ": \"settings\" must be an object");
      for (const auto& [name, value] : values->AsObject()) {
        if (!value.is_string()) throw SettingsError(defaults.string() + ": settings." + name + " must be text");
        Check(name, value.AsString(), defaults.string());
        fresh.values[name] = value.AsString();
      }
    }
  }
  std::filesystem::path local = dataFolder / "settings.json";
  if (Files::Exists(local)) {
    Json root = ReadSettingsFile(local);
    for (const auto& [name, value] : root.AsObject()) {
      // The local file can only replace names from the defaults, so a misspelt name is reported
      // instead of being ignored.
      if (!fresh.values.contains(name)) throw SettingsError(local.string() + ": unknown setting \"" + name + "\"");
      if (!value.is_string()) throw SettingsError(local.string() + ": setting \"" + name + "\" must be text");
      Check(name, value.AsString(), local.string());
      fresh.values[name] = value.AsString();
    }
  }
  const World* world = World::TryCurrent();
  // Without a current world the prefix is the one a default World::Options has. An empty prefix
  // turns the environment off as a source.
  const std::string prefix = world ? world->environmentPrefix() : World::Options{}.environmentPrefix;
  if (!prefix.empty()) {
    for (auto& [name, value] : fresh.values) {
      const std::string variable = EnvironmentName(prefix, name);
      // A variable that is set but empty still replaces the value, with empty text, which Check
      // accepts; only an unset variable leaves the value alone.
      if (const char* env = std::getenv(variable.c_str())) {
        Check(name, env, "the environment (" + variable + ")");
        value = env;
      }
    }
  }
  SettingsState& s = State();
  // Overrides were checked when they were given.
  for (const auto& [name, value] : s.overrides) fresh.values[name] = value;
  // Moved only after the last read that can reject a source, so a SettingsError leaves the old
  // state with its overrides. The loop above must come first, as it reads the map emptied here.
  fresh.overrides = std::move(s.overrides);
  fresh.loaded = true;
  s = std::move(fresh);
}

void AppSettings::DeclareForm(std::string name, Form form) {
  Forms().insert_or_assign(std::move(name), std::move(form));
}

void AppSettings::Check(std::string_view name, std::string_view value, std::string_view source) {
  if (value.empty()) return;
  auto it = Forms().find(name);
  // A name without a form, or a form without an `accepts` function, takes any value.
  if (it == Forms().end() || !it->second.accepts || it->second.accepts(value)) return;
  throw SettingsError("setting \"" + std::string(name) + "\" from " + std::string(source) + ": " + it->second.rule);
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

// The name and the declared form are tried before the loaded list, so a name they settle is
// answered without reading the settings files.
bool AppSettings::IsSecret(std::string_view name) {
  if (NamedLikeASecret(name)) return true;
  if (auto form = Forms().find(name); form != Forms().end() && form->second.secret) return true;
  EnsureLoaded();
  return State().secrets.contains(name);
}

void AppSettings::Override(std::string_view name, std::string value, std::string_view source) {
  // The defaults must be loaded first, since only a name already in `values` can be overridden.
  EnsureLoaded();
  SettingsState& s = State();
  auto it = s.values.find(name);
  if (it == s.values.end())
    throw SettingsError("unknown setting \"" + std::string(name) + "\" from " + std::string(source));
  Check(name, value, source);
  // Copied here because the next line moves `value` into the overrides; both maps must end up with
  // the same text.
  it->second = value;
  s.overrides.insert_or_assign(std::string(name), std::move(value));
}

void AppSettings::Reset() { State() = SettingsState{}; }

// A name that counts as secret is masked before any lookup, so it gives "(secret)" even when
// unknown; another unknown name throws from Get.
std::string AppSettings::Printable(std::string_view name) {
  return IsSecret(name) ? std::string("(secret)") : Get(name);
}

}  // namespace engine
