/*
 * Fills a Resolution from the engine's screen size, with refresh rate 0.
 */
#include "services/layout/UIUtils.h"

#include "engine/device/Screen.h"

namespace Zorvo {

Resolution UIUtils::ScreenResolution() {
  return Resolution{engine::Screen::width(), engine::Screen::height(), 0};
}

}  // namespace Zorvo
