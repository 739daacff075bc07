// The brimlow executable: boots the engine on the first scene and runs the frame loop.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "engine/math/Random.h"

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int) { g_stopSignal = 1; }

void PrintEntry(const engine::LogEntry& entry) {
  std::string line = std::string("[") + engine::ToString(entry.type) + "] " + entry.condition;
  if (!entry.stackTrace.empty()) line += "\n    at " + entry.stackTrace;
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace brimlow;
  CommandLine line;
  try {
    line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "brimlow: %s\n%s", e.what(), CommandLine::Usage());
    return 2;
  }
  if (line.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }

  engine::Subscription logPrinter;
  if (line.log) logPrinter = engine::Log::Subscribe(PrintEntry);

  engine::World::Options options;
  if (line.fixedFps) options.clock = std::make_unique<engine::ManualClock>(*line.fixedFps);
  options.dataFolder = line.dataDir.empty() ? engine::Paths::DefaultDataFolder() : std::filesystem::path(line.dataDir);

  try {
    engine::World world(std::move(options));
    try {
      engine::AppSettings::Load(world.resources().folder(), world.dataFolder());
    } catch (const engine::SettingsError& e) {
      std::fprintf(stderr, "brimlow: %s\n", e.what());
      return 1;
    }
    for (const auto& [name, value] : line.settings) {
      try {
        engine::AppSettings::Override(name, value);
      } catch (const engine::SettingsError& e) {
        std::fprintf(stderr, "brimlow: --set: %s\n", e.what());
        return 2;
      }
    }
    if (line.seed) engine::Random::InitState(*line.seed);
    if (!line.headless) engine::Log::Info("no window backend in this build: running headless");

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    std::string firstScene = engine::AppSettings::Get("engine.firstScene");
    engine::Log::Info("loading the first scene \"" + firstScene + "\"");
    world.scenes().LoadScene(firstScene);

    while (!world.quitRequested() && !g_stopSignal) {
      world.Frame();
      if (line.frames && world.clocks().frameCount >= *line.frames) break;
      if (line.seconds && world.clocks().unscaledTime >= *line.seconds - 1e-9) break;
    }
    engine::Log::Info("quitting after " + std::to_string(world.clocks().frameCount) + " frames");
    world.Shutdown();
  } catch (const engine::DataError& e) {
    std::fprintf(stderr, "brimlow: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimlow: %s\n", e.what());
    return 1;
  }
  return 0;
}
