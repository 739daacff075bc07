#pragma once

namespace engine {

/// The screen the game draws on: its size in pixels, the sleep rule and the four
/// auto-rotation switches. The window backend keeps width and height current;
/// headless, the screen keeps its default landscape size.
class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

  static int width();
  static int height();
  /// Sets the size (the window backend, or tests).
  static void SetSize(int width, int height);
  static float dpi();

  /// kNeverSleep, kSystemSetting, or seconds.
  static int sleepTimeout();
  static void SetSleepTimeout(int value);

  static bool autorotateToPortrait();
  static bool autorotateToPortraitUpsideDown();
  static bool autorotateToLandscapeLeft();
  static bool autorotateToLandscapeRight();
  static void SetAutorotateToPortrait(bool on);
  static void SetAutorotateToPortraitUpsideDown(bool on);
  static void SetAutorotateToLandscapeLeft(bool on);
  static void SetAutorotateToLandscapeRight(bool on);
  /// Switches auto-rotation off for all four orientations.
  static void LockOrientation();
  /// Switches auto-rotation on for landscape left and right.
  static void AllowAutorotateToLandscapeOrientations();
  /// Switches auto-rotation on for portrait and portrait upside down.
  static void AllowAutorotateToPortraitOrientations();
  static Orientation orientation();
  static void SetOrientation(Orientation orientation);

  /// Back to the defaults (a new world).
  static void Reset();
};

}  // namespace engine
