/*
 * Finds the game's data files under one resources folder and turns them into texts, shared assets
 * and scene-object templates. Requests go through ReadText, which has the path validated, looks
 * for a file and caches its text; DataLoader then parses the text and builds objects from it.
 * Assets are owned here, while templates are handed to the world and remembered as Refs. A
 * template can also load in steps: LoadTemplateAsync queues it, and a frame-start subscription
 * moves the queue on until it is empty. Both template routes end in AdoptLayout and share one
 * cache.
 */
#include "engine/data/Resources.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/DataLoader.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

std::filesystem::path ExecutableFolder() {
  char buffer[4096];
  // readlink returns -1 on failure and adds no terminator, so one byte of the buffer is held back
  // for the '\0' written at buffer[n].
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  buffer[n] = '\0';
  return std::filesystem::path(buffer).parent_path();
}

std::filesystem::path DiscoverFolder(const std::string& environmentPrefix) {
  if (!environmentPrefix.empty()) {
    const std::string variable = environmentPrefix + "RESOURCES";
    // A non-empty variable wins and is taken as given, without a check that the folder exists.
    // With the prefix "GAME_" the variable is GAME_RESOURCES.
    if (const char* env = std::getenv(variable.c_str()); env && *env) return env;
  }
  std::filesystem::path exe = ExecutableFolder();
  // Climbs from the program's folder, so a program in /opt/game/bin also finds
  // /opt/game/resources. The climb stops before the root folder, and the error_code overload makes
  // a folder that can't be examined count as a miss instead of throwing.
  for (std::filesystem::path dir = exe; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir / "resources" / "Scenes", ec)) return dir / "resources";
  }
  // None: loads fail naming files under the folder beside the program.
  return exe / "resources";
}

