/*
 * Replaces the active scene with one built from a data file, either in one call or in steps. Both
 * routes read the text through the world's Resources, have DataLoader build the root objects, and
 * end in Activate. LoadSceneAsync queues a load, and each call of Advance then moves the queued
 * loads on by one stage.
 */
#include "engine/data/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return World::Current().scenes(); }

void SceneManager::LoadScene(const std::string& name) {
  std::string path = FileOf(name);
  auto text = world_.resources().ReadText(path);
  if (!text) throw DataError(path + ".json: no such scene in " + world_.resources().folder().string());
  Json document = DataLoader::ParseDocument(*text, path + ".json");
  // Reading, parsing and building come before Activate unloads the old scene, so an exception from
  // them leaves Activate uncalled.
  Activate(DataLoader::BuildObjects(world_, document, path + ".json"), name);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName_ = name;
  loads_.push_back(load);
  return load;
}

void SceneManager::Activate(std::vector<std::unique_ptr<SceneObject>> roots, const std::string& name) {
  world_.UnloadScene();
  // Set before the roots are added, so code asking for the active scene while they join gets the
  // new name.
  active_ = name;
  world_.MarkSceneLoaded();
  std::vector<Ref<SceneObject>> added;
  added.reserve(roots.size());
  for (auto& root : roots) added.emplace_back(&world_.AddToScene(std::move(root)));
  Log::Info("scene \"" + name + "\" activated");
}

void SceneManager::Advance() {
  // One step per load per frame; a finished or failed load leaves the list.
  for (std::size_t i = 0; i < loads_.size(); ++i) {
    // Should an activation queue another load, loads_ may reallocate; the index and this copied
    // pointer stay valid.
    std::shared_ptr<SceneLoad> load = loads_[i];
    std::string path = FileOf(load->sceneName_);
    try {
      switch (load->stage_) {
        case SceneLoad::Stage::Reading: {
          auto text = world_.resources().ReadText(path);
          if (!text) throw DataError(path + ".json: no such scene in " + world_.resources().folder().string());
          load->text_ = std::move(*text);
          load->stage_ = SceneLoad::Stage::Parsing;
          load->progress_ = 0.3f;
          break;
        }
        case SceneLoad::Stage::Parsing:
          load->document_ = DataLoader::ParseDocument(load->text_, path + ".json");
          load->text_.clear();
          load->stage_ = SceneLoad::Stage::Building;
          load->progress_ = 0.6f;
          break;
        case SceneLoad::Stage::Building:
          load->built_ = DataLoader::BuildObjects(world_, load->document_, path + ".json");
          load->document_ = Json();
          load->stage_ = SceneLoad::Stage::Ready;
          load->progress_ = 0.9f;
          break;
        case SceneLoad::Stage::Ready:
          // A load held back keeps its built objects, stays at 0.9 and is asked again on the next
          // call. With activation allowed, four calls give 0.3, 0.6, 0.9 and 1.0.
          if (!load->allowSceneActivation) break;
          load->stage_ = SceneLoad::Stage::Done;
          Activate(std::move(load->built_), load->sceneName_);
          load->progress_ = 1.0f;
          load->done_ = true;
          break;
        case SceneLoad::Stage::Done:
        case SceneLoad::Stage::Failed: break;
      }
    } catch (const std::exception& e) {
      // This also covers an exception from Activate, replacing the Done set just before it.
      load->stage_ = SceneLoad::Stage::Failed;
      load->error_ = e.what();
      Log::Error("scene \"" + load->sceneName_ + "\" could not be loaded: " + e.what());
    }
  }
  // Loads waiting in Ready stay queued.
  std::erase_if(loads_, [](const std::shared_ptr<SceneLoad>& l) {
    return l->stage_ == SceneLoad::Stage::Done || l->stage_ == SceneLoad::Stage::Failed;
  });
}

}  // namespace engine
