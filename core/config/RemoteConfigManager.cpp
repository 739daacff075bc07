/*
 * Applies the cached remote configuration at start-up, then downloads a newer one and passes it to
 * the registered consumers. Both routes merge country values and then A/B test values into the
 * document, pick up a pending message and call the consumers: Init for the cache, Reconfigure for
 * a download. All progress is kept in one state object per world, shared by the static methods,
 * while the component itself runs the download routine and listens for the game-loaded message.
 * Messages and update prompts wait until the game is loaded and an interface exists.
 */
#include "core/config/RemoteConfigManager.h"

#include "base/collections/CollectionsExtensions.h"
#include "base/random/RandomUtils.h"
#include "base/settings/ServiceSettings.h"
#include "base/system/LocaleUtils.h"
#include "core/analytics/BI.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ScreenConfig.h"
#include "core/lifecycle/SingletonsContainer.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/ui/IUserInterface.h"
#include "core/web/WWWUtils.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {
namespace {

using Ext = CollectionsExtensions;
using Config = RemoteConfigManager::Config;

constexpr const char* BASE_URL_SETTING = "remote_config.base_url";
constexpr const char* APP_ID_SETTING = "app.id";
/// The application id when the setting is empty: the maker's prefix and the app's short name.
constexpr const char* DEFAULT_APP_ID_PREFIX = "com.zorvo.";

// The message and its id are set together and stay pending until GetMessage takes them. The
// initialized flag decides whether a newly registered consumer gets Init at once or from the loop
// in LoadConfig.
struct ConfigState {
  engine::Ref<RemoteConfigManager> instance;
  bool shouldUpdate = false;
  std::string message;
  uint32_t messageId = 0;
  bool initialized = false;
  Config loadedConfig;
  std::vector<engine::Ref<IConfigurable>> configurables;
  std::vector<std::string> availableTestIDs;
  bool waitsForGameLoaded = false;
  std::optional<std::string> shownMessage;
};

ConfigState& State() {
  static engine::PerWorld<ConfigState> state;
  return *state;
}

// A consumer as reports name it: its object name and full type name.
std::string TextFormOf(IConfigurable& configurable) {
  if (auto* object = dynamic_cast<engine::Object*>(&configurable))
    return object->name() + " (" + engine::TypeRegistry::NameOf(*object) + ")";
  return engine::detail::DemangledName(typeid(configurable).name());
}

std::string TextOfFailure(const std::exception& e) { return e.what(); }

// Each registered consumer in registration order, also those registered meanwhile; a
// failing one is reported under `tag` and the next runs.
template <class Call>
void ForEachConsumer(const char* tag, Call call) {
  ConfigState& s = State();
  // Goes by index and rereads the size because a call may register another consumer, and growing
  // the vector would invalidate iterators. The handle is copied for the same reason.
  for (std::size_t i = 0; i < s.configurables.size(); ++i) {
    engine::Ref<IConfigurable> consumer = s.configurables[i];
    IConfigurable* target = consumer.Get();
    if (!target) continue;
    try {
      call(*target);
    } catch (const std::exception& e) {
      BI::Error(tag, TextFormOf(*target) + ": " + TextOfFailure(e));
    }
  }
}

void StartDownload() {
  ConfigState& s = State();
  // The download runs as a routine of the component, so without an instance there is nothing to
  // run it on.
  if (!s.instance) return;
  std::string url = RemoteConfigManager::CONFIG_URL();
  if (url.empty()) {
    ServiceSettings::NoteOffline(BASE_URL_SETTING, "is empty: the remote configuration is not downloaded");
    return;
  }
  engine::Log::Info("RemoteConfigManager: downloading " + url);
  s.instance->StartRoutine(WWWUtils::LoadTextEnumerator(
      url, [](const std::string& text) { RemoteConfigManager::OnConfigLoaded(text); }, false));
}

// The object under `key`; std::runtime_error naming the key when the value is another kind.
Config ObjectUnder(const engine::JsonObject& document, std::string_view key) {
  const engine::Json& value = document.At(key);
  if (!value.is_object())
    throw std::runtime_error("\"" + std::string(key) + "\" holds " + value.kindName() + ", not an object");
  // Shares the nested object instead of copying it, so a merge into the result changes the
  // document itself.
  return value.SharedObject();
}

const engine::JsonArray& TestsOf(const engine::JsonObject& document) {
  const engine::Json& tests = document.At(RemoteConfigManager::A_B_TESTS_LIST_KEY);
  if (!tests.is_array()) throw std::runtime_error(std::string("\"test\" holds ") + tests.kindName() + ", not an array");
  return tests.AsArray();
}

}  // namespace

std::string RemoteConfigManager::CONFIG_URL() {
  std::string base = ServiceSettings::Get(BASE_URL_SETTING);
  if (base.empty()) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + ApplicationId() + "." + CurrentBundleVersion::version + ".json";
}

