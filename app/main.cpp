// The brimlow executable: boots the engine on the first scene and runs the frame loop.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "app/DesktopLinkOpener.h"
#include "app/GameWindow.h"
#include "app/WindowModule.h"
#include "engine/backend/RenderBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/io/AppSettings.h"
#include "engine/io/Files.h"
#include "engine/math/Random.h"
#include "gameplay/art/GameArt.h"
#include "gameplay/art/GameTones.h"
#include "gameplay/glue/AutoPlayer.h"
#include "platform/device/LinkOpener.h"

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int) { g_stopSignal = 1; }

void PrintEntry(const engine::LogEntry& entry) {
  std::string line = std::string("[") + engine::ToString(entry.type) + "] " + entry.condition;
  if (!entry.stackTrace.empty()) line += "\n    at " + entry.stackTrace;
  std::fprintf(stderr, "%s\n", line.c_str());
}

/// The window when one can open, else the null backend with one log line saying why.
/// --headless never loads the window module, so SDL's libraries stay unloaded.
std::unique_ptr<engine::RenderBackend> OpenBackend(const brimlow::CommandLine& line, engine::World& world,
                                                   brimlow::GameWindow*& window,
                                                   const brimlow::WindowModuleEntries*& module) {
  window = nullptr;
  module = nullptr;
  if (line.headless) return std::make_unique<engine::NullRenderBackend>();
  std::string error;
  module = brimlow::WindowModule::Load(error);
  if (!module) {
    engine::Log::Info("no window (" + error + "): running headless");
    return std::make_unique<engine::NullRenderBackend>();
  }
  if (!module->displayAvailable()) {
    engine::Log::Info("no display (SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY are unset): running headless");
    return std::make_unique<engine::NullRenderBackend>();
  }
  brimlow::WindowRequest request;
  if (line.window) std::tie(request.width, request.height) = *line.window;
  request.software = line.softwareRenderer;
  request.resourcesFolder = world.resources().folder();
  // Until the game has art and sound files, its names are drawn and played as its own
  // placeholder creatures, items and tones.
  request.art = std::make_shared<Zorvo::GameArt>();
  request.sounds = std::make_shared<Zorvo::GameTones>();
  std::unique_ptr<brimlow::GameWindow> opened(module->open(request, error));
  if (!opened) {
    engine::Log::Info("no window (" + error + "): running headless");
    return std::make_unique<engine::NullRenderBackend>();
  }
  window = opened.get();
  return opened;
}

/// The screen point (from the bottom-left) at the centre of window pixel (x, y) from the top-left.
std::pair<float, float> ScreenPoint(int x, int y) {
  return {static_cast<float>(x) + 0.5f, static_cast<float>(engine::Screen::height()) - (static_cast<float>(y) + 0.5f)};
}

/// The clicks due after `frame`: through the window's event queue, or straight to the
/// pointer input without a window.
void InjectClicks(const brimlow::CommandLine& line, int64_t frame, brimlow::GameWindow* window) {
  for (const brimlow::FrameAction& click : line.clicks) {
    if (click.frame != frame) continue;
    if (window) {
      window->InjectClick(click.x, click.y);
    } else {
      auto [x, y] = ScreenPoint(click.x, click.y);
      engine::PointerInput::Tap(0, x, y);
    }
  }
}

