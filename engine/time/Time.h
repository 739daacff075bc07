#pragma once

#include <cstdint>

namespace engine {

/// The clocks of the running world, Unity-style static access. Game time is scaled by
/// the time scale and stands still at 0; real time is not scaled. All in seconds.
/// Reading them with no world running throws.
class Time {
 public:
  /// Game time at the start of this frame (scaled).
  static double time();
  /// Game seconds since the previous frame (scaled; capped by maximumDeltaTime).
  static double deltaTime();
  /// Real seconds since the previous frame.
  static double unscaledDeltaTime();
  /// Real time now, since start-up; it moves on within a frame.
  static double realtimeSinceStartup();
  /// Real time at the start of this frame, since start-up.
  static double unscaledTime();
  /// Game time since the current scene was loaded.
  static double timeSinceLevelLoad();
  static double timeScale();
  /// Sets the time scale; negative values are rejected.
  static void SetTimeScale(double scale);
  /// Game seconds per physics step (0.02 by default); the engine never changes it itself.
  static double fixedDeltaTime();
  static void SetFixedDeltaTime(double seconds);
  /// Game time of the current physics step.
  static double fixedTime();
  /// The largest game delta of one frame.
  static double maximumDeltaTime();
  static int64_t frameCount();
  /// True while the physics steps of a frame run.
  static bool inPhysicsStep();
};

}  // namespace engine
