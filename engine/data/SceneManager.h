#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

class SceneObject;
class World;

/// A scene loading in the background. Its progress climbs while the file is read,
/// parsed and built (one step per frame) and stops at 0.9 while activation is held;
/// once `allowSceneActivation` is set, a later frame replaces the scene and progress
/// becomes 1.
class SceneLoad {
 public:
  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// Set when the file could not be loaded; the load then stops where it was.
  const std::string& error() const { return error_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  enum class Stage { Reading, Parsing, Building, Ready, Done, Failed };
  std::string sceneName_;
  Stage stage_ = Stage::Reading;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
  std::string text_;
  Json document_;
  std::vector<std::unique_ptr<SceneObject>> built_;
};

/// Scenes are data files "Scenes/<name>" under the resources. Loading one replaces
/// every root object not marked to survive scene loads; the new scene's objects are
/// created in the order the file lists them.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  static SceneManager& Current();

  /// Loads and activates a scene now; DataError naming the file when it is bad.
  void LoadScene(const std::string& name);
  /// Starts a background load; the returned operation is shared with the caller.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  /// The name of the scene loaded last.
  const std::string& activeSceneName() const { return active_; }

  /// Moves background loads on by one step (the world, once per frame).
  void Advance();

 private:
  void Activate(std::vector<std::unique_ptr<SceneObject>> roots, const std::string& name);
  static std::string FileOf(const std::string& name) { return "Scenes/" + name; }

  World& world_;
  std::string active_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace engine
