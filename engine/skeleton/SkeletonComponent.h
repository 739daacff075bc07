#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

/// What the world skeleton (SkeletonAnimation, a renderer) and the UI skeleton graphic
/// (SkeletonGraphic) share: a skeleton made from skeleton data, an animation state
/// playing on it, and the per-frame drive. Not a component itself: both components
/// implement it, so GetComponent<SkeletonComponent>() and Ref<SkeletonComponent> find
/// either.
///
/// Clock: every frame, while enabled on an active object, the state moves on by the
/// frame's game time (scaled; still at time scale 0) times `timeScale`, is applied to the
/// skeleton, UpdateLocal is raised (bones may be moved by hand there, over the
/// animation), and the world transforms are computed (the skeleton's inverse-kinematics
/// constraints solved on the way).
///
/// The skeleton and state are made when the component is created (Initialize(false));
/// Initialize(true) makes new ones, and subscriptions to the old state's notices then
/// stay with the old state, which no longer moves.
class SkeletonComponent {
 public:
  virtual ~SkeletonComponent() = default;
  SkeletonComponent(const SkeletonComponent&) = delete;
  SkeletonComponent& operator=(const SkeletonComponent&) = delete;

  /// The component this is (its scene object, its name).
  virtual Component& component() = 0;

  Ref<SkeletonData> skeletonDataAsset;
  /// The skin worn from initialisation on; empty wears only the default skin.
  std::string initialSkinName;
  bool initialFlipX = false;
  bool initialFlipY = false;
  /// Set on track 0 at initialisation when not empty.
  std::string animationName;
  bool loop = false;
  /// Multiplies the game time the animation state moves on by.
  float timeScale = 1;

  /// Builds the skeleton and state from the data with the initial skin, flips and
  /// animation; with `overwrite` also when built already. Without data nothing is built
  /// (a warning is logged); SkeletonError for an initial skin or animation the data lacks.
  void Initialize(bool overwrite);
  /// A skeleton and state exist.
  bool valid() const { return skeleton_ != nullptr; }
  /// The skeleton, or null before a successful initialisation.
  const std::shared_ptr<Skeleton>& skeleton() const { return skeleton_; }
  const std::shared_ptr<AnimationState>& state() const { return state_; }
  /// Moves the state on by `deltaSeconds` (times timeScale), applies it, raises
  /// UpdateLocal and computes the world transforms; 0 shows the present state at once.
  void Update(float deltaSeconds);

  /// Raised after the animations were applied and before world transforms are computed.
  /// Subscriptions end with their Subscription object, kept by the subscriber.
  Event<SkeletonComponent&> UpdateLocal;

 protected:
  SkeletonComponent() = default;
  /// Lists the shared fields, after the component's own base fields.
  void SkeletonFields(FieldVisitor& v);

 private:
  std::shared_ptr<Skeleton> skeleton_;
  std::shared_ptr<AnimationState> state_;
};

}  // namespace engine
