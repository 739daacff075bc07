/*
 * Sets the engine's global auto-rotation flags, one for each screen orientation.
 */
#include "gameplay/engine/Engine.h"

#include "engine/device/Screen.h"

namespace Zorvo {

void Engine::LockOrientation() {
  engine::Screen::SetAutorotateToLandscapeLeft(false);
  engine::Screen::SetAutorotateToLandscapeRight(false);
  engine::Screen::SetAutorotateToPortrait(false);
  engine::Screen::SetAutorotateToPortraitUpsideDown(false);
}

// Leaves the two portrait flags as they are, so landscape alone is allowed only if LockOrientation
// has cleared them before.
void Engine::AllowAutorotateToLandscapeOrientations() {
  engine::Screen::SetAutorotateToLandscapeLeft(true);
  engine::Screen::SetAutorotateToLandscapeRight(true);
}

void Engine::AllowAutorotateToPortraitOrientations() {
  engine::Screen::SetAutorotateToPortrait(true);
  engine::Screen::SetAutorotateToPortraitUpsideDown(true);
}

}  // namespace Zorvo
