#pragma once

namespace engine {

/// The running application, Unity-style static access to the current world.
class Application {
 public:
  /// Asks the frame loop to stop after the current frame; the quit notices follow.
  static void Quit();
  static bool isQuitting();
  /// The desired frames per second (-1: the platform's default, 60 here).
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  /// True in a development build (one compiled without NDEBUG), where the developer
  /// tools work; false in a release build, where they refuse to run.
  static bool isDebugBuild();
  /// Makes the current world behave as a development or a release build (tests).
  static void SetDebugBuildForTesting(bool debugBuild);
};

}  // namespace engine