/// The steps of the drags due after `frame`: the press in the drag's first frame, one
/// movement in each later frame, the release with the last; through the window's event
/// queue, or straight to the pointer input without a window.
void InjectDrags(const brimlow::CommandLine& line, int64_t frame, brimlow::GameWindow* window) {
  for (const brimlow::DragAction& drag : line.drags) {
    const int64_t step = frame - drag.frame;
    if (step < 0 || step > drag.frames) continue;
    const int x = drag.x1 + static_cast<int>((drag.x2 - drag.x1) * step / drag.frames);
    const int y = drag.y1 + static_cast<int>((drag.y2 - drag.y1) * step / drag.frames);
    if (window) {
      if (step == 0)
        window->InjectButton(x, y, true);
      else
        window->InjectMotion(x, y);
      if (step == drag.frames) window->InjectButton(x, y, false);
    } else {
      auto [sx, sy] = ScreenPoint(x, y);
      if (step == 0)
        engine::PointerInput::Down(0, sx, sy);
      else
        engine::PointerInput::Move(0, sx, sy);
      if (step == drag.frames) engine::PointerInput::Up(0, sx, sy);
    }
  }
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

  // The scripted player needs the manual clock: the same seed then plays the same runs.
  // It plays headless unless a window was asked for (to watch it, or for screenshots).
  if (line.autoplay) {
    if (!line.window) line.headless = true;
    if (!line.fixedFps) line.fixedFps = 60;
  }
  engine::World::Options options;
  SetIdentity(options);
  if (line.fixedFps) options.clock = std::make_unique<engine::ManualClock>(*line.fixedFps);
  options.dataFolder =
      line.dataDir.empty() ? engine::Paths::DefaultDataFolder(options.shortName) : std::filesystem::path(line.dataDir);

  try {
    engine::World world(std::move(options));
    // A bad setting from any source (an unknown name, a value not of its form, a
    // settings file that does not read) is a bad start like a bad flag; the message names
    // the setting and its source, never a value.
    try {
      engine::AppSettings::Load(world.resources().folder(), world.dataFolder());
      for (const auto& [name, value] : line.settings) engine::AppSettings::Override(name, value, "--set");
    } catch (const engine::SettingsError& e) {
      std::fprintf(stderr, "brimlow: %s\n", e.what());
      return 2;
    }
    if (line.seed) engine::Random::InitState(*line.seed);
    brimlow::GameWindow* window = nullptr;
    const brimlow::WindowModuleEntries* module = nullptr;
    std::unique_ptr<engine::RenderBackend> backend = OpenBackend(line, world, window, module);
    // With a window, links open in the desktop's browser or mail app; headless they are
    // only recorded by the simulated opener.
    if (window) platform::LinkOpener::Install(std::make_unique<DesktopLinkOpener>(*module));

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    std::string firstScene = engine::AppSettings::Get("engine.firstScene");
    engine::Log::Info("loading the first scene \"" + firstScene + "\"");
    world.scenes().LoadScene(firstScene);

    std::unique_ptr<Zorvo::AutoPlayer> player;
    std::size_t printedRuns = 0;
    if (line.autoplay) {
      Zorvo::AutoPlayer::Options play;
      play.style = line.carelessPlayer ? Zorvo::AutoPlayer::Style::Careless : Zorvo::AutoPlayer::Style::Careful;
      play.runs = line.runs.value_or(1);
      player = std::make_unique<Zorvo::AutoPlayer>(play);
    }

    while (!world.quitRequested() && !g_stopSignal) {
      world.Frame();
      if (player) {
        player->Step();
        for (; printedRuns < player->results().size(); ++printedRuns)
          std::fprintf(stdout, "%s\n", player->results()[printedRuns].ToJson().c_str());
        std::fflush(stdout);
        if (player->Done()) break;
      }
      const int64_t frame = world.clocks().frameCount;
      for (const brimlow::FrameAction& shot : line.screenshots)
        if (shot.frame == frame) backend->RequestScreenshot(shot.path);
      InjectClicks(line, frame, window);
      InjectDrags(line, frame, window);
      backend->PresentFrame(world);
      if (line.frames && world.clocks().frameCount >= *line.frames) break;
      if (line.seconds && world.clocks().unscaledTime >= *line.seconds - 1e-9) break;
    }
    engine::Log::Info("quitting after " + std::to_string(world.clocks().frameCount) + " frames");
    world.Shutdown();
    backend.reset();
  } catch (const engine::DataError& e) {
    std::fprintf(stderr, "brimlow: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimlow: %s\n", e.what());
    return 1;
  }
  return 0;
}
