/*
 * Builds an engine world with the game's identity for tests and runs it frame by frame on a manual
 * clock, and also makes throwaway folders. One constructor fills in the options and hands them to
 * the other, which sets up the clock, the log capture and the world. StepSeconds then drives that
 * world, while its log entries collect for LogsOfType to filter.
 */
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "app/AppIdentity.h"

namespace testing_support {
namespace {

engine::World::Options GameOptions(std::filesystem::path resources, std::filesystem::path dataFolder) {
  engine::World::Options options;
  brimlow::SetIdentity(options);
  options.resourcesFolder = std::move(resources);
  options.dataFolder = std::move(dataFolder);
  return options;
}

}  // namespace

const std::filesystem::path& SourceResourcesFolder() {
  static const std::filesystem::path folder = BRIMLOW_SOURCE_RESOURCES;
  return folder;
}

TestWorld::TestWorld(double framesPerSecond, std::filesystem::path resources, std::filesystem::path dataFolder)
    : TestWorld(GameOptions(std::move(resources), std::move(dataFolder)), framesPerSecond) {}

TestWorld::TestWorld(engine::World::Options options, double framesPerSecond) {
  auto clock = std::make_unique<engine::ManualClock>(framesPerSecond);
  // The plain pointer is taken before ownership moves into the options, because the tests still
  // need to read the clock afterwards.
  clock_ = clock.get();
  // Subscribed before the world is made, so entries logged during its construction are kept.
  logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs_.push_back(e); });
  options.clock = std::move(clock);
  if (options.resourcesFolder.empty()) options.resourcesFolder = SourceResourcesFolder();
  world_ = std::make_unique<engine::World>(std::move(options));
}

// The world goes first, while the log list and its subscription still exist to take entries logged
// during shutdown.
TestWorld::~TestWorld() { world_.reset(); }

void TestWorld::StepSeconds(double seconds) {
  // The small tolerance in the loop absorbs rounding: a sum of frame times such as 1/60 can end
  // just short of the target and would otherwise cost an extra frame.
  double until = clock_->Now() + seconds;
  while (clock_->Now() < until - 1e-9) world_->Frame();
}

engine::Ref<engine::SceneObject> TestWorld::Make(std::string name, bool active) {
  auto object = world_->CreateObject(std::move(name));
  if (!active) object->SetActive(false);
  return object;
}

std::vector<engine::LogEntry> TestWorld::LogsOfType(engine::LogType type) const {
  std::vector<engine::LogEntry> result;
  for (const auto& e : logs_)
    if (e.type == type) result.push_back(e);
  return result;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brimlow-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real folder
  // name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Passing an error code keeps remove_all from throwing out of the destructor on a file system
  // error.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& relative, const std::string& content) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the content is written out before
  // the path is returned.
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

}  // namespace testing_support
