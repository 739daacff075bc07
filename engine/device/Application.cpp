#include "engine/device/Application.h"

#include "engine/core/World.h"

namespace engine {

void Application::Quit() { World::Current().RequestQuit(); }
bool Application::isQuitting() { return World::Current().quitRequested(); }
int Application::targetFrameRate() { return World::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { World::Current().SetTargetFrameRate(framesPerSecond); }

}  // namespace engine
