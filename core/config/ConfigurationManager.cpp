/*
 * Resolves typed parameters against values taken from the remote configuration document. Each
 * applied document is walked path by path into four tables, and the static getters look there
 * before they ask the manager's subclass for a fallback. The tables live outside the manager
 * object, one set per world, so a read works even while no manager exists. Loading clears the
 * tables first, so they hold values of the latest document only.
 */
#include "core/config/ConfigurationManager.h"

#include <set>

#include "base/collections/CollectionsExtensions.h"
#include "core/analytics/BI.h"
#include "core/config/RemoteConfigManager.h"
#include "engine/core/PerWorld.h"

namespace Zorvo {
namespace {

// The report set sits beside the tables but is not cleared when a document is loaded, so an early
// read is reported once per world rather than once per document.
struct RemoteTables {
  std::map<BoolParam, bool> remoteBoolParams;
  std::map<IntParam, int> remoteIntParams;
  std::map<FloatParam, float> remoteFloatParams;
  std::map<StringParam, std::string> remoteStringParams;
  std::set<std::string> reportedEarlyReads;
};

RemoteTables& Tables() {
  static engine::PerWorld<RemoteTables> tables;
  return *tables;
}

// A remote parameter read while there is no manager to give the game's fallback.
template <class P>
auto EarlyRead(const char* kind, const P& p) {
  std::string name = std::string(kind) + " " + engine::EnumName(p.param);
  // The insertion succeeds only for a name not seen yet, such as "ConfigurableFloat
  // CoinsMultiplier", which keeps a parameter read many times from flooding the reports.
  if (Tables().reportedEarlyReads.insert(name).second)
    BI::Error("RemoteParams", name + " was read before ConfigurationManager started; its staticValue applies");
  return p.staticValue;
}

// The shared base-value rule of the four types.
template <class Table, class P, class Fallback>
auto BaseValue(const Table& table, const P& p, const char* kind, Fallback fallback) -> decltype(p.staticValue) {
  using Param = decltype(p.param);
  if (p.param == Param::StaticValue) return p.staticValue;
  // The table is searched before the manager is looked up, so a value from the document wins over
  // the subclass's fallback and needs no live manager.
  if (auto it = table.find(p.param); it != table.end()) return it->second;
  engine::Ref<ConfigurationManager> manager = ConfigurationManager::Instance();
  if (!manager) return EarlyRead(kind, p);
  return fallback(*manager);
}

bool ReadBool(const engine::JsonObject& object, const std::string& key) {
  // A value that is no boolean reads as false and still enters the table, so it hides the game's
  // fallback; only a missing key lets the fallback answer.
  const engine::Json& value = object.At(key);
  return value.is_bool() && value.AsBool();
}

std::string ReadString(const engine::JsonObject& object, const std::string& key) {
  const engine::Json& value = object.At(key);
  return value.is_string() ? value.AsString() : std::string();
}

// Reads every entry's path into the table; a missing step leaves the entry out silently,
// any other failure is reported and the next entry read.
template <class Entry, class Table, class Read>
void LoadParams(const std::vector<Entry>& entries, Table& table, const engine::JsonObject& config, Read read) {
  for (const Entry& entry : entries) {
    try {
      auto [object, key] = ConfigurationManager::GetLastConfigInPath(config, entry.remotePath);
      // The right side is evaluated first, so a read that throws leaves no default entry behind.
      // When two entries name the same parameter, the later one that can be read wins.
      table[entry.param] = read(*object, key);
    } catch (const ConfigurationManager::ConfigPathDoesNotExistException&) {
    } catch (const std::exception& e) {
      BI::Error("RemoteParams", e.what());
    }
  }
}

}  // namespace

bool ConfigurationManager::GetBool(const ConfigurableBool& p) {
  return BaseValue(Tables().remoteBoolParams, p, "ConfigurableBool",
                   [&](ConfigurationManager& m) { return m._GetBool(p); });
}

int ConfigurationManager::GetInt(const ConfigurableInt& p) {
  return BaseValue(Tables().remoteIntParams, p, "ConfigurableInt",
                   [&](ConfigurationManager& m) { return m._GetInt(p); });
}

float ConfigurationManager::GetFloat(const ConfigurableFloat& p) {
  return BaseValue(Tables().remoteFloatParams, p, "ConfigurableFloat",
                   [&](ConfigurationManager& m) { return m._GetFloat(p); });
}

std::string ConfigurationManager::GetString(const ConfigurableString& p) {
  return BaseValue(Tables().remoteStringParams, p, "ConfigurableString",
                   [&](ConfigurationManager& m) { return m._GetString(p); });
}

const std::map<BoolParam, bool>& ConfigurationManager::remoteBoolParams() { return Tables().remoteBoolParams; }
const std::map<IntParam, int>& ConfigurationManager::remoteIntParams() { return Tables().remoteIntParams; }
const std::map<FloatParam, float>& ConfigurationManager::remoteFloatParams() { return Tables().remoteFloatParams; }
const std::map<StringParam, std::string>& ConfigurationManager::remoteStringParams() {
  return Tables().remoteStringParams;
}

std::pair<const engine::JsonObject*, std::string> ConfigurationManager::GetLastConfigInPath(
    const engine::JsonObject& config, const std::string& path) {
  std::vector<std::string> parts =
      CollectionsExtensions::SeparateIntoArray<std::string>(path, '.', [](std::string part) { return part; });
  const engine::JsonObject* object = &config;
  // Stops one step short of the end: for "economy.coins.multiplier" it descends through "economy"
  // and "coins", then returns the "coins" object with the key "multiplier". The returned pointer
  // leads into the caller's document, which must outlive its use.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const engine::Json* value = object->Find(parts[i]);
    if (!value) throw ConfigPathDoesNotExistException(parts[i]);
    if (!value->is_object())
      throw std::runtime_error("remote parameter path \"" + path + "\": \"" + parts[i] + "\" holds " +
                               value->kindName() + ", not an object");
    object = &value->AsObject();
  }
  if (!object->Contains(parts.back())) throw ConfigPathDoesNotExistException(parts.back());
  return {object, parts.back()};
}

