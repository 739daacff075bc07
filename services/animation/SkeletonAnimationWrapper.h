#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace Zorvo {

/// Hides whether a skeleton lives in the world (SkeletonAnimation) or on the UI canvas
/// (SkeletonGraphic). Data sets one of the two; every property prefers the world
/// skeleton while it exists. A record embedded by value in its owner; it holds handles
/// only. Using it with neither skeleton alive throws std::logic_error naming the problem.
struct SkeletonAnimationWrapper {
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  /// The skeleton component in use, cached on first use (taken again once it died).
  engine::Ref<engine::SkeletonComponent> _skeletonAnimation;

  /// The skeleton component in use: cached, on first use the world skeleton when set,
  /// else the UI graphic.
  engine::SkeletonComponent& SkeletonAnimation();
  /// True when a world skeleton or a UI graphic is alive.
  bool HasSkeleton() const { return skeletonAnimation || skeletonGraphic; }
  /// The animation state of the skeleton in use, initialised first when the component
  /// has not built one yet (its object never became active); null without skeleton data.
  std::shared_ptr<engine::AnimationState> AnimationState();
  /// The skeleton of the component in use, built like AnimationState; null without data.
  std::shared_ptr<engine::Skeleton> Skeleton();

  /// The skeleton data of the world skeleton when it exists, else of the UI graphic.
  engine::Ref<engine::SkeletonData> SkeletonDataAsset() const;
  /// Gives the world skeleton (else the UI graphic) other data; it shows at the next initialisation.
  void SetSkeletonDataAsset(engine::Ref<engine::SkeletonData> data);
  /// The skin a (re-)initialisation wears.
  std::string InitialSkinName() const;
  /// Sets the skin a (re-)initialisation wears.
  void SetInitialSkinName(const std::string& skin);
  /// Multiplies the game time the skeleton's animation moves on by.
  float TimeScale() const;
  /// Sets the factor the skeleton's game time is multiplied by.
  void SetTimeScale(float timeScale);
  /// Builds the skeleton and its animation state; with `overwrite` anew even when built.
  void Initialize(bool overwrite);
  /// Applies the present state at once (an update of 0 s), so a new skin, attachment or
  /// animation shows in this frame.
  void RenderFirstFrame();

  void Fields(engine::FieldVisitor& v) {
    v("skeletonAnimation", skeletonAnimation);
    v("skeletonGraphic", skeletonGraphic);
  }

 private:
  /// The world skeleton when alive, else the UI graphic (transient); throws without either.
  engine::SkeletonComponent& Preferred() const;
};

}  // namespace Zorvo
