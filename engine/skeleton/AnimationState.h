#pragma once

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/Animation.h"

namespace engine {

class AnimationState;
class Skeleton;
class SkeletonData;

/// One animation set or queued on a track of an AnimationState. Held by shared_ptr:
/// keeping one never dangles, and an entry that ended simply stops changing.
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
  struct Token {};

 public:
  TrackEntry(Token, std::shared_ptr<const Animation> animation, int trackIndex, bool loop, float mixDuration);

  const Animation& animation() const { return *animation_; }
  const std::shared_ptr<const Animation>& animationPtr() const { return animation_; }
  int trackIndex() const { return trackIndex_; }
  /// The entry queued to follow this one, or null.
  const std::shared_ptr<TrackEntry>& next() const { return next_; }

  /// Starts the animation again at its end (a completion notice at each loop's end).
  bool loop = false;
  /// Multiplies the time this entry moves on by.
  float timeScale = 1;
  /// Seconds the entry waits, once current, before its track time starts moving.
  float delay = 0;
  /// Seconds the change to this entry would blend over; recorded, not blended.
  float mixDuration = 0;
  /// Seconds this entry has played (loops included).
  float trackTime = 0;
  /// The track time at which the entry ends: set when it is replaced, cleared or
  /// followed; until then the largest float. An entry may be given an earlier end.
  float trackEnd = std::numeric_limits<float>::max();

  /// Seconds into the animation: the track time within the present loop, or held at
  /// the duration once an entry that does not loop has played it.
  float AnimationTime() const;
  /// The animation has played to its end at least once.
  bool IsComplete() const { return trackTime >= animation_->duration(); }

 private:
  friend class AnimationState;
  std::shared_ptr<const Animation> animation_;
  int trackIndex_;
  std::shared_ptr<TrackEntry> next_;
  float startAt_ = 0;  // queued: the previous entry's track time at which this one starts
  int completions_ = 0;
};

/// Plays animations of one skeleton data on numbered tracks: each track has a current
/// entry and a queue; higher tracks pose over lower ones when applied. Driven by the
/// caller's clock (SkeletonAnimation passes game time).
///
/// Notices, raised in the order things happen: AnimationStart when an entry becomes
/// current, AnimationEvent for each event key the track time passes (an event exactly at
/// the start fires once time moves), AnimationComplete each time an entry reaches the end
/// of its animation (once per loop of a looping one), AnimationEnd when an entry is
/// replaced, cleared or followed by its queued successor. Notices are raised after the
/// state has changed, at the end of the outermost call (SetAnimation, AddAnimation,
/// ClearTrack, Update); a handler may call the state again, and the notices it causes
/// follow the ones already due. Subscriptions end with their Subscription object (keep it
/// in the subscribing component, so a destroyed component is never called); a state that
/// dies first simply ends them. Make states with std::make_shared. Main thread only.
class AnimationState : public std::enable_shared_from_this<AnimationState> {
 public:
  explicit AnimationState(Ref<SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  Ref<SkeletonData> data() const { return data_; }
  /// Multiplies the time every track moves on by.
  float timeScale = 1;
  /// The mix duration new entries record.
  float defaultMix = 0;

  /// Replaces the track's current entry (ending it) and its queue with the named
  /// animation, which starts at once. SkeletonError for a name the data does not hold
  /// or a negative track.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animationName, bool loop);
  /// The same with an animation already found (SkeletonError when null).
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
  /// Queues the named animation after the track's last entry: with `delay` above 0 it
  /// starts that many seconds of the last entry's track time after the last entry
  /// starts; otherwise when the last entry completes (the loop in progress, for a
  /// current looping entry) plus `delay`. On an empty track it starts at once, waiting
  /// `delay` seconds first. Errors as SetAnimation.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animationName, bool loop, float delay);
  /// The track's current entry, or null.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  /// Ends the track's current entry and drops its queue; the pose stays as it is.
  void ClearTrack(int track);
  /// ClearTrack of every track.
  void ClearTracks();
  /// Tracks that exist (the highest track ever used, plus one).
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  /// Moves every track on by `deltaSeconds` (times timeScale and each entry's timeScale).
  void Update(float deltaSeconds);
  /// Poses the skeleton from every current entry, lowest track first.
  void Apply(Skeleton& skeleton) const;

  Event<TrackEntry&> AnimationStart;
  Event<TrackEntry&> AnimationEnd;
  Event<TrackEntry&> AnimationComplete;
  /// The event is transient: read it in the handler, copy what must be kept.
  Event<TrackEntry&, const SkeletonEvent&> AnimationEvent;

 private:
  enum class NoticeKind { Start, End, Complete, Event };
  struct Notice {
    NoticeKind kind;
    std::shared_ptr<TrackEntry> entry;
    const SkeletonEvent* event;  // kept alive by the entry's animation
  };

  friend class SkeletonComponent;
  /// Update without raising the notices: they wait for Drain. True when any are due.
  bool MoveOn(float deltaSeconds);
  std::shared_ptr<const Animation> Find(std::string_view animationName) const;
  std::shared_ptr<TrackEntry>& Track(int track);
  std::shared_ptr<TrackEntry> NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop);
  void EndEntry(const std::shared_ptr<TrackEntry>& entry);
  void AdvanceTrack(std::size_t track, float seconds);
  /// Moves an entry's track time to `to`, queueing the events and completions passed.
  void Advance(const std::shared_ptr<TrackEntry>& entry, float to);
  void QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeEnd);
  void Drain();

  Ref<SkeletonData> data_;
  // From the object pool, like the entries and the state itself.
  std::vector<std::shared_ptr<TrackEntry>, PoolAllocator<std::shared_ptr<TrackEntry>>> tracks_;
  std::vector<Notice> notices_;
  bool draining_ = false;
};

}  // namespace engine
