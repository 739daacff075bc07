/*
 * Sets animations on a skeleton's tracks while keeping its own record of the names set, and chains
 * animations by configuration. SetAnimation goes to the runtime first, then to the record, then to
 * the start sound; the completion event looks up the finished animation's config and calls
 * SetAnimation again for the next one. The two derived players differ only in how they store the
 * recorded names: one for all tracks, or one per track.
 */
#include "services/animation/SkeletonAnimationPlayer.h"

#include <stdexcept>

#include "base/text/ZorvoExtensions.h"
#include "core/analytics/BI.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/audio/AudioManager.h"

namespace Zorvo {

void SkeletonAnimationPlayer::SequencePlayConfig::Fields(engine::FieldVisitor& v) {
  v("name", name);
  v("loop", loop);
  v("track", track);
  v("changeSkin", changeSkin);
  v("skin", skin);
  v("resetPose", resetPose);
}

void SkeletonAnimationPlayer::SequenceConfig::Fields(engine::FieldVisitor& v) {
  v("name", name);
  v("hideOnComplete", hideOnComplete);
  v("nextSequence", nextSequence);
  v("soundOnStart", soundOnStart);
  v("soundOnComplete", soundOnComplete);
}

void SkeletonAnimationPlayer::OnCreate() {
  if (_sequenceConfigs.empty()) {
    sequenceConfigs.reset();
    return;
  }
  sequenceConfigs.emplace();
  for (const SequenceConfig& config : _sequenceConfigs) (*sequenceConfigs)[config.name] = config;
}

void SkeletonAnimationPlayer::OnStart() {
  // Without configs nothing can chain, so no subscription is made.
  if (_sequenceConfigs.empty()) return;
  auto state = skeletonAnimation.AnimationState();
  if (!state) {
    engine::Log::Warning("SkeletonAnimationPlayer on \"" + sceneObject().Path() +
                         "\": no animation state to follow, so its sequence configs do not chain");
    return;
  }
  completeSubscription_ = state->AnimationComplete.Subscribe([this](engine::TrackEntry& e) { OnAnimationComplete(e); });
}

void SkeletonAnimationPlayer::OnDisable() {
  // Initialize throws when neither skeleton is alive, which can be the case while the object is
  // being torn down, so HasSkeleton is asked first.
  if (resetOnDisable && skeletonAnimation.HasSkeleton()) skeletonAnimation.Initialize(true);
}

void SkeletonAnimationPlayer::OnDestroy() { completeSubscription_.Unsubscribe(); }

// The pointer refers into sequenceConfigs and is valid only until that map is rebuilt or the entry
// is removed. Null covers both a missing map and a name without a config.
const SkeletonAnimationPlayer::SequenceConfig* SkeletonAnimationPlayer::FindConfig(const std::string& animation) const {
  if (!sequenceConfigs) return nullptr;
  auto found = sequenceConfigs->find(animation);
  return found == sequenceConfigs->end() ? nullptr : &found->second;
}

void SkeletonAnimationPlayer::SetAnimation(const std::string& animation, bool loop, int track) {
  try {
    auto state = skeletonAnimation.AnimationState();
    // Thrown inside the try so that a missing state takes the same reporting path as an error from
    // the runtime.
    if (!state) throw std::logic_error("no animation state: the skeleton has no skeleton data");
    state->SetAnimation(track, animation, loop);
  } catch (const std::exception& error) {
    ReportSetAnimationError(error);
    return;
  }
  // Reached only after a successful set. After a failure the earlier name stays recorded, so
  // SetAnimationIfNotCurrent tries the failed animation again on its next call.
  SetCurrentAnimation(animation, track);
  if (const SequenceConfig* config = FindConfig(animation); config && config->soundOnStart.clip)
    AudioManager::PlayClip(config->soundOnStart);
}

// Builds one text from the object's name, the skin and the error, and clamps it as a whole, so a
// long text is cut to the analytics limit. The skin part stays empty when no skeleton is alive.
void SkeletonAnimationPlayer::ReportSetAnimationError(const std::exception& error) {
  std::string skin;
  if (skeletonAnimation.HasSkeleton()) {
    // Reads the component's skeleton directly instead of through Skeleton(), which could start an
    // initialisation in the middle of error handling. With no skeleton built or no skin worn, the
    // initial skin's name is reported.
    auto skeleton = skeletonAnimation.SkeletonAnimation().skeleton();
    skin = skeleton && skeleton->skin() ? skeleton->skin()->name() : skeletonAnimation.InitialSkinName();
  }
  BI::Record data = BI::GetDataObject();
  data->Set("error", ZorvoExtensions::Clamp(sceneObject().name() + " skin: " + skin + " Error: " + error.what(),
                                            static_cast<int>(BI::ERROR_DESCRIPTION_MAX_LENGTH)));
  BI::Event("ERRORSetAnimation", data);
}

void SkeletonAnimationPlayer::SetAnimationIfNotCurrent(const std::string& animation, bool loop, int track) {
  // A track with no recorded name compares unequal to every string, so the animation is set.
  if (GetCurrentAnimation(track) != animation) SetAnimation(animation, loop, track);
}

void SkeletonAnimationPlayer::SetAnimationIfNotPlaying(const std::string& animation, bool loop, int track) {
  if (GetCurrent(track) != animation) SetAnimation(animation, loop, track);
}

// Asks the runtime, not the record. Getting the state may build the skeleton first, and it throws
// std::logic_error when the wrapper has no living skeleton.
std::optional<std::string> SkeletonAnimationPlayer::GetCurrent(int track) {
  auto state = skeletonAnimation.AnimationState();
  if (!state || track < 0) return std::nullopt;
  auto entry = state->GetCurrent(track);
  if (!entry) return std::nullopt;
  return entry->animation().name();
}

void SkeletonAnimationPlayer::StopAnimation(int track) {
  // The record is cleared first, so the name is forgotten even when there is no animation state to
  // clear.
  SetCurrentAnimation(std::nullopt, track);
  if (auto state = skeletonAnimation.AnimationState()) state->ClearTrack(track);
}

void SkeletonAnimationPlayer::SetSkin(const std::string& skin, bool resetPose, bool setAsInitialSkin) {
  // Must come before Skeleton(): that call may build the skeleton for the first time, and the
  // build then already uses this skin.
  if (setAsInitialSkin) skeletonAnimation.SetInitialSkinName(skin);
  auto skeleton = skeletonAnimation.Skeleton();
  if (!skeleton)
    throw std::logic_error("SkeletonAnimationPlayer on \"" + sceneObject().Path() + "\": no skeleton to dress");
  skeleton->SetSkin(skin);
  if (resetPose) skeleton->SetToSetupPose();
}

// Runs for every completion on any track of the state; animations without a config are ignored.
// The config is looked up by the name of the finished animation, whoever started it.
void SkeletonAnimationPlayer::OnAnimationComplete(engine::TrackEntry& entry) {
  if (entry.trackTime > entry.trackEnd) return;
  const SequenceConfig* found = FindConfig(entry.animation().name());
  if (!found) return;
  const SequenceConfig& config = *found;
  // Hiding ends the chain: a config with hideOnComplete and a next animation "b" never starts "b"
  // and plays no completion sound.
  if (config.hideOnComplete) {
    sceneObject().SetActive(false);
    return;
  }
  const SequencePlayConfig& next = config.nextSequence;
  if (!next.name.empty()) {
    // The skin is changed before the next animation is set, so a pose reset cannot undo what that
    // animation applies.
    if (next.changeSkin) SetSkin(next.skin, next.resetPose, false);
    SetAnimation(next.name, next.loop, next.track);
  }
  // Played after SetAnimation, so the next animation's start sound is requested before this one's
  // completion sound.
  if (config.soundOnComplete.clip) AudioManager::PlayClip(config.soundOnComplete);
}

void SkeletonAnimationPlayer::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("skeletonAnimation", skeletonAnimation);
  v("_sequenceConfigs", _sequenceConfigs);
  v("resetOnDisable", resetOnDisable);
}

