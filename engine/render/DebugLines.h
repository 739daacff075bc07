#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// Lines drawn over the 2D scene for development: each stays for its duration in game
/// seconds (0: the next frame drawn only), drawn after every renderer, kWidth world units
/// thick. Per world; main thread only.
class DebugLines {
 public:
  static constexpr float kWidth = 0.04f;

  struct Line {
    Vector3 start;
    Vector3 end;
    Color color;
    /// Game time from which the line is no longer drawn.
    double until = 0;
    /// A line of duration 0: drawn by one TakeCurrent only.
    bool once = false;
    bool taken = false;
  };

  /// Adds a line from `start` to `end` in world units.
  static void DrawLine(Vector3 start, Vector3 end, Color color, float duration = 0);
  /// The lines to draw now, the ones past their time removed first; lines drawn once are
  /// removed by the next call.
  static const std::vector<Line>& TakeCurrent();
  /// The lines waiting to be drawn, as they are.
  static const std::vector<Line>& lines();
};

}  // namespace engine
