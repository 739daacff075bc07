#pragma once

namespace engine {

/// Smooth pseudo-random functions.
struct Noise {
  /// 2D gradient (Perlin) noise with values about 0 to 1, continuous in x and y and the
  /// same for the same point on every run.
  static float Perlin(float x, float y);
};

/// A critically damped spring step: moves `current` towards `target` and updates the
/// `velocity` the caller keeps between calls. `smoothTime` is about the time to reach the
/// target (seconds of whatever clock `deltaTime` comes from); the speed never exceeds
/// `maxSpeed`; the result never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace engine
