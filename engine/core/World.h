#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameClocks.h"

namespace engine {

class Component;
class PhysicsWorld;
class Resources;
class SceneManager;
class StoredSettings;
class Web;

/// The running engine: the scene's objects, the clocks, the routines and the frame loop.
/// One world is current at a time (the last one made); the static facades (Time,
/// SceneObject::Create, Screen ...) reach it. Main thread only.
///
/// One frame, in order:
///   1. the clock moves on; game time grows by the real delta (capped) times the time scale;
///      key input and injected pointer input of the frame are taken (pointer events are
///      dispatched to the UI here)
///   2. completed web requests, frame-start callbacks, then scene loads in progress advance
///   3. OnStart of components that have not started
///   4. every physics step that fell due by game time: OnPhysicsStep, the step callbacks,
///      the physics world's step with its contact notices, then the routines waiting for a
///      physics step
///   5. OnStart again (components enabled by the steps), then OnUpdate
///   6. routines waiting for the next frame, game seconds or real seconds
///   7. before-late-update callbacks (the UI's canvas and layout pass), OnLateUpdate, then
///      routines waiting for the end of the frame
///   8. objects and components destroyed during the frame are removed
/// Within one pass, components run in the order they became live; that order is not
/// guaranteed to callers.
class World {
 public:
  struct Options {
    /// Real time; a RealClock when not given.
    std::unique_ptr<Clock> clock;
    /// The application's name as people see it (the window's title, analytics records).
    std::string applicationName = "Engine";
    /// The application's short name: its data folder's name under the user's data home
    /// (Paths::DefaultDataFolder), the start of its temporary folders' names and its
    /// path segment in the maker's web addresses. Letters, digits, '.', '-' and '_'.
    std::string shortName = "engine";
    /// The start of the environment variables that override settings ("<prefix>NAME",
    /// AppSettings) and name the resources folder ("<prefix>RESOURCES"). Capitals, digits
    /// and '_'; empty: the environment is not read.
    std::string environmentPrefix = "ENGINE_";
    /// The app's data folder (stored settings, save files). A fresh temporary folder is
    /// used when empty.
    std::filesystem::path dataFolder;
    /// The folder data files are loaded from. When empty: the folder named by the
    /// environment variable "<prefix>RESOURCES", else the folder "resources" beside the
    /// program or beside one of the folders above it (the first holding "Scenes").
    std::filesystem::path resourcesFolder;
  };

  /// A world of the default options.
  World();
  /// std::invalid_argument naming the option when a name in `options` is not of its form.
  explicit World(Options options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world; throws when none exists.
  static World& Current();
  static World* TryCurrent();

  // ---- the loop ----
  /// Runs one frame.
  void Frame();
  /// Runs frames until `count` have run or a quit was requested.
  void RunFrames(int64_t count);
  /// Asks the loop to stop after the current frame (Application.Quit).
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// The application's pause or resume notice, to every component of the scene.
  void NotifyPause(bool paused);
  /// The quit notice to every component, then every object is destroyed. Idempotent.
  void Shutdown();
  bool isShutDown() const { return shutDown_; }

  FrameClocks& clocks() { return clocks_; }
  const FrameClocks& clocks() const { return clocks_; }
  Clock& clock() { return *clock_; }
  /// Real time now, since start-up (moves on within a frame).
  double RealNow() const { return clock_->Now(); }
  RoutineScheduler& routines() { return *routines_; }
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return *scenes_; }
  /// The 2D physics of the scene, stepped in every physics step (see PhysicsWorld).
  PhysicsWorld& physics() { return *physics_; }
  StoredSettings& storedSettings() { return *storedSettings_; }
  /// The web client; requests complete at the start of a frame.
  Web& web() { return *web_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  /// The names the app gave (Options): "Engine", "engine" and "ENGINE_" unless it gave its own.
  const std::string& applicationName() const { return applicationName_; }
  const std::string& shortName() const { return shortName_; }
  const std::string& environmentPrefix() const { return environmentPrefix_; }
  /// The desired frame rate; real-clock frames are paced to it (60 when not set).
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  /// Runs `callback` at the start of every frame until the subscription ends.
  [[nodiscard]] Subscription OnFrameStart(std::function<void()> callback) {
    return frameStart_.Subscribe(std::move(callback));
  }
  /// Runs `callback` in every physics step, after the components' OnPhysicsStep.
  [[nodiscard]] Subscription OnPhysicsStepDone(std::function<void()> callback) {
    return physicsStep_.Subscribe(std::move(callback));
  }
  /// Runs `callback` every frame after the updates and frame routines, before OnLateUpdate.
  [[nodiscard]] Subscription OnBeforeLateUpdate(std::function<void()> callback) {
    return beforeLateUpdate_.Subscribe(std::move(callback));
  }

  // ---- objects ----
  Ref<SceneObject> CreateObject(std::string name, SceneObject* parent = nullptr,
                                TransformKind kind = TransformKind::Plain);
  /// Destroys at the end of the frame (a scene object with its subtree, or one component).
  void Destroy(Object& object);
  /// Destroys now: OnDisable and OnDestroy run before this returns.
  void DestroyImmediate(Object& object);
  /// Marks a root object (or the root of the given one) to survive scene loads.
  void DontDestroyOnLoad(SceneObject& object);

  /// The first T among the loaded scene objects, depth-first in scene order.
  template <class T>
  Ref<T> FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const;
  /// The scene's root objects in order (objects surviving scene loads included).
  std::vector<Ref<SceneObject>> Roots() const;
  /// A root object by name, or unset.
  Ref<SceneObject> FindRoot(std::string_view name) const;
  /// The first active scene object carrying `tag`, depth-first in scene order, or unset.
  Ref<SceneObject> FindWithTag(std::string_view tag) const;
  /// Every active scene object carrying `tag`, depth-first in scene order.
  std::vector<Ref<SceneObject>> FindObjectsWithTag(std::string_view tag) const;

  // ---- used by the engine's own parts ----
  /// Adopts a built tree as a template: kept out of the scene, never active, copied by Instantiate.
  SceneObject& AdoptTemplate(std::unique_ptr<SceneObject> root);
  /// Adds a built tree to the scene (at the end of the roots) and activates it.
  SceneObject& AddToScene(std::unique_ptr<SceneObject> root);
  /// Makes a detached object with no parent, not yet in the scene.
  std::unique_ptr<SceneObject> MakeDetached(std::string name, TransformKind kind = TransformKind::Plain);
  /// Destroys every root not marked to survive scene loads (a new scene replaces them).
  void UnloadScene();
  void MarkSceneLoaded();
  /// A deep copy of `original` (its tree and every component's fields), references inside
  /// the tree remapped to the copy, under `parent` or at the root. Creation steps run when
  /// the copy is active.
  Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent = nullptr, bool keepWorld = false);