// The last call wins whatever its track: after "run" on track 0 and "blink" on track 1,
// GetCurrentAnimation(0) gives "blink", and SetAnimationIfNotCurrent("run", true, 0) sets "run"
// again. StopAnimation on one track likewise clears the name for all.
void SkeletonSingleAnimationPlayer::SetCurrentAnimation(std::optional<std::string> animation, int track) {
  (void)track;
  currentAnimation = std::move(animation);
}

std::optional<std::string> SkeletonSingleAnimationPlayer::GetCurrentAnimation(int track) const {
  (void)track;
  return currentAnimation;
}

void SkeletonSingleAnimationPlayer::Fields(engine::FieldVisitor& v) {
  SkeletonAnimationPlayer::Fields(v);
  v("currentAnimation", currentAnimation);
}

void SkeletonMultiAnimationPlayer::SetCurrentAnimation(std::optional<std::string> animation, int track) {
  if (track < 0)
    throw std::out_of_range("SkeletonMultiAnimationPlayer on \"" + sceneObject().Path() + "\": track " +
                            std::to_string(track) + " is negative");
  const auto index = static_cast<std::size_t>(track);
  // Recording on track 2 of an empty list grows it to 3 entries: 0 and 1 hold none, 2 takes the
  // name. The list never shrinks here; clearing a track leaves an empty entry.
  if (currentAnimation.size() <= index) currentAnimation.resize(index + 1);
  currentAnimation[index] = std::move(animation);
}

std::optional<std::string> SkeletonMultiAnimationPlayer::GetCurrentAnimation(int track) const {
  // Unlike the setter, an invalid track is answered like one that was never set.
  if (track < 0 || static_cast<std::size_t>(track) >= currentAnimation.size()) return std::nullopt;
  return currentAnimation[static_cast<std::size_t>(track)];
}

void SkeletonMultiAnimationPlayer::Fields(engine::FieldVisitor& v) {
  SkeletonAnimationPlayer::Fields(v);
  v("currentAnimation", currentAnimation);
}

ENGINE_REGISTER_TYPE(SkeletonAnimationPlayer, "Zorvo.SkeletonAnimationPlayer");
ENGINE_REGISTER_TYPE(SkeletonSingleAnimationPlayer, "Zorvo.SkeletonSingleAnimationPlayer");
ENGINE_REGISTER_TYPE(SkeletonMultiAnimationPlayer, "Zorvo.SkeletonMultiAnimationPlayer");

}  // namespace Zorvo
