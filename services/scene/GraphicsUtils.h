#pragma once

#include <climits>
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace Zorvo {

/// Playing animator states from a given or random point of their cycle, and tinting a
/// renderer. States are addressed by the hash of their full path ("<layer>.<state>",
/// engine::Animator::StringToHash); CURRENT_STATE stands for the layer's current state.
class GraphicsUtils {
 public:
  /// The state hash that means "the layer's current state".
  static constexpr int32_t CURRENT_STATE = INT_MIN;

  /// The full-path hash of the layer's current state (0 for a layer the animator lacks).
  static int32_t GetCurrentStateHash(const engine::Animator& animator, int layerIndex);
  /// Plays the state on the layer, keeping its time when it is the current one.
  static void Play(engine::Animator& animator, int32_t stateHash = CURRENT_STATE, int layerIndex = 0);
  /// Plays the state on the layer from the normalised time `time` (0 = start, 1 = end of one cycle).
  static void PlayFromNormalizedTime(engine::Animator& animator, float time, int32_t stateHash = CURRENT_STATE,
                                     int layerIndex = 0);
  /// PlayFromNormalizedTime from a uniform random time in [0, 1] (the engine's generator),
  /// so identical animations run out of step.
  static void PlayFromRandomTime(engine::Animator& animator, int32_t stateHash = CURRENT_STATE, int layerIndex = 0);
  /// The renderer's own material takes the colour when it has one; otherwise a sprite
  /// renderer's colour does. Other renderers are left alone.
  static void SetColor(engine::Renderer& renderer, engine::Color color);
};

}  // namespace Zorvo
