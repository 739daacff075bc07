#pragma once

#include <map>
#include <vector>

#include "gameplay/shakers/Shaker.h"

namespace Zorvo {

/// The game's shaker: every request adds a strength layer with its own end time (real
/// seconds since start-up), the strongest live layer sets the strength, and it switches
/// itself off in the first frame no layer is left. Only layers that matter are kept:
/// going up in strength, end times strictly decrease.
class LayeredShaker : public Shaker {
 public:
  /// Strength key (amount × 1000, rounded to the nearest integer) → end time.
  std::map<int, double> shakeLayers;
  /// Keys collected for removal during one Shake call (empty between calls).
  std::vector<int> clearKeys;

  /// Shakes at `shakeAmount` for `duration` real seconds (enables the shaker), unless a
  /// layer at least as strong already lasts as long.
  void Shake(float shakeAmount, float duration);
  /// Removes the layer of that amount's key, when there is one.
  void StopShake(float shakeAmount);

  /// The strength key of an amount.
  static int KeyOf(float shakeAmount);

  /// Drops expired layers, shakes at the strongest one left, or switches off when none is.
  void OnLateUpdate() override;
};

}  // namespace Zorvo