  // Hierarchy changes, called by SceneObject and Transform.
  void SetActive(SceneObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  void Reparent(SceneObject& object, SceneObject* newParent, std::size_t index);
  void AttachedComponent(Component& component);
  void RemoveComponentNow(Component& component);

 private:
  template <class F>
  void VisitScene(bool includeInactive, F&& f) const;
  void Activate(SceneObject& root);
  void Deactivate(SceneObject& root);
  void MakeLive(Component& component);
  void EndLive(Component& component);
  void AddToLists(Component& component);
  void RemoveFromLists(Component& component);
  void RunStarts();
  void RunHook(uint8_t bit, void (Component::*hook)(), const char* hookName);
  void DestroyTree(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void ProcessDestroys();
  void ForEachComponentOfScene(const std::function<void(Component&)>& f);
  std::unique_ptr<SceneObject> Detach(SceneObject& object);
  void RecomputeActive(SceneObject& object, bool parentActive);

  std::unique_ptr<Clock> clock_;
  FrameClocks clocks_;
  // Made before and dropped after every scene object, whose bodies and colliders it holds.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::string applicationName_;
  std::string shortName_;
  std::string environmentPrefix_;
  std::filesystem::path dataFolder_;
  bool ownsDataFolder_ = false;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<StoredSettings> storedSettings_;
  std::unique_ptr<Web> web_;
  World* previous_ = nullptr;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> templates_;
  // Destroyed objects and components, freed at the end of the frame: code of a destroyed
  // component may still be running the call that destroyed it.
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::vector<Component*> lists_[3];  // update, physics step, late update; null = removed
  bool listsDirty_[3] = {false, false, false};
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  Event<> frameStart_;
  Event<> physicsStep_;
  Event<> beforeLateUpdate_;
  int targetFrameRate_ = -1;
  double lastFrameReal_ = 0;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

template <class F>
void World::VisitScene(bool includeInactive, F&& f) const {
  for (const auto& root : roots_) {
    bool stop = false;
    root->VisitTree(includeInactive, [&](const SceneObject& o) {
      stop = f(o);
      return stop;
    });
    if (stop) return;
  }
}

template <class T>
Ref<T> World::FindObjectOfType(bool includeInactive) const {
  Ref<T> found;
  VisitScene(includeInactive, [&](const SceneObject& o) {
    found = o.GetComponent<T>();
    return static_cast<bool>(found);
  });
  return found;
}

template <class T>
std::vector<Ref<T>> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<Ref<T>> found;
  VisitScene(includeInactive, [&](const SceneObject& o) {
    for (auto& c : o.GetComponents<T>()) found.push_back(c);
    return false;
  });
  return found;
}

}  // namespace engine
