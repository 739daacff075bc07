#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"

namespace Zorvo {

/// The framework's start-up component of the game scene, and the screen-orientation
/// switches the rest of the program uses.
class Engine : public ZorvoBehaviour {
 public:
  /// Switches auto-rotation off for all four orientations.
  static void LockOrientation();
  /// Switches auto-rotation on for landscape left and right.
  static void AllowAutorotateToLandscapeOrientations();
  /// Switches auto-rotation on for portrait and portrait upside down.
  static void AllowAutorotateToPortraitOrientations();
};

}  // namespace Zorvo
