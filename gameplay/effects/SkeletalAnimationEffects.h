#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/AnimationState.h"
#include "gameplay/effects/Effect.h"
#include "services/animation/SkeletonAnimationPlayer.h"
#include "services/animation/SkeletonAnimationWrapper.h"

namespace Zorvo {

/// An effect that plays an animation on the skeleton of its object and reports its end
/// when the animation completed. It listens to the animation state's completions from
/// its play until its completion; the subscription ends with the effect, so a destroyed
/// effect is never called.
class SkeletalAnimationEffectBase : public NotifyingEffect {
 public:
  /// When unset, the first player on the object or its active parents, found when created.
  engine::Ref<SkeletonAnimationPlayer> animationPlayer;
  bool changeSkin = false;
  std::string skin;
  /// The player's skeleton wrapper, taken when created; none without a player.
  std::optional<SkeletonAnimationWrapper> skeletonAnimation;

  /// The animation the current play asked for.
  virtual std::string LastPlayedSequence() const = 0;
  /// The animation loops.
  virtual bool PlayLooped() const = 0;
  /// The track it plays on.
  virtual int TrackNumber() const = 0;
  /// A completion notice of the animation state; the base stops listening and reports
  /// the end.
  virtual void OnAnimationComplete(engine::TrackEntry& entry);

  /// Without a skeleton or animation state reports "ERRORSkeletalEffect" and the end at
  /// once; otherwise listens to the state's completions (once, however often it plays),
  /// changes the skin when asked (setup pose, not the initial skin) and sets the
  /// animation through the player. Subclasses choose LastPlayedSequence first.
  void Play() override;
  /// Finds the player when unset and takes its wrapper.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void ReportMissingSkeleton(const char* error);
  engine::Subscription completeSubscription_;
};

/// Plays one of its animations, at random or in turn.
class SkeletalAnimationEffect : public SkeletalAnimationEffectBase {
 public:
  bool playRandom = true;
  std::vector<std::string> sequenceNames;
  int trackNumber = 0;
  /// The next name played in turn.
  int nextSequenceIndex = 0;
  std::string lastPlayedSequence;

  /// The name chosen by the last play.
  std::string LastPlayedSequence() const override { return lastPlayedSequence; }
  /// False: the animation plays once.
  bool PlayLooped() const override { return false; }
  /// trackNumber.
  int TrackNumber() const override { return trackNumber; }
  /// The base completion, only for the animation this effect played.
  void OnAnimationComplete(engine::TrackEntry& entry) override;

  /// Chooses a uniformly random name, or the next in turn (IndexOutOfRangeError for an
  /// empty list), and plays it.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Plays one of its looping animations and reports its end after a number of loops.
class LoopingSkeletalAnimationEffect : public SkeletalAnimationEffectBase {
 public:
  struct LoopingSequence {
    std::string sequence;
    /// Loops played before the end is reported; 0 loops for good without reporting.
    int timesToLoop = 0;
    void Fields(engine::FieldVisitor& v) {
      v("sequence", sequence);
      v("timesToLoop", timesToLoop);
    }
  };

  std::vector<LoopingSequence> sequences;
  int trackNumber = 0;
  LoopingSequence lastPlayedSequence;

  /// The name of the sequence chosen by the last play.
  std::string LastPlayedSequence() const override { return lastPlayedSequence.sequence; }
  /// True: the animation loops.
  bool PlayLooped() const override { return true; }
  /// trackNumber.
  int TrackNumber() const override { return trackNumber; }
  /// The base completion once the animation this effect played has looped timesToLoop
  /// whole times (never for 0).
  void OnAnimationComplete(engine::TrackEntry& entry) override;

  /// Chooses a uniformly random sequence ("ChooseRandom got empty array" for none) and
  /// plays it looped.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
