#pragma once

namespace Zorvo {

/// A screen resolution in pixels.
struct Resolution {
  int width = 0;
  int height = 0;
  /// Refreshes per second; 0 when the engine reports none (headless).
  int refreshRate = 0;
};

/// Layout utilities of the UI.
class UIUtils {
 public:
  /// The screen's current resolution as the engine reports it.
  static Resolution ScreenResolution();
};

}  // namespace Zorvo