std::string RemoteConfigManager::ApplicationId() {
  std::string appId = ServiceSettings::Get(APP_ID_SETTING);
  if (appId.empty()) appId = DEFAULT_APP_ID_PREFIX + engine::World::Current().shortName();
  return appId;
}

void RemoteConfigManager::Register(IConfigurable& configurable) {
  ConfigState& s = State();
  engine::Ref<IConfigurable> handle(&configurable);
  // The handle stays unset for a consumer that is no engine object; it is refused here because the
  // loops would otherwise skip it silently.
  if (!handle.IsSet())
    throw std::invalid_argument("RemoteConfigManager.Register: " + TextFormOf(configurable) +
                                " is not an engine object, so it cannot be held by handle");
  s.configurables.push_back(handle);
  // During LoadConfig's loop the flag is still false, so a consumer registered there gets its Init
  // from that loop and not a second time here. An exception from this direct call reaches the
  // caller, unlike one thrown inside the loop.
  if (s.initialized) configurable.Init(s.loadedConfig);
}

bool RemoteConfigManager::IsInitialized() { return State().initialized; }

const Config& RemoteConfigManager::LoadedConfig() { return State().loadedConfig; }

const std::vector<std::string>& RemoteConfigManager::availableTestIDs() { return State().availableTestIDs; }

engine::Ref<RemoteConfigManager> RemoteConfigManager::Instance() { return State().instance; }

