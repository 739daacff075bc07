#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/config/IConfigurable.h"
#include "core/lifecycle/ComponentSingleton.h"
#include "engine/core/Event.h"
#include "social/comics/ComicsConfig.h"

namespace Zorvo {

/// The registry of comics by id, kept across scene loads: the comics shipped in its data
/// (`bundledComics`) until the remote configuration's "comics" object replaces them all.
/// It hosts the comics' downloads and relays their load events. LoadComics, Play and
/// WasComicsShown are inert in this game: nothing starts a load or a playback through it.
/// The events are reset with every new world; handlers end with their subscriptions.
class ComicsManager : public ComponentSingleton<ComicsManager>, public IConfigurable {
 public:
  static constexpr const char* COMICS_KEY = "comics";

  /// A comics shipped with the game: its id and its JSON object as text.
  struct BundledComics {
    std::string id;
    std::string json;
    void Fields(engine::FieldVisitor& v);
  };
  std::vector<BundledComics> bundledComics;

  /// A comics finished loading (its id).
  static engine::Event<const std::string&>& OnComicsLoaded();
  /// A comics failed to load (its id).
  static engine::Event<const std::string&>& OnComicsFailedToLoad();

  void Init(const Config& config) override;
  void Reconfigure(const Config& config) override;
  void OnDestroy() override;

  /// Reads the comics and stores it under `id`, replacing any of that id; ArgumentError
  /// for an animation "ease" that names no ease type (nothing is stored then).
  void AddComics(const std::string& id, const engine::JsonObject& config);
  bool IsComicsExists(const std::string& id) const;
  bool IsComicsLoaded(const std::string& id) const;
  bool IsComicsLoading(const std::string& id) const;
  bool IsComicsFailedToLoad(const std::string& id) const;
  /// The loading progress 0 to 1; std::out_of_range naming the id when it is not registered.
  float GetComicsLoadingProgress(const std::string& id) const;
  /// The registered comics, or null.
  std::shared_ptr<ComicsConfig> GetComics(const std::string& id) const;
  /// Deactivates the player's object, when there is a player.
  void HideComics();
  /// The comics player of the loaded scenes (inactive ones included), or unset.
  engine::Ref<engine::Component> Player();
  /// Inert in this game.
  void LoadComics(const std::string& id) { (void)id; }
  /// Inert in this game.
  void Play(const std::string& id) { (void)id; }
  /// Never in this game.
  bool WasComicsShown(const std::string& id) const {
    (void)id;
    return false;
  }
  /// Installs how Player() finds a player (the UI layer, once per process).
  static void SetPlayerFinder(std::function<engine::Ref<engine::Component>()> finder);

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Init() override;

 private:
  ComicsState StateOf(const std::string& id) const;

  std::map<std::string, std::shared_ptr<ComicsConfig>> comicses;
  engine::Ref<engine::Component> player_;
  engine::Subscription loadedRelay_;
  engine::Subscription failedRelay_;
};

}  // namespace Zorvo
