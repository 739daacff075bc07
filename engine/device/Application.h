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
};

}  // namespace engine
