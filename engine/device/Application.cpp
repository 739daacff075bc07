/*
 * Forwards quit and frame-rate calls to the current world, and keeps a per-world debug flag that
 * starts from the build's NDEBUG setting.
 */
#include "engine/device/Application.h"

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"

namespace engine {
namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

PerWorld<bool>& DebugBuild() {
  static PerWorld<bool> debugBuild(kDebugBuild);
  return debugBuild;
}

}  // namespace

// Only records the request; the caller keeps running after this returns.
void Application::Quit() { World::Current().RequestQuit(); }
bool Application::isQuitting() { return World::Current().quitRequested(); }
int Application::targetFrameRate() { return World::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { World::Current().SetTargetFrameRate(framesPerSecond); }
bool Application::isDebugBuild() { return *DebugBuild(); }
void Application::SetDebugBuildForTesting(bool debugBuild) { *DebugBuild() = debugBuild; }

}  // namespace engine
