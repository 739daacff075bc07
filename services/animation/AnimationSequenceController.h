#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "services/animation/AnimationSequenceControllerBase.h"

namespace Zorvo {

/// A sequence of animator states played by name: entry i plays the state named
/// animationsSequence[i] on the animator's default layer.
class AnimationSequenceController : public AnimationSequenceControllerBase {
 public:
  engine::Ref<engine::Animator> animatorComponent;
  /// State names.
  std::vector<std::string> animationsSequence;
  /// Their hashes, computed when the component is created.
  std::vector<int32_t> animationsSequenceHashes;

  int AnimationsCount() const override { return static_cast<int>(animationsSequence.size()); }
  /// The position of layer 0's current state in the list, or -1 (also without an animator).
  int CurrentAnimationIndex() override;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// The animator plays the entry's state; without an animator an error is logged.
  void _Play(int sequenceIndex) override;
};

}  // namespace Zorvo
