#pragma once

namespace engine {

/// Key input the game reads: the back key (the desktop's Escape, a phone's back
/// button). A backend or a test presses it between frames; it reads as down for the
/// whole of the next frame.
class Input {
 public:
  /// True during the frame after the back key went down.
  static bool GetBackKeyDown();
  /// Presses the back key (the window backend on Escape, or tests).
  static void PressBackKey();

  // Called by the world.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
