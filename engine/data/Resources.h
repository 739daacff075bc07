#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class SceneObject;
class World;

/// The data files packed with the game, under one resources folder, addressed by
/// paths relative to it without extension ("Menus/MainMenu", "Assets/GameAds").
/// Configuration assets are loaded once and shared; layouts are loaded once as
/// templates that are copied, never run. Owns every asset of the world.
class Resources {
 public:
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

  /// A new asset made in code, owned here.
  template <class T>
  T& CreateAsset();
  void Release(Asset& asset);
  /// Drops the cached texts of resource files; assets stay, as code may hold them.
  void UnloadUnusedAssets();

 private:
  static void ValidatePath(std::string_view path);

  World& world_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded_;
  std::vector<std::unique_ptr<Asset>> made_;
  std::map<std::string, Ref<SceneObject>, std::less<>> templates_;
  std::map<std::string, std::string, std::less<>> texts_;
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
