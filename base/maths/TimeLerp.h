#pragma once

#include "engine/math/Vector.h"

namespace Zorvo {

/// Elapsed time as a progress over a duration, on the real clock (seconds since the
/// application started, whatever the time scale) or on the scaled game clock counted
/// from the loading of the current scene. The progress rises linearly with the clock,
/// is never above 1 and sticks at 1 once reached. Nothing runs by itself: the owner calls
/// Update each frame. Allocates nothing; main thread only.
class TimeLerp {
 public:
  /// Reached at once: the progress is 1 until a Reset; on the real clock.
  TimeLerp() = default;
  /// Reset(duration, unscaled).
  TimeLerp(float duration, bool unscaled) { Reset(duration, unscaled); }

  /// Starts over: `duration` seconds from progress 0 to 1 on the clock `unscaled`
  /// chooses (real when true, scaled game time when false). A duration near 0 is
  /// reached at once.
  void Reset(float duration, bool unscaled);
  /// Jumps to a progress without changing the duration.
  void SetProgress(float progress);
  /// Reached: from now on the progress is 1.
  void Stop() { reached_ = true; }
  /// The progress by the clock chosen at the last Reset; 1 once reached.
  float Update() { return (this->*update_)(); }
  /// True once the progress reached 1, or after Stop.
  bool hasReachedTarget() const { return reached_; }

  /// Seconds from progress 0 to 1.
  float duration = 0;
  /// The clock's reading at progress 0, in seconds.
  float startTime = 0;
  /// Which clock the last Reset chose: true for real time, false for scaled game time.
  bool unscaled = true;

 private:
  float UpdateUnscaled();
  float UpdateScaled();
  float UpdateWithTime(float currentTime);
  float Now() const;

  // Chosen at Reset, as the clock is: a later change of `unscaled` alone changes nothing.
  float (TimeLerp::*update_)() = &TimeLerp::UpdateUnscaled;
  bool reached_ = true;
};

/// A float from `from` to `to` driven by a TimeLerp (not clamped below 0 after a
/// negative SetProgress).
class Lerp {
 public:
  /// Stopped: Update gives `to` (0).
  Lerp() = default;
  /// Reset(from, to, duration, unscaled).
  Lerp(float from, float to, float duration, bool unscaled) { Reset(from, to, duration, unscaled); }
  /// Stores `from` and `to` and resets the progress over `duration` seconds of the chosen clock.
  void Reset(float from, float to, float duration, bool unscaled);
  /// from + (to - from) × progress.
  float Update() { return from + (to - from) * timeLerp.Update(); }
  /// Update gives `to` from now on.
  void Stop() { timeLerp.Stop(); }
  bool hasReachedTarget() const { return timeLerp.hasReachedTarget(); }

  float from = 0;
  float to = 0;
  TimeLerp timeLerp;
};

/// A 2D vector from `from` to `to` driven by a TimeLerp, each axis as Lerp does.
class Vector2Lerp {
 public:
  /// Stopped: Update gives `to`.
  Vector2Lerp() = default;
  Vector2Lerp(engine::Vector2 from, engine::Vector2 to, float duration, bool unscaled) {
    Reset(from, to, duration, unscaled);
  }
  /// As Lerp.Reset, per axis.
  void Reset(engine::Vector2 from, engine::Vector2 to, float duration, bool unscaled);
  engine::Vector2 Update() { return from + (to - from) * timeLerp.Update(); }
  void Stop() { timeLerp.Stop(); }
  bool hasReachedTarget() const { return timeLerp.hasReachedTarget(); }

  /// The two vectors as 3D vectors with z = 0, interpolated spherically without
  /// clamping t (direction turned, length interpolated), returned as (x, y).
  static engine::Vector2 SlerpUnclamped(engine::Vector2 from, engine::Vector2 to, float t);

  engine::Vector2 from;
  engine::Vector2 to;
  TimeLerp timeLerp;
};

}  // namespace Zorvo
