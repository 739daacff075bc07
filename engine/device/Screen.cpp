/*
 * Stores the screen settings of each world and hands them back on request. The setters change this
 * record only; nothing here talks to a display, so whoever applies the settings has to read them.
 * Apart from the size, values are stored unchecked.
 */
#include "engine/device/Screen.h"

#include <stdexcept>
#include <string>

#include "engine/core/PerWorld.h"

namespace engine {
namespace {

// These initial values are also what Reset returns to, including the 1280x720 size.
struct ScreenState {
  int width = 1280;
  int height = 720;
  int sleepTimeout = Screen::kSystemSetting;
  bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
  Screen::Orientation orientation = Screen::Orientation::AutoRotation;
};

ScreenState& State() {
  static PerWorld<ScreenState> state;
  return *state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetSize(int width, int height) {
  // Checked before either field is written, so a rejected size such as 0x720 leaves the old one
  // whole.
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + "x" +
                                std::to_string(height));
  State().width = width;
  State().height = height;
}
// A fixed density, whatever size was set.
float Screen::dpi() { return 160.0f; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { State().sleepTimeout = value; }
bool Screen::autorotateToPortrait() { return State().portrait; }
bool Screen::autorotateToPortraitUpsideDown() { return State().portraitUpsideDown; }
bool Screen::autorotateToLandscapeLeft() { return State().landscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return State().landscapeRight; }
void Screen::SetAutorotateToPortrait(bool on) { State().portrait = on; }
void Screen::SetAutorotateToPortraitUpsideDown(bool on) { State().portraitUpsideDown = on; }
void Screen::SetAutorotateToLandscapeLeft(bool on) { State().landscapeLeft = on; }
void Screen::SetAutorotateToLandscapeRight(bool on) { State().landscapeRight = on; }
// Clears the four switches but leaves the stored orientation as it was.
void Screen::LockOrientation() {
  SetAutorotateToLandscapeLeft(false);
  SetAutorotateToLandscapeRight(false);
  SetAutorotateToPortrait(false);
  SetAutorotateToPortraitUpsideDown(false);
}

// Leaves the portrait switches alone, so calling this after LockOrientation allows landscape only.
void Screen::AllowAutorotateToLandscapeOrientations() {
  SetAutorotateToLandscapeLeft(true);
  SetAutorotateToLandscapeRight(true);
}

void Screen::AllowAutorotateToPortraitOrientations() {
  SetAutorotateToPortrait(true);
  SetAutorotateToPortraitUpsideDown(true);
}

Screen::Orientation Screen::orientation() { return State().orientation; }
// Does not consult or change the auto-rotation switches.
void Screen::SetOrientation(Orientation orientation) { State().orientation = orientation; }
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
