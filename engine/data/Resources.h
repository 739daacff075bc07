#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class SceneObject;
class World;

/// A layout loading in the background (Resources::LoadTemplateAsync). The file is read,
/// parsed and built one step per frame, at the start of the frame; progress climbs to 1
/// and `isDone` is set once the template is ready, or once the load failed (then `error`
/// tells why and the template stays unset). A later load of the same path starts afresh.
class TemplateLoad {
 public:
  const std::string& path() const { return path_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// The loaded template (kept out of the scene), unset until done or after a failure.
  Ref<SceneObject> asset() const { return template_; }
  /// Why the load failed; empty while it runs and after a success.
  const std::string& error() const { return error_; }

 private:
  friend class Resources;
  enum class Stage { Reading, Parsing, Building, Done };
  std::string path_;
  Stage stage_ = Stage::Reading;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
  std::string text_;
  Json document_;
  Ref<SceneObject> template_;
};

/// The data files packed with the game, under one resources folder, addressed by
/// paths relative to it without extension ("Menus/MainMenu", "Assets/ErrorReporter").
/// Configuration assets are loaded once and shared; layouts are loaded once as
/// templates that are copied, never run. Owns every asset of the world.
class Resources {
 public:
  /// Files under `folder`; when it is empty, under the folder World::Options describes
  /// (named by the environment, or beside the program).
  Resources(World& world, std::filesystem::path folder);
  ~Resources();

  static Resources& Current();
  const std::filesystem::path& folder() const { return folder_; }

  /// The file a resource path names: the path with ".json", ".txt" or as given, in that
  /// order. DataError for a path that leaves the resources folder (absolute, or "..").
  std::optional<std::filesystem::path> Find(std::string_view path) const;
  /// The text of a resource file, or nothing when there is none.
  std::optional<std::string> ReadText(std::string_view path);

  /// The asset at `path`, loaded on first use; DataError naming the file when it is
  /// missing, malformed, or not a T.
  template <class T>
  Ref<T> LoadAsset(std::string_view path);
  Asset& LoadAssetObject(std::string_view path);
  /// The template (layout) at `path`: one root object, kept out of the scene.
  Ref<SceneObject> LoadTemplate(std::string_view path);
  /// Starts loading the template at `path` in the background (read, parse and build on
  /// three successive frames; a template already loaded is handed over on the next frame).
  /// The operation is shared with the caller; it never throws.
  std::shared_ptr<TemplateLoad> LoadTemplateAsync(std::string_view path);
  /// True while a background template load of `path` runs.
  bool IsLoadingTemplate(std::string_view path) const;

  /// A new asset made in code, owned here.
  template <class T>
  T& CreateAsset();
  void Release(Asset& asset);
  /// Drops the cached texts of resource files; assets stay, as code may hold them.
  void UnloadUnusedAssets();

 private:
  static void ValidatePath(std::string_view path);
  /// Moves background template loads on by one step (at the start of each frame).
  void AdvanceTemplateLoads();
  /// Builds a parsed layout document into a template and caches it under `path`.
  Ref<SceneObject> AdoptLayout(std::string_view path, const Json& document);

  World& world_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded_;
  std::vector<std::unique_ptr<Asset>> made_;
  std::map<std::string, Ref<SceneObject>, std::less<>> templates_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::vector<std::shared_ptr<TemplateLoad>> templateLoads_;
  Subscription templateLoadStep_;
};

template <class T>
Ref<T> Resources::LoadAsset(std::string_view path) {
  Asset& asset = LoadAssetObject(path);
  T* typed = dynamic_cast<T*>(&asset);
  if (!typed)
    throw DataError(std::string(path) + ": the asset is a " + TypeRegistry::NameOf(asset) + ", not a " +
                    TypeRegistry::DefaultName(typeid(T)));
  return Ref<T>(typed);
}

template <class T>
T& Resources::CreateAsset() {
  TypeRegistry::Ensure<T>();
  auto owned = std::make_unique<T>();
  T& asset = *owned;
  made_.push_back(std::move(owned));
  return asset;
}

}  // namespace engine
