#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace testing_support {

/// The source tree's resources folder: the game's data files.
const std::filesystem::path& SourceResourcesFolder();

/// A world on a manual clock for tests: frames are stepped by hand, real time can be
/// advanced inside a hook, and every log entry is kept. It carries the game's names
/// (brimlow::SetIdentity) and loads the source tree's resources unless given a folder.
class TestWorld {
 public:
  explicit TestWorld(double framesPerSecond = 60, std::filesystem::path resources = {},
                     std::filesystem::path dataFolder = {});
  /// A world of these options, on a manual clock; `options.clock` is replaced and an empty
  /// resources folder is the source tree's.
  TestWorld(engine::World::Options options, double framesPerSecond = 60);
  ~TestWorld();

  engine::World& world() { return *world_; }
  engine::ManualClock& clock() { return *clock_; }

  void Step(int frames = 1) { world_->RunFrames(frames); }
  /// Steps frames until at least `seconds` of real time have passed.
  void StepSeconds(double seconds);

  engine::Ref<engine::SceneObject> Make(std::string name, bool active = true);

  const std::vector<engine::LogEntry>& logs() const { return logs_; }
  std::vector<engine::LogEntry> LogsOfType(engine::LogType type) const;
  void ClearLogs() { logs_.clear(); }

 private:
  engine::ManualClock* clock_;
  std::vector<engine::LogEntry> logs_;
  engine::Subscription logSubscription_;
  std::unique_ptr<engine::World> world_;
};

/// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  /// Writes a file under the folder, creating its parent folders.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