void ConfigurationManager::LoadAllParams(const Config& config) {
  RemoteTables& t = Tables();
  // Clearing comes before the null check and before loading, so a parameter that the new document
  // no longer sets returns to its fallback instead of keeping the old document's value.
  t.remoteBoolParams.clear();
  t.remoteIntParams.clear();
  t.remoteFloatParams.clear();
  t.remoteStringParams.clear();
  if (!config) return;
  LoadParams(boolParamsConfig, t.remoteBoolParams, *config, ReadBool);
  LoadParams(intParamsConfig, t.remoteIntParams, *config, [](const engine::JsonObject& o, const std::string& key) {
    return CollectionsExtensions::GetIntFromJson(o, key, 0);
  });
  LoadParams(floatParamsConfig, t.remoteFloatParams, *config, [](const engine::JsonObject& o, const std::string& key) {
    return CollectionsExtensions::GetFloatFromJson(o, key, 0);
  });
  LoadParams(stringParamsConfig, t.remoteStringParams, *config, ReadString);
}

void ConfigurationManager::OnGameAwake() {
  // The base class runs first because Register may call Init at once, and the manager should
  // already be the instance by then.
  AssetSingleton<ConfigurationManager>::OnGameAwake();
  RemoteConfigManager::Register(*this);
}

void ConfigurationManager::Init(const Config& config) { LoadAllParams(config); }

void ConfigurationManager::Reconfigure(const Config& config) { LoadAllParams(config); }

void ConfigurationManager::Fields(engine::FieldVisitor& v) {
  AssetSingleton<ConfigurationManager>::Fields(v);
  v("boolParamsConfig", boolParamsConfig);
  v("intParamsConfig", intParamsConfig);
  v("floatParamsConfig", floatParamsConfig);
  v("stringParamsConfig", stringParamsConfig);
}

}  // namespace Zorvo
