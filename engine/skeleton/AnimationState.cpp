/*
 * Plays animations on numbered tracks, each with a current entry that owns a chain of queued ones.
 * Update moves the track times on, replacing entries that reach their end, and records starts,
 * ends, completions and events as notices. Drain then calls the handlers, after the track changes
 * are done, so handlers may themselves change tracks. Apply is a separate step that poses a
 * skeleton from the current times without moving them; it goes in track order, so a higher track
 * overwrites what a lower one set.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonError.h"

namespace engine {
namespace {
// A frame that spans more loops than this fires the notices of the last ones only.
constexpr int64_t kMostLoopsPerAdvance = 1000;
}  // namespace

TrackEntry::TrackEntry(Token, std::shared_ptr<const Animation> animation, int trackIndex, bool loop, float mixDuration)
    : loop(loop), mixDuration(mixDuration), animation_(std::move(animation)), trackIndex_(trackIndex) {}

// A looping entry wraps: 2.5 seconds into a 1 second animation gives 0.5. Any other holds its
// final pose. The duration test keeps fmod from dividing by zero.
float TrackEntry::AnimationTime() const {
  const float duration = animation_->duration();
  if (loop && duration > 0) return std::fmod(trackTime, duration);
  return std::min(trackTime, duration);
}

AnimationState::AnimationState(Ref<SkeletonData> data) : data_(std::move(data)) {}

std::shared_ptr<const Animation> AnimationState::Find(std::string_view animationName) const {
  const SkeletonData* d = data_.Get();
  if (!d) throw SkeletonError("the animation state's skeleton data is gone");
  auto animation = d->FindAnimation(animationName);
  if (!animation)
    throw SkeletonError("animation \"" + std::string(animationName) + "\" not found in skeleton data \"" +
                        (d->resourcePath().empty() ? d->name() : d->resourcePath()) + "\"");
  return animation;
}

// Grows the track list on demand, which can move its elements, so the returned reference holds
// only until the next growth.
std::shared_ptr<TrackEntry>& AnimationState::Track(int track) {
  if (track < 0) throw SkeletonError("track " + std::to_string(track) + " is negative");
  if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
  return tracks_[static_cast<std::size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop) {
  if (!animation) throw SkeletonError("cannot play a null animation");
  return std::allocate_shared<TrackEntry>(PoolAllocator<TrackEntry>(), TrackEntry::Token{}, std::move(animation), track,
                                          loop, defaultMix);
}

// Ends the entry where it stands and drops everything queued behind it. A caller that wants the
// successor must copy next_ first, as AdvanceTrack does. The notice keeps the entry alive until
// its handlers have run.
void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
  entry->trackEnd = entry->trackTime;
  entry->next_.reset();
  notices_.push_back({NoticeKind::End, entry, nullptr});
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  return SetAnimation(track, Find(animationName), loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation,
                                                         bool loop) {
  std::shared_ptr<TrackEntry>& slot = Track(track);
  // Made before the old entry is ended, so a null animation throws while the current one is still
  // playing.
  auto entry = NewEntry(track, std::move(animation), loop);
  if (slot) EndEntry(slot);
  slot = entry;
  notices_.push_back({NoticeKind::Start, entry, nullptr});
  // Handlers may add tracks and move the list, so `slot` must not be used from here on.
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animationName, bool loop,
                                                         float delay) {
  auto animation = Find(animationName);
  std::shared_ptr<TrackEntry>& slot = Track(track);
  auto entry = NewEntry(track, std::move(animation), loop);
  if (!slot) {
    // On an empty track the entry becomes current at once and its Start notice fires now, even
    // when a delay still holds back its playback.
    entry->delay = std::max(delay, 0.0f);
    slot = entry;
    notices_.push_back({NoticeKind::Start, entry, nullptr});
    Drain();
    return entry;
  }
  TrackEntry* last = slot.get();
  while (last->next_) last = last->next_.get();
  // startAt_ is measured in the track time of the entry before it, not from the moment of this
  // call.
  if (delay > 0) {
    entry->startAt_ = delay;
  } else {
    const float duration = last->animation_->duration();
    float complete = duration;
    // For a looping current entry, counts from the end of the loop in progress: duration 2, track
    // time 5 and delay -0.5 give 6 - 0.5 = 5.5. An entry still queued has not begun, so the end of
    // its first cycle is used.
    if (last == slot.get() && last->loop && duration > 0)
      complete = duration * (std::floor(last->trackTime / duration) + 1);
    entry->startAt_ = std::max(0.0f, complete + delay);
  }
  last->next_ = entry;
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  auto& slot = tracks_[static_cast<std::size_t>(track)];
  if (!slot) return;
  EndEntry(slot);
  slot.reset();
  Drain();
}

void AnimationState::ClearTracks() {
  for (auto& slot : tracks_)
    if (slot) {
      EndEntry(slot);
      slot.reset();
    }
  // Handlers run only once every track is empty, so none can disturb the loop above.
  Drain();
}

void AnimationState::Update(float deltaSeconds) {
  MoveOn(deltaSeconds);
  Drain();
}

// Moves all tracks without calling handlers and returns whether notices are pending; they stay
// queued until Drain runs.
bool AnimationState::MoveOn(float deltaSeconds) {
  const float delta = deltaSeconds * timeScale;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    const auto& entry = tracks_[i];
    if (!entry) continue;
    float seconds = delta * entry->timeScale;
    if (entry->delay > 0) {
      entry->delay -= seconds;
      if (entry->delay > 0) continue;
      // The step's overshoot past the delay is played: a delay of 0.2 and a step of 0.5 leave 0.3.
      seconds = -entry->delay;
      entry->delay = 0;
    }
    AdvanceTrack(i, seconds);
  }
  return !notices_.empty();
}

// Each turn of the loop either stays within the current entry and returns, or ends it and goes on
// with its successor, so one long step can pass through several short entries.
void AnimationState::AdvanceTrack(std::size_t track, float seconds) {
  while (const TrackEntry* current = tracks_[track].get()) {
    const TrackEntry* queued = current->next_.get();
    const float limit = queued ? std::min(current->trackEnd, queued->startAt_) : current->trackEnd;
    if (current->trackTime + seconds < limit) {
      // Most steps stay within the entry: no owner is taken (no handler runs here).
      Advance(tracks_[track], current->trackTime + seconds);
      return;
    }
    // The entry ends within this step; its successor (if any) plays the rest of it. The
    // track lets go of the entry, so both are held here.
    const auto entry = tracks_[track];
    const auto next = entry->next_;
    const float used = std::max(0.0f, limit - entry->trackTime);
    // Never moves time back, even when the limit already lies behind the entry, as with a
    // successor queued for an earlier time.
    Advance(entry, std::max(entry->trackTime, limit));
    // The remainder is turned back into unscaled time and then rescaled for the successor. With
    // 1.0 to play at scale 2 and 0.4 used, 0.3 is left, which a successor at scale 1 plays as 0.3.
    const float realLeft = entry->timeScale > 0 ? (seconds - used) / entry->timeScale : 0.0f;
    EndEntry(entry);
    tracks_[track] = next;
    if (!next) return;
    notices_.push_back({NoticeKind::Start, next, nullptr});
    seconds = std::max(0.0f, realLeft) * next->timeScale;
  }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float to) {
  const float from = entry->trackTime;
  // Standing still or going backwards fires nothing; the time is only kept from falling below 0.
  if (!(to > from)) {
    entry->trackTime = std::max(to, 0.0f);
    return;
  }
  const float duration = entry->animation_->duration();
  auto complete = [&] {
    ++entry->completions_;
    notices_.push_back({NoticeKind::Complete, entry, nullptr});
  };
  if (!entry->loop) {
    // A non-looping entry completes once. Its time may run on afterwards, but it queues no further
    // events.
    if (entry->completions_ == 0) {
      if (to >= duration) {
        QueueEvents(entry, from, duration, true);
        complete();
      } else {
        QueueEvents(entry, from, to, false);
      }
    }
  } else if (duration <= 0) {
    // A looping animation without length completes once per forward step, since there are no
    // cycles to count.
    QueueEvents(entry, 0, 0, true);
    complete();
  } else {
    const auto loopTo = static_cast<int64_t>(std::floor(to / duration));
    auto loopFrom = static_cast<int64_t>(std::floor(from / duration));
    // Keeps at most the last 1000 completions, so a huge step cannot flood the queue.
    loopFrom = std::max(loopFrom, loopTo - kMostLoopsPerAdvance);
    // With duration 2, going from 3 to 6.5 covers loops 1 to 3: events from 1 to 2, then 0 to 2,
    // each followed by a completion, then from 0 up to 0.5.
    for (int64_t k = loopFrom; k <= loopTo; ++k) {
      const float start = static_cast<float>(k) * duration;
      const float lo = k == loopFrom ? std::max(0.0f, from - start) : 0.0f;
      if (k < loopTo) {
        QueueEvents(entry, lo, duration, true);
        complete();
      } else {
        QueueEvents(entry, lo, to - start, false);
      }
    }
  }
  entry->trackTime = to;
}

// An event exactly at `to` is normally left out, because the next step starts there and includes
// it; this way it fires once. includeEnd is for the end of a cycle, where no later range covers
// that time. The break relies on the events being in time order.
void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeEnd) {
  for (const SkeletonEvent& e : entry->animation_->events()) {
    if (e.time < from) continue;
    if (e.time > to || (e.time == to && !includeEnd)) break;
    notices_.push_back({NoticeKind::Event, entry, &e});
  }
}

void AnimationState::Drain() {
  // A handler that changes tracks comes back here while draining; its notices are simply appended,
  // and the outer loop reaches them.
  if (draining_ || notices_.empty()) return;
  auto keepAlive = weak_from_this().lock();  // a handler may drop the last owner
  draining_ = true;
  // If a handler throws, this still clears the flag and discards the remaining notices. Declared
  // after keepAlive, it is destroyed first, while the state is sure to exist.
  struct Reset {
    AnimationState& state;
    ~Reset() {
      state.draining_ = false;
      state.notices_.clear();
    }
  } reset{*this};
  for (std::size_t i = 0; i < notices_.size(); ++i) {
    Notice notice = notices_[i];  // handlers may queue more notices
    switch (notice.kind) {
      case NoticeKind::Start: AnimationStart.Invoke(*notice.entry); break;
      case NoticeKind::End: AnimationEnd.Invoke(*notice.entry); break;
      case NoticeKind::Complete: AnimationComplete.Invoke(*notice.entry); break;
      case NoticeKind::Event: AnimationEvent.Invoke(*notice.entry, *notice.event); break;
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  for (const auto& entry : tracks_)
    if (entry && entry->delay <= 0) entry->animation_->Apply(skeleton, entry->AnimationTime());
}

}  // namespace engine