std::string LastSegment(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Resources::Resources(World& world, std::filesystem::path folder)
    : world_(world), folder_(folder.empty() ? DiscoverFolder(world.environmentPrefix()) : std::move(folder)) {}

Resources::~Resources() = default;

Resources& Resources::Current() { return World::Current().resources(); }

void Resources::ValidatePath(std::string_view path) {
  if (path.empty()) throw DataError("an empty resource path");
  if (path.front() == '/' || path.front() == '\\')
    throw DataError("resource path \"" + std::string(path) + "\" must be relative to the resources folder");
  std::size_t start = 0;
  // Compares whole segments between slashes: "a/../b" is refused at its second segment, while
  // "a..b" passes. The <= gives a path ending in a slash one last, empty segment.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment == ".." || segment.find('\\') != std::string_view::npos || segment.find('\0') != std::string_view::npos)
      throw DataError("resource path \"" + std::string(path) + "\" leaves the resources folder");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) const {
  ValidatePath(path);
  // The extension is appended, not substituted: "Data/v1.2" is tried as "Data/v1.2.json", then
  // "Data/v1.2.txt", then as it stands.
  for (const char* extension : {".json", ".txt", ""}) {
    std::filesystem::path candidate = folder_ / (std::string(path) + extension);
    if (Files::Exists(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
  // A path gets into the cache after passing Find, so a hit needs no second validation. A missing
  // file is not remembered, and a later call looks for it again.
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  auto file = Find(path);
  if (!file) return std::nullopt;
  std::string text = Files::ReadAll(*file);
  texts_.emplace(std::string(path), text);
  return text;
}

Asset& Resources::LoadAssetObject(std::string_view path) {
  if (auto it = loaded_.find(path); it != loaded_.end()) return *it->second;
  std::string file = std::string(path) + ".json";
  auto text = ReadText(path);
  if (!text) throw DataError(file + ": no such asset in " + folder_.string());
  Json document = DataLoader::ParseDocument(*text, file);
  std::unique_ptr<Asset> made = DataLoader::CreateAsset(document, file);
  made->resourcePath_ = std::string(path);
  made->SetName(LastSegment(path));
  // Taken before the pointer moves into the map; the object itself stays where it is, so the
  // reference holds.
  Asset& asset = *made;
  // Registered before its fields are read, so assets may refer to each other in a cycle.
  auto [it, inserted] = loaded_.emplace(std::string(path), std::move(made));
  try {
    DataLoader::FillAsset(asset, document, file);
  } catch (...) {
    // A half-filled asset must not stay cached, or the next request would return it as loaded. The
    // iterator survives nested loads because inserting into a std::map does not invalidate it.
    loaded_.erase(it);
    throw;
  }
  return asset;
}

Ref<SceneObject> Resources::LoadTemplate(std::string_view path) {
  // The Ref is tested as well, since this cache does not own the template: an entry whose Ref
  // tests false is rebuilt, and AdoptLayout overwrites it.
  if (auto it = templates_.find(path); it != templates_.end() && it->second) return it->second;
  std::string file = std::string(path) + ".json";
  auto text = ReadText(path);
  if (!text) throw DataError(file + ": no such layout in " + folder_.string());
  return AdoptLayout(path, DataLoader::ParseDocument(*text, file));
}

Ref<SceneObject> Resources::AdoptLayout(std::string_view path, const Json& document) {
  std::string file = std::string(path) + ".json";
  auto roots = DataLoader::BuildObjects(world_, document, file);
  // On a throw the built objects are destroyed with the vector that still owns them, and nothing
  // is cached.
  if (roots.size() != 1)
    throw DataError(file + ": objects: a layout holds exactly one root object, found " + std::to_string(roots.size()));
  SceneObject& root = world_.AdoptTemplate(std::move(roots.front()));
  Ref<SceneObject> ref(&root);
  templates_.insert_or_assign(std::string(path), ref);
  return ref;
}

std::shared_ptr<TemplateLoad> Resources::LoadTemplateAsync(std::string_view path) {
  auto load = std::make_shared<TemplateLoad>();
  load->path_ = std::string(path);
  templateLoads_.push_back(load);
  // One subscription serves the whole queue. A bad or missing path is not noticed here but in the
  // first step, which reports it through the load's error.
  if (!templateLoadStep_.active()) templateLoadStep_ = world_.OnFrameStart([this] { AdvanceTemplateLoads(); });
  return load;
}

bool Resources::IsLoadingTemplate(std::string_view path) const {
  // A load that finished in the current pass stays queued until the pass ends, hence the check of
  // done_.
  for (const auto& load : templateLoads_)
    if (load->path_ == path && !load->done_) return true;
  return false;
}

void Resources::AdvanceTemplateLoads() {
  // A snapshot: a completion handler may start another load, which waits for the next frame.
  std::vector<std::shared_ptr<TemplateLoad>> loads = templateLoads_;
  for (const auto& load : loads) {
    const std::string file = load->path_ + ".json";
    try {
      if (auto it = templates_.find(load->path_); it != templates_.end() && it->second) {
        // Loaded meanwhile (or before): hand over the cached template.
        load->template_ = it->second;
        load->stage_ = TemplateLoad::Stage::Done;
      }
      // Each pass runs one stage, so progress goes 0.3, 0.6, then 1.0 after building. When two
      // loads of one path reach Building together, the second finds the template the first has
      // just adopted and skips its own build.
      switch (load->stage_) {
        case TemplateLoad::Stage::Reading: {
          auto text = ReadText(load->path_);
          if (!text) throw DataError(file + ": no such layout in " + folder_.string());
          load->text_ = std::move(*text);
          load->stage_ = TemplateLoad::Stage::Parsing;
          load->progress_ = 0.3f;
          break;
        }
        case TemplateLoad::Stage::Parsing:
          load->document_ = DataLoader::ParseDocument(load->text_, file);
          load->text_.clear();
          load->stage_ = TemplateLoad::Stage::Building;
          load->progress_ = 0.6f;
          break;
        case TemplateLoad::Stage::Building:
          load->template_ = AdoptLayout(load->path_, load->document_);
          load->document_ = Json();
          load->stage_ = TemplateLoad::Stage::Done;
          break;
        case TemplateLoad::Stage::Done: break;
      }
    } catch (const std::exception& e) {
      // The failure ends here, so the other loads still get their step. Marking the load Done lets
      // the block below finish it as it does a success.
      load->stage_ = TemplateLoad::Stage::Done;
      load->template_.Reset();
      load->error_ = e.what();
      Log::Error("layout \"" + load->path_ + "\" could not be loaded: " + e.what());
    }
    if (load->stage_ == TemplateLoad::Stage::Done) {
      load->progress_ = 1.0f;
      load->done_ = true;
    }
  }
  // Callers share ownership of their load, so dropping it here leaves their handle valid.
  std::erase_if(templateLoads_, [](const std::shared_ptr<TemplateLoad>& l) { return l->done_; });
  if (templateLoads_.empty()) templateLoadStep_.Unsubscribe();
}

// Destroys the asset, whether loaded or made in code; one found in neither container is left
// alone. The text cache is untouched, so loading the same path again can rebuild the asset without
// reading the file.
void Resources::Release(Asset& asset) {
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it)
    if (it->second.get() == &asset) {
      loaded_.erase(it);
      return;
    }
  for (auto it = made_.begin(); it != made_.end(); ++it)
    if (it->get() == &asset) {
      made_.erase(it);
      return;
    }
}

// The next ReadText of a path goes back to the disk and so picks up an edited file.
void Resources::UnloadUnusedAssets() { texts_.clear(); }

}  // namespace engine
