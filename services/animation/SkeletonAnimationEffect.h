#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/skeleton/AnimationState.h"
#include "services/animation/SkeletonAnimationPlayer.h"

namespace Zorvo {

/// A one-shot skeletal effect: at a position it plays a start animation, then `sequence`
/// (looping or not), and optionally hides when the last of them completes. Its
/// completion subscription ends when the effect is destroyed.
class SkeletonAnimationEffect : public ZorvoBehaviour {
 public:
  std::string startSequence;
  /// Follows the start animation; empty: the start animation is the whole effect.
  std::string sequence;
  bool loop = false;
  bool hideWhenDone = false;
  /// The player on the same object, found when the component is created.
  engine::Ref<SkeletonAnimationPlayer> animationPlayer;

  /// Moves the object to (position, z 0), starts the start animation (looping only when
  /// `loop` and no `sequence`) and activates the object. Subscribes its completion
  /// handler once, however often it is called.
  void PlayAt(engine::Vector2 position);

  void OnCreate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnComplete(engine::TrackEntry& entry);
  engine::Subscription completeSubscription_;
};

}  // namespace Zorvo