namespace {

// The text as a document (see ParseJson); a failure is reported under "RemoteConfig",
// its text following `context`.
Config ParseDocument(const std::optional<std::string>& text, const std::string& context) {
  if (!text || text->empty()) return nullptr;
  try {
    Config document = Ext::ReadDictionary(*text);
    const std::string& version = CurrentBundleVersion::version;
    // Each successful parse sets the flag anew, so the last parsed document decides. It tests for
    // a different version, not a higher one: running 1.2 with 1.3 named as latest suggests an
    // update, while a missing latest version defaults to the running one and suggests none.
    State().shouldUpdate = Ext::GetBool(*document, RemoteConfigManager::SUGGEST_UPDATE_KEY, false) &&
                           Ext::GetString(*document, RemoteConfigManager::LATEST_VERSION_KEY, version) != version;
    return document;
  } catch (const std::exception& e) {
    BI::Error("RemoteConfig", context + TextOfFailure(e));
    return nullptr;
  }
}

// Whether the cached text is a document; a damaged cache counts as none.
bool IsUsableCache(const std::optional<std::string>& cached) {
  if (!cached || cached->empty()) return false;
  try {
    // Parses without ParseDocument, so the check neither reports a failure nor touches the update
    // flag.
    Ext::ReadDictionary(*cached);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

Config RemoteConfigManager::ParseJson(const std::optional<std::string>& text) { return ParseDocument(text, {}); }

// Merges in place and recursively: {a: {x: 1, y: 2}, b: 3} overridden by {a: {x: 5}, b: 4} becomes
// {a: {x: 5, y: 2}, b: 4}. Arrays are replaced whole, not merged. A plain value may replace an
// object, but an object over a plain value is reported and skipped.
void RemoteConfigManager::OverwriteConfig(const Config& target, const Config& overrides) {
  if (!target || !overrides) return;
  // A snapshot of the entries: the target may be the overrides themselves, or hold them.
  const std::vector<engine::JsonObject::Entry> entries = overrides->entries();
  for (const auto& [key, value] : entries) {
    engine::Json* existing = target->Find(key);
    if (!existing) {
      // Cloned so that the target and the overrides do not share nested values; a later merge into
      // one would otherwise change the other.
      target->Set(key, value.Clone());
    } else if (value.is_object()) {
      if (existing->is_object())
        OverwriteConfig(existing->SharedObject(), value.SharedObject());
      else
        BI::Error("RemoteConfig", key + " is a dictionary only in overrides");
    } else {
      *existing = value.Clone();
    }
  }
}

void RemoteConfigManager::ApplyCountryParameters(const Config& document) {
  try {
    const std::string code = LocaleUtils::CountryCode();
    if (!document || code.empty() || !document->Contains(code)) return;
    // The section lies inside the document it is merged into, so its entries end up at the top
    // level while the section itself remains.
    OverwriteConfig(document, ObjectUnder(*document, code));
  } catch (const std::exception& e) {
    BI::Error("RemoteConfigCC", TextOfFailure(e));
  }
}

void RemoteConfigManager::ApplyTestParameters(const Config& document) {
  try {
    const std::optional<std::string>& testId = GameState::Instance().TestId;
    if (!document || !testId || testId->empty() || !document->Contains(A_B_TESTS_LIST_KEY)) return;
    for (const engine::Json& element : TestsOf(*document)) {
      if (!element.is_object()) continue;
      const engine::JsonObject& test = element.AsObject();
      if (!test.Contains(A_B_TEST_ID_KEY) || !test.Contains(A_B_TEST_PARAMS_KEY)) continue;
      // The first test with the player's id and a parameter section is applied and ends the
      // search; later entries with the same id are ignored.
      if (Ext::GetString(test, A_B_TEST_ID_KEY, "") != *testId) continue;
      OverwriteConfig(document, ObjectUnder(test, A_B_TEST_PARAMS_KEY));
      return;
    }
  } catch (const std::exception& e) {
    BI::Error("RemoteConfigTest", TextOfFailure(e));
  }
}

void RemoteConfigManager::ReadMessageConfig(const Config& document) {
  try {
    if (!document || !document->Contains(MESSAGE_ID_KEY)) return;
    const uint32_t shown = GameState::Instance().MessageId;
    // The shown id is also the default, so an id that cannot be read counts as already shown and
    // brings up no message.
    const uint32_t id = Ext::GetUintFromJson(*document, MESSAGE_ID_KEY, shown);
    if (id == shown) return;
    if (const engine::Json* message = document->Find(MESSAGE_KEY)) {
      ConfigState& s = State();
      s.message = message->is_string() ? message->AsString() : std::string();
      s.messageId = id;
    }
  } catch (const std::exception& e) {
    BI::Error("RemoteConfigMessage", TextOfFailure(e));
  }
}

std::vector<std::string> RemoteConfigManager::GetAvailableTestIDs(const Config& document) {
  std::vector<std::string> ids;
  if (!document || !document->Contains(A_B_TESTS_LIST_KEY)) return ids;
  const engine::Json& tests = document->At(A_B_TESTS_LIST_KEY);
  // A list of the wrong kind gives no ids here without a report, whereas SelectTestID reports it.
  if (!tests.is_array()) return ids;
  for (const engine::Json& element : tests.AsArray()) {
    if (!element.is_object()) continue;
    const engine::JsonObject& test = element.AsObject();
    if (!test.Contains(A_B_TEST_ID_KEY) || !test.Contains(A_B_TEST_CHANCE_KEY)) continue;
    std::string id = Ext::GetString(test, A_B_TEST_ID_KEY, "");
    if (!id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

int32_t RemoteConfigManager::HashOfInstallId(const std::string& udid) {
  // FNV-1a over the id's bytes: the same install id draws the same test on every device.
  uint32_t hash = 2166136261u;
  for (char c : udid) {
    // The cast matters where char is signed: a byte above 127 would be sign-extended and flip the
    // upper 24 bits of the hash as well. The multiplication wraps at 32 bits by design of the
    // hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

std::string RemoteConfigManager::SelectTestID(const Config& document) {
  try {
    if (!document || !document->Contains(A_B_TESTS_LIST_KEY)) return {};
    const engine::JsonArray& tests = TestsOf(*document);
    // Seeded before the first draw, so one install id gets the same sequence for the same list.
    // Adding, removing or reordering tests shifts which draw each test receives.
    RandomUtils::SeedScope seed(HashOfInstallId(GameState::Instance().Udid.value_or(std::string())));
    for (const engine::Json& element : tests) {
      if (!element.is_object()) continue;
      const engine::JsonObject& test = element.AsObject();
      if (!test.Contains(A_B_TEST_ID_KEY) || !test.Contains(A_B_TEST_CHANCE_KEY)) continue;
      // A test is drawn only if no earlier one was chosen, so order affects the shares: if each
      // draw succeeds half the time, the first of two tests gets about half the players and the
      // second about a quarter.
      if (!RandomUtils::RandBool(Ext::GetFloatFromJson(test, A_B_TEST_CHANCE_KEY, 0))) continue;
      std::string id = Ext::GetString(test, A_B_TEST_ID_KEY, "");
      if (!id.empty()) return id;
    }
    return {};
  } catch (const std::exception& e) {
    BI::Error("RemoteConfigSelectTest", TextOfFailure(e));
    return {};
  }
}

void RemoteConfigManager::LoadConfig() {
  ConfigState& s = State();
  // A cached document that does not parse counts as none: the next good download replaces it.
  Config document = ParseDocument(GameState::Instance().SavedJsonConfig,
                                  "the cached document counts as none until a download replaces it: ");
  // Country values go in before test values, so a test wins where both set the same key. The
  // message is read last and can therefore come from either.
  ApplyCountryParameters(document);
  ApplyTestParameters(document);
  ReadMessageConfig(document);
  // Consumers get Init even when the document is null, so they can settle on their defaults.
  ForEachConsumer("RemoteConfigInit", [&](IConfigurable& consumer) { consumer.Init(document); });
  s.initialized = true;
  s.loadedConfig = document;
  // Comes last so that the cached document is in force before a downloaded one can take its place.
  StartDownload();
}

void RemoteConfigManager::OnConfigLoaded(const std::string& text) {
  ConfigState& s = State();
  GameState& state = GameState::Instance();
  const bool hasCache = IsUsableCache(state.SavedJsonConfig);
  // The same text has already been applied by LoadConfig, so consumers are spared a needless
  // Reconfigure.
  if (hasCache && *state.SavedJsonConfig == text) return;
  Config document = ParseJson(text);
  if (!document) return;
  s.loadedConfig = document;
  // Collected before the country and test values are merged, so the list reflects the document as
  // downloaded.
  s.availableTestIDs = GetAvailableTestIDs(document);
  if (hasCache) {
    FinishLoadingConfig();
    return;
  }
  // Must be worked out before the next line overwrites the saved text.
  const bool replacesDamagedCache = state.SavedJsonConfig && !state.SavedJsonConfig->empty();
  state.SavedJsonConfig = text;
  // A test drawn before the cache was damaged stays the player's.
  if (replacesDamagedCache && state.TestId) {
    FinishLoadingConfig();
    return;
  }
  ChooseTest(SelectTestID(document));
}

void RemoteConfigManager::ChooseTest(const std::string& testID) {
  // Stored before FinishLoadingConfig, which reads it to merge the test's parameters. An empty id
  // is stored too: it applies no test, yet counts as a draw already made if the cache is later
  // found damaged.
  GameState::Instance().TestId = testID;
  BI::SendTrackedEvent("TestID", testID);
  BI::LogAppEvent("Test_" + testID);
  FinishLoadingConfig();
}

void RemoteConfigManager::FinishLoadingConfig() {
  ConfigState& s = State();
  ApplyCountryParameters(s.loadedConfig);
  ApplyTestParameters(s.loadedConfig);
  ReadMessageConfig(s.loadedConfig);
  ForEachConsumer("RemoteReconfigure", [&](IConfigurable& consumer) { consumer.Reconfigure(s.loadedConfig); });
  if (GameController::IsGameLoaded()) {
    ShowRemoteMessagePopup();
  } else if (s.instance && !s.waitsForGameLoaded) {
    // The flag keeps a second finished load from subscribing the same component twice.
    s.waitsForGameLoaded = true;
    GlobalMessagesHub::Instance().Subscribe<GameLoadedMessage>(s.instance.Get());
  }
}

std::optional<std::string> RemoteConfigManager::GetMessage() {
  ConfigState& s = State();
  if (s.message.empty()) return std::nullopt;
  // Taking the message marks its id as shown, so ReadMessageConfig ignores that id from now on.
  // The exchange below empties the pending text, and a second call gives none.
  GameState::Instance().MessageId = s.messageId;
  return std::exchange(s.message, std::string());
}

const std::optional<std::string>& RemoteConfigManager::ShownMessage() { return State().shownMessage; }

// Reading clears the flag, so one parsed document leads to at most one prompt.
bool RemoteConfigManager::ShouldNotifyAboutUpdate() { return std::exchange(State().shouldUpdate, false); }

void RemoteConfigManager::ShowRemoteMessagePopup() {
  // Without a menu manager nothing can be shown: the message and the prompt wait.
  IUserInterface* ui = IUserInterface::Current();
  if (!ui) return;
  if (std::optional<std::string> message = GetMessage()) {
    ui->ShowInfo(*message, true, false, std::string(), "OK");
    State().shownMessage = std::move(message);
    // Returns before the update flag is read, so a pending prompt is not used up and stays for a
    // later call.
    return;
  }
  if (ShouldNotifyAboutUpdate()) ui->ShowUpdatePrompt();
}

void RemoteConfigManager::OnCreate() {
  State().instance = engine::Ref<RemoteConfigManager>(this);
  SingletonsContainer::MakeSingleton(transform());
}

void RemoteConfigManager::OnDestroy() {
  ConfigState& s = State();
  // Only the current instance resets the flag; an older object's destruction must not make a newer
  // one subscribe again.
  if (s.instance.Get() == this) s.waitsForGameLoaded = false;
}

void RemoteConfigManager::OnMessage(const Message& message) {
  if (!message.Is<GameLoadedMessage>()) return;
  // The wait ends with the first game-loaded message: the flag is reset along with the
  // subscription, so a later load can subscribe afresh if it needs to.
  State().waitsForGameLoaded = false;
  GlobalMessagesHub::Instance().Unsubscribe<GameLoadedMessage>(this);
  ShowRemoteMessagePopup();
}

ENGINE_REGISTER_TYPE(RemoteConfigManager, "Zorvo.RemoteConfigManager");

}  // namespace Zorvo
