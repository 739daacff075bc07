#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "services/animation/AnimationSequenceControllerBase.h"
#include "services/animation/SkeletonAnimationPlayer.h"

namespace Zorvo {

/// A sequence of skeletal animations played through a player: entry i sets config i's
/// animation with its loop flag on its track (its skin fields are not used here). It
/// plays entry 0 when it starts and at every later enabling, whatever the data says of
/// playOnEnable and playOnStart; re-enabling while entry 0 is still recorded on track 0
/// does not restart it.
class SkeletonAnimationSequenceController : public AnimationSequenceControllerBase {
 public:
  engine::Ref<SkeletonAnimationPlayer> animatorComponent;
  std::vector<SkeletonAnimationPlayer::SequencePlayConfig> animationsSequence;

  int AnimationsCount() const override { return static_cast<int>(animationsSequence.size()); }
  /// The first config named like the player's recorded animation of track 0, or -1.
  int CurrentAnimationIndex() override;

  void OnCreate() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void _Play(int sequenceIndex) override;
};

}  // namespace Zorvo
