#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config/IConfigurable.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zorvo {

/// Owner of the remote configuration document and its consumers. At every start the
/// copy cached in the player's state (GameState.SavedJsonConfig: the install's first
/// successful download, replaced only when it no longer parses) is applied with Init to
/// every consumer, then the document is downloaded from the setting
/// "remote_config.base_url" followed by
/// "/{app.id}.{version}.json"; a download that differs from the cache is applied with
/// Reconfigure. Before a document is handed out, the device's country object, then the
/// player's A/B test parameters are merged into it, and a one-time message is read from
/// it. The install's test is drawn at its first download, seeded by its install id.
///
/// The component lives in the first scene, before GameController (a state loaded
/// without it downloads nothing), and survives scene loads. All state is class-wide.
/// A failed download leaves the cache in force with no retry until the next start; an
/// empty base URL keeps the download off (one log line). A cached document that does not
/// parse counts as no cache: it is reported under "RemoteConfig", and the next good
/// download replaces it (keeping a test already drawn). Main thread only.
class RemoteConfigManager : public engine::Component, public IMessageHandler {
 public:
  using Config = IConfigurable::Config;

  static constexpr const char* SUGGEST_UPDATE_KEY = "suggest_update";
  static constexpr const char* LATEST_VERSION_KEY = "latest_v";
  static constexpr const char* MESSAGE_ID_KEY = "message_id";
  static constexpr const char* MESSAGE_KEY = "message";
  static constexpr const char* A_B_TESTS_LIST_KEY = "test";
  static constexpr const char* A_B_TEST_ID_KEY = "id";
  static constexpr const char* A_B_TEST_CHANCE_KEY = "chance";
  static constexpr const char* A_B_TEST_PARAMS_KEY = "params";

  /// The document's address: the configuration host, then "/{application id}.{version}.json";
  /// empty while the host setting is empty.
  static std::string CONFIG_URL();
  /// The application id: the setting "app.id", else the maker's prefix and the app's short name.
  static std::string ApplicationId();

  /// Appends the consumer (an engine object; no duplicate test) and, once the cache was
  /// applied, calls its Init with the document in force at once.
  static void Register(IConfigurable& configurable);
  /// True once the cached document was applied.
  static bool IsInitialized();
  /// Applies the cached document to the registered consumers and starts the download
  /// when the component exists. Called by GameStateManager::Load as its last step.
  static void LoadConfig();
  /// Makes `testID` the player's A/B test, reports it and applies the document again.
  static void ChooseTest(const std::string& testID);

  /// The document in force (shared with the consumers); null before any is known.
  static const Config& LoadedConfig();
  /// The test ids of the last downloaded document that differed from the cache, in order.
  static const std::vector<std::string>& availableTestIDs();
  /// The component, while it lives.
  static engine::Ref<RemoteConfigManager> Instance();

  // ---- the steps, public for the developer tools and the tests ----

  /// The text as a document: null for empty text or text that is no JSON object (what was
  /// wrong is reported under "RemoteConfig"). Sets the update prompt due when
  /// "suggest_update" holds and "latest_v" differs from the version as text.
  static Config ParseJson(const std::optional<std::string>& text);
  /// Merges `overrides` into `target` in place: new keys are added, objects merged
  /// key by key, other values (arrays whole) replaced. Values are copied, never shared.
  static void OverwriteConfig(const Config& target, const Config& overrides);
  /// Merges the object under the device's country code into the document.
  static void ApplyCountryParameters(const Config& document);
  /// Merges the "params" of the player's test (GameState.TestId) into the document.
  static void ApplyTestParameters(const Config& document);
  /// Takes the document's one-time message when its id was not shown yet.
  static void ReadMessageConfig(const Config& document);
  /// The "id" of every "test" element that is an object with "id" and "chance", non-empty.
  static std::vector<std::string> GetAvailableTestIDs(const Config& document);
  /// Draws the install's test, seeded by the hash of GameState.Udid; empty for none.
  static std::string SelectTestID(const Config& document);
  /// The downloaded text (called only for a request that passed the reply check).
  static void OnConfigLoaded(const std::string& text);
  /// Merges country, test and message into the document in force, reconfigures every
  /// consumer and shows the message or the update prompt once the game is loaded.
  static void FinishLoadingConfig();
  /// Shows the pending message, else the due update prompt; at most one of them.
  static void ShowRemoteMessagePopup();
  /// The text of the document's message last shown in the information popup, or nothing.
  static const std::optional<std::string>& ShownMessage();
  /// The pending message, recorded as shown (GameState.MessageId), or nothing.
  static std::optional<std::string> GetMessage();
  /// Whether the update prompt is due; clears it.
  static bool ShouldNotifyAboutUpdate();
  /// The deterministic hash of an install id that seeds the test draw.
  static int32_t HashOfInstallId(const std::string& udid);

  void OnCreate() override;
  void OnDestroy() override;
  void OnMessage(const Message& message) override;
};

}  // namespace Zorvo
