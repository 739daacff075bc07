#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "engine/skeleton/AnimationState.h"
#include "services/animation/SkeletonAnimationWrapper.h"
#include "services/audio/AdjustableAudioClip.h"

namespace Zorvo {

/// The framework's player over a skeletal animation: sets animations on tracks, records
/// the names it set (not what the runtime plays: an animation that ended by itself stays
/// recorded until the next SetAnimation or StopAnimation), reports a failed set to
/// analytics as "ERRORSetAnimation" instead of failing the caller, and chains animations
/// through per-animation sequence configs (next animation, skin change, hide on
/// completion, start and completion sounds).
///
/// The config map is built once, when the component is created; the completion chain
/// subscribes once, when it starts, to the animation state that exists then (a state
/// made anew by a re-initialisation is not followed). The subscription ends when the
/// player is destroyed, so a destroyed player is never called.
class SkeletonAnimationPlayer : public ZorvoBehaviour {
 public:
  /// An animation to play: on which track, looping or not, optionally with a skin change.
  struct SequencePlayConfig {
    /// The animation's name; empty means none.
    std::string name;
    bool loop = false;
    int track = 0;
    bool changeSkin = false;
    std::string skin;
    /// With changeSkin: the skeleton goes to its setup pose after the skin change.
    bool resetPose = true;
    void Fields(engine::FieldVisitor& v);
  };

  /// What follows one animation.
  struct SequenceConfig {
    /// The animation this config is for.
    std::string name;
    /// On completion the player's object is deactivated, and nothing else happens.
    bool hideOnComplete = false;
    /// Played on completion when its name is not empty.
    SequencePlayConfig nextSequence;
    AdjustableAudioClip soundOnStart;
    AdjustableAudioClip soundOnComplete;
    void Fields(engine::FieldVisitor& v);
  };

  SkeletonAnimationWrapper skeletonAnimation;
  /// The configs as the editor lists them.
  std::vector<SequenceConfig> _sequenceConfigs;
  /// By animation name (a later config of a name replaces an earlier one); none when the
  /// list is empty. Built when the component is created.
  std::optional<std::map<std::string, SequenceConfig>> sequenceConfigs;
  /// When disabled, the skeleton and its state are rebuilt from the data.
  bool resetOnDisable = false;

  /// Records `animation` (none clears it) as the player's animation of `track`.
  virtual void SetCurrentAnimation(std::optional<std::string> animation, int track) = 0;
  /// The animation this player recorded for `track`, or none.
  virtual std::optional<std::string> GetCurrentAnimation(int track) const = 0;

  /// Sets the animation on the track; on success records it and plays its config's start
  /// sound. Any error of the runtime is reported as "ERRORSetAnimation" and swallowed.
  void SetAnimation(const std::string& animation, bool loop, int track);
  /// SetAnimation unless this player recorded `animation` for the track.
  void SetAnimationIfNotCurrent(const std::string& animation, bool loop, int track);
  /// SetAnimation unless the runtime's current entry of the track plays `animation`.
  void SetAnimationIfNotPlaying(const std::string& animation, bool loop, int track);
  /// The name of the animation the track's current entry plays, or none.
  std::optional<std::string> GetCurrent(int track);
  /// Forgets the track's recorded animation and clears the track in the runtime.
  void StopAnimation(int track);
  /// Wears the data's skin of this name (a name the data lacks is a SkeletonError for the
  /// caller); with `resetPose` back to the setup pose; with `setAsInitialSkin` a later
  /// re-initialisation keeps it.
  void SetSkin(const std::string& skin, bool resetPose, bool setAsInitialSkin);

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnAnimationComplete(engine::TrackEntry& entry);
  void ReportSetAnimationError(const std::exception& error);
  const SequenceConfig* FindConfig(const std::string& animation) const;

  engine::Subscription completeSubscription_;
};

/// A player that records one name for every track.
class SkeletonSingleAnimationPlayer : public SkeletonAnimationPlayer {
 public:
  std::optional<std::string> currentAnimation;

  /// Stores the name; the track is ignored.
  void SetCurrentAnimation(std::optional<std::string> animation, int track) override;
  /// The stored name for any track.
  std::optional<std::string> GetCurrentAnimation(int track) const override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A player that records a name per track.
class SkeletonMultiAnimationPlayer : public SkeletonAnimationPlayer {
 public:
  /// By track; tracks below a recorded one that were never set hold none.
  std::vector<std::optional<std::string>> currentAnimation;

  /// Pads the list up to `track` and records the name there; std::out_of_range for a
  /// negative track.
  void SetCurrentAnimation(std::optional<std::string> animation, int track) override;
  /// The name recorded for `track`, none beyond the list (or for a negative track).
  std::optional<std::string> GetCurrentAnimation(int track) const override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
