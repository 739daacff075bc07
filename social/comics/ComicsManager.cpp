/*
 * Fills a map of comics by id, first from the shipped JSON texts and later from the remote
 * configuration, and answers state queries from the stored entries. Load results arrive through
 * the static events of ComicsConfig and are passed on through this registry's own events, so
 * listeners need not know the single comics. Both event pairs carry only the id.
 */
#include "social/comics/ComicsManager.h"

#include <stdexcept>

#include "core/config/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Zorvo {
namespace {

engine::PerWorldEvent<const std::string&> comicsLoaded;
engine::PerWorldEvent<const std::string&> comicsFailedToLoad;

std::function<engine::Ref<engine::Component>()>& PlayerFinder() {
  // Not reset per world: the UI layer installs it once per process, from code.
  static std::function<engine::Ref<engine::Component>()> finder;
  return finder;
}

}  // namespace

void ComicsManager::BundledComics::Fields(engine::FieldVisitor& v) {
  v("id", id);
  v("json", json);
}

engine::Event<const std::string&>& ComicsManager::OnComicsLoaded() { return comicsLoaded; }

engine::Event<const std::string&>& ComicsManager::OnComicsFailedToLoad() { return comicsFailedToLoad; }

// Subscribes the relays, stores the shipped comics and registers for the remote configuration
// last; a configuration applied before the loop would have shipped comics added to it. A shipped
// entry that cannot be parsed or read is logged and skipped, so the others still load.
void ComicsManager::Init() {
  loadedRelay_ = ComicsConfig::OnLoaded().Subscribe([](const std::string& id) { OnComicsLoaded().Invoke(id); });
  failedRelay_ =
      ComicsConfig::OnLoadingFailed().Subscribe([](const std::string& id) { OnComicsFailedToLoad().Invoke(id); });
  for (const BundledComics& bundled : bundledComics) {
    engine::Json parsed;
    try {
      parsed = engine::Json::Parse(bundled.json);
    } catch (const engine::JsonError& e) {
      engine::Log::Warning("ComicsManager: shipped comics \"" + bundled.id + "\" is no JSON object: " + e.what());
      continue;
    }
    if (!parsed.is_object()) {
      engine::Log::Warning("ComicsManager: shipped comics \"" + bundled.id + "\" is no JSON object");
      continue;
    }
    try {
      AddComics(bundled.id, parsed.AsObject());
    } catch (const std::exception& e) {
      engine::Log::Exception(e, "ComicsManager: shipped comics \"" + bundled.id + "\"");
    }
  }
  RemoteConfigManager::Register(*this);
}

// No configuration or no "comics" key leaves the present comics untouched. Once the key exists the
// map is emptied, even when its value is no object; an empty object therefore removes every
// comics.
void ComicsManager::Init(const Config& config) {
  if (!config) return;
  const engine::Json* list = config->Find(COMICS_KEY);
  if (!list) return;
  comicses.clear();
  if (!list->is_object()) return;
  for (const auto& [id, value] : list->AsObject())
    if (value.is_object()) AddComics(id, value.AsObject());
}

void ComicsManager::Reconfigure(const Config& config) { Init(config); }

void ComicsManager::OnDestroy() {
  loadedRelay_.Unsubscribe();
  failedRelay_.Unsubscribe();
}

void ComicsManager::AddComics(const std::string& id, const engine::JsonObject& config) {
  // Built before the map is touched, so a constructor that throws leaves the entry stored under
  // this id as it was. Holders of a replaced comics keep their own shared pointer to it.
  auto comics = std::make_shared<ComicsConfig>(id, config);
  comicses[id] = std::move(comics);
}

bool ComicsManager::IsComicsExists(const std::string& id) const { return comicses.contains(id); }

// An unknown id reads as NotLoaded, the same as a registered comics that was not started;
// IsComicsExists tells the two apart.
ComicsState ComicsManager::StateOf(const std::string& id) const {
  auto it = comicses.find(id);
  return it == comicses.end() ? ComicsState::NotLoaded : it->second->state;
}

bool ComicsManager::IsComicsLoaded(const std::string& id) const {
  return IsComicsExists(id) && StateOf(id) == ComicsState::Loaded;
}

bool ComicsManager::IsComicsLoading(const std::string& id) const {
  return IsComicsExists(id) && StateOf(id) == ComicsState::Loading;
}

bool ComicsManager::IsComicsFailedToLoad(const std::string& id) const {
  return IsComicsExists(id) && StateOf(id) == ComicsState::FailedToLoad;
}

float ComicsManager::GetComicsLoadingProgress(const std::string& id) const {
  auto it = comicses.find(id);
  if (it == comicses.end()) throw std::out_of_range("ComicsManager: no comics \"" + id + "\" is registered");
  return it->second->loadingProgress;
}

std::shared_ptr<ComicsConfig> ComicsManager::GetComics(const std::string& id) const {
  auto it = comicses.find(id);
  return it == comicses.end() ? nullptr : it->second;
}

void ComicsManager::HideComics() {
  if (engine::Ref<engine::Component> player = Player()) player->sceneObject().SetActive(false);
}

// The finder runs only while no player is held, and a found one is reused. Without a finder or a
// result the reference stays unset, and the next call tries again.
engine::Ref<engine::Component> ComicsManager::Player() {
  if (!player_ && PlayerFinder()) player_ = PlayerFinder()();
  return player_;
}

void ComicsManager::SetPlayerFinder(std::function<engine::Ref<engine::Component>()> finder) {
  PlayerFinder() = std::move(finder);
}

void ComicsManager::Fields(engine::FieldVisitor& v) {
  ComponentSingleton<ComicsManager>::Fields(v);
  v("bundledComics", bundledComics);
}

ENGINE_REGISTER_TYPE(ComicsManager, "Zorvo.ComicsManager");

}  // namespace Zorvo
